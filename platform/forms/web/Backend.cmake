# What the build and the tests need of the web backend (platform/forms/Backends.cmake lists it
# all). The backend of every build with emscripten.
qg58_forms_backend(web DEFAULT_ON EMSCRIPTEN)
if(NOT QG58_FORMS_BACKEND STREQUAL web)
  return()
endif()

# The program qg58 (called in app/): the page in its two forms (app/web/).
function(qg58_backend_program)
  add_subdirectory(web)
endfunction()

# The window tests run in headless Chromium, each a page of its own (tools/browser-run, which
# tests/browser tests).
include(${PROJECT_SOURCE_DIR}/cmake/BrowserTest.cmake)
list(APPEND QG58_BACKEND_TEST_FOLDERS ${PROJECT_SOURCE_DIR}/tests/browser)
function(qg58_backend_add_window_test name target)
  qg58_browser_test(${name} ${target})
endfunction()
# Each action waits for the page's events, a few milliseconds a turn of the browser's loop, and
# for the browser's own input through the DevTools protocol.
set(QG58_SLOW_INPUT ON)
# A page has no Alt+F4 of its own: there it closes the browser, not a window of the page.
set(QG58_ALT_F4_CLOSES_A_WINDOW OFF)

function(qg58_backend_forms_tests)
  target_sources(forms_tests PRIVATE ${QG58_FORMS_BACKEND_DIR}/tests/WebFormTest.cpp
                                     ${QG58_FORMS_BACKEND_DIR}/tests/WebSettingsTest.cpp)
  # A page's windows have no minimised state.
  set_tests_properties(forms_tests PROPERTIES ENVIRONMENT
    "GTEST_FILTER=-AWindowHiddenWhileMinimised.*")
endfunction()

function(qg58_backend_app_tests)
  target_sources(app_forms_tests PRIVATE ${QG58_FORMS_BACKEND_DIR}/tests/WebWindowsTest.cpp)
endfunction()

# The soak's browser input takes as long as its run: the runner's deadline as long as the test's.
function(qg58_backend_soak_test name target)
  set(qg58BrowserTestSeconds 570)
  qg58_browser_test(${name} ${target})
endfunction()

# The end-to-end tests open the program's page in a browser: headless Chromium, headless Firefox
# ESR and WebKitGTK's MiniBrowser (tests/e2e/adapters/web.sh).
set(QG58_E2E_ADAPTER web)

# qg58_backend_e2e_test(NAME SCRIPT ENVIRONMENT [ARGS...] [ENGINES ENGINE...]): the scenario in
# each browser engine of ENGINES (chromium, firefox, webkit; all three by default): e2e.NAME in
# Chromium, e2e.firefox.NAME and e2e.webkit.NAME in the others.
function(qg58_backend_e2e_test name script environment)
  cmake_parse_arguments(PARSE_ARGV 3 test "" "" ENGINES)
  if(NOT test_ENGINES)
    set(test_ENGINES chromium firefox webkit)
  endif()
  foreach(engine IN LISTS test_ENGINES)
    if(engine STREQUAL chromium)
      set(test e2e.${name})
      set(file ${name})
    else()
      set(test e2e.${engine}.${name})
      set(file ${engine}.${name})
    endif()
    qg58_e2e_add(${test} ${file} "${environment};E2E_BROWSER=${engine}" "" ${script}
                 ${test_UNPARSED_ARGUMENTS})
    # Each in a browser of its own, two of an engine at a time, its tests taking turns between
    # the engine's two locks: a page's deadlines are those of a user, and more browsers starting
    # beside the other builds' tests leave each too little time. The engines go side by side.
    get_property(browsers GLOBAL PROPERTY qg58_web_e2e_${engine}_tests)
    list(LENGTH browsers count)
    math(EXPR browser "${count} % 2")
    set_property(GLOBAL APPEND PROPERTY qg58_web_e2e_${engine}_tests ${test})
    # Started before the tests under node, which run beside them.
    set_tests_properties(${test} PROPERTIES
      RESOURCE_LOCK qg58_web_e2e_${engine}_${browser} COST 100)
  endforeach()
endfunction()

function(qg58_backend_e2e_tests)
  # The program's page as a web server gives it (the folder) and as one file from the disk.
  set(pageFolder $<TARGET_FILE_DIR:qg58>)
  set(singlePage ${PROJECT_BINARY_DIR}/app/web/qg58.html)
  qg58_e2e_test(start_up_shows_only_the_main_window_at_its_place start_up.sh)
  qg58_e2e_test(typed_text_stands_in_the_box_that_has_the_focus typing.sh)
  qg58_e2e_test(the_recorded_commands_draw_the_recorded_picture pictures.sh)
  qg58_e2e_test(a_faulty_entry_shows_the_error_window_until_eYHi_or_its_close_box_hides_it
    error_window.sh in-a-page)
  qg58_e2e_test(equal_x_bounds_show_the_error_report_and_the_program_goes_on error_report.sh)
  qg58_e2e_test(at_twice_the_resolution_the_picture_shows_each_pixel_as_a_block_of_2_by_2
    web/high_dpi.sh 2)
  # A ratio between whole numbers: WebKitGTK has whole ones only (GDK_SCALE), and Firefox holds
  # one in sixtieths of a CSS pixel, 1.75 as 60/34, so that it has 1.5 in its place.
  qg58_e2e_test(at_1_75_times_the_resolution_the_picture_shows_each_pixel_by_whole_device_pixels
    web/high_dpi.sh 1.75 ENGINES chromium)
  qg58_e2e_test(at_1_5_times_the_resolution_the_picture_shows_each_pixel_by_whole_device_pixels
    web/high_dpi.sh 1.5 ENGINES firefox)
  qg58_e2e_test(in_german_a_comma_separates_the_decimals_and_a_full_stop_is_no_number
    web/decimal_separator.sh de-DE , .)
  qg58_e2e_test(in_english_a_full_stop_separates_the_decimals_and_a_comma_is_no_number
    web/decimal_separator.sh en-US . ,)
  # Only Chromium's DevTools protocol gives the accessibility tree.
  qg58_e2e_test(assistive_technology_reads_the_names_the_picture_and_the_alerts
    web/accessibility.sh ENGINES chromium)
  qg58_e2e_test(axe_finds_no_serious_violation_at_start_with_the_windows_up_or_after_quit
    web/axe.sh ${pageFolder})
  qg58_e2e_test(by_keyboard_alone_f6_and_tab_go_between_the_windows_and_the_close_box_hides
    web/keyboard.sh)
  # Lighthouse runs the page in a Chromium of its own.
  qg58_e2e_test(lighthouse_scores_the_page_s_accessibility_at_100 web/lighthouse.sh ${pageFolder}
    ENGINES chromium)
  qg58_e2e_test(the_single_file_opened_from_the_disk_draws_the_default_curve
    web/page_draws.sh ${singlePage} file)
  qg58_e2e_test(after_one_visit_the_page_starts_and_draws_offline web/offline.sh ${pageFolder})
  # The page opened again in a new tab, as the session does it through Chromium's driver alone.
  qg58_e2e_test(after_a_second_build_the_page_offline_has_every_file_of_the_new_build
    web/offline_update.sh ${pageFolder} $<TARGET_PROPERTY:qg58,QG58_MAKE_OFFLINE>
    ENGINES chromium)
  # Only Chromium reads a web app's manifest (Firefox and WebKitGTK install no web apps).
  qg58_e2e_test(the_started_page_names_the_web_app_s_manifest web/manifest.sh ${pageFolder}
    ENGINES chromium)
  # WebKit fetches the module a second time: it does not take the preload's response for the
  # compile's fetch.
  qg58_e2e_test(the_served_page_fetches_its_module_at_once_and_each_file_once
    web/fetches.sh ${pageFolder} ENGINES chromium firefox)
  qg58_e2e_test(the_served_page_has_the_application_s_title_and_a_png_icon
    web/title_and_icon.sh ${pageFolder})
  qg58_e2e_test(the_single_file_has_the_application_s_title_and_a_png_icon
    web/title_and_icon.sh ${singlePage} file)
  # A phone's screen and touch, a page resized or zoomed while it runs, a drag whose pointer
  # leaves the browser's window and keys of other layouts' values come through Chromium's
  # DevTools protocol alone: WebDriver's actions have no touch screen emulated, no change of the
  # page's size or ratio, no pointer outside the page and no key whose value is not its place's.
  qg58_e2e_test(on_a_phone_every_window_shows_whole_and_takes_taps_and_a_finger_s_drag
    web/phone.sh ${pageFolder} ENGINES chromium)
  qg58_e2e_test(a_title_bar_dragged_past_each_edge_or_a_smaller_page_leaves_it_on_the_page
    web/title_bars_stay.sh ENGINES chromium)
  qg58_e2e_test(after_each_change_of_the_device_pixel_ratio_the_picture_shows_by_whole_pixels
    web/resolution_change.sh ${pageFolder} 1.75 2 0.5 1 ENGINES chromium)
  qg58_e2e_test(with_french_key_values_alt_and_the_key_that_types_q_quits
    web/access_keys.sh "a KeyQ" "d KeyD" "q KeyA" ENGINES chromium)
  qg58_e2e_test(with_german_macos_key_values_alt_gives_no_letter_and_the_key_s_place_counts
    web/access_keys.sh "ü KeyU" "∂ KeyD" "« KeyQ" ENGINES chromium)
  qg58_e2e_test(with_webkit_s_key_values_shift_tab_unidentified_at_tab_goes_back_the_tab_order
    web/keyboard.sh "Unidentified Tab" ENGINES chromium)
  qg58_e2e_test(the_folder_served_with_the_module_as_octet_stream_starts_and_draws
    web/page_draws.sh ${pageFolder} application/octet-stream)
  qg58_e2e_test(the_program_s_script_served_with_its_module_as_octet_stream_starts_and_draws
    web/page_draws.sh $<TARGET_FILE:qg58> application/octet-stream)
  qg58_e2e_test(the_error_report_s_close_box_is_as_large_as_the_other_windows
    web/report_frame.sh)
endfunction()
