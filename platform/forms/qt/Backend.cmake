# What the build and the tests need of the Qt backend (platform/forms/Backends.cmake lists it all).
# The backend wherever no other is the default: Linux, and the aarch64 build on Debian's arm64 Qt.
qg58_forms_backend(qt)
if(NOT QG58_FORMS_BACKEND STREQUAL qt)
  return()
endif()

# The program qg58 (called in app/), with what a desktop needs to offer it: the desktop entry, the
# icon at the sizes of the icon theme, the AppStream metainfo and the manual page.
function(qg58_backend_program)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)

  add_executable(qg58 main.cpp)
  target_link_libraries(qg58 PRIVATE qg58_app_forms)

  # The PNG icons are made in the build from the one XPM the program shows, by whole pixels.
  get_target_property(icon qg58_app_forms QG58_APPLICATION_ICON)
  add_library(qg58_icon_png STATIC IconPng.cpp)
  target_include_directories(qg58_icon_png PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qg58_icon_png PUBLIC Qt6::Gui)
  add_executable(qg58-icon-png MakeIconPng.cpp)
  target_link_libraries(qg58-icon-png PRIVATE qg58_icon_png)

  set(QG58_ICON_SIZES 32 48 64 128 256)
  set(QG58_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(icons)
  foreach(size IN LISTS QG58_ICON_SIZES)
    set(png ${QG58_ICON_DIR}/${size}x${size}/apps/qg58.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QG58_ICON_DIR}/${size}x${size}/apps
      COMMAND qg58-icon-png ${icon} ${size} ${png}
      DEPENDS qg58-icon-png ${icon}
      COMMENT "Making the ${size} x ${size} icon")
    list(APPEND icons ${png})
  endforeach()
  add_custom_target(qg58_icons ALL DEPENDS ${icons})

  include(GNUInstallDirs)
  install(TARGETS qg58 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES qg58.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${QG58_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES org.qg58.qg58.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES qg58.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# The window tests run on Qt's offscreen platform, without a display, beside each other; the
# driver reads a control's pixels from the screen Qt draws.
set(QG58_WINDOW_TEST_PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
set(QG58_DRIVER_READS_THE_SCREEN ON)

function(qg58_backend_forms_tests)
  target_sources(forms_tests PRIVATE ${QG58_FORMS_BACKEND_DIR}/tests/QtControlsTest.cpp
                                     ${QG58_FORMS_BACKEND_DIR}/tests/QtFormTest.cpp
                                     ${QG58_FORMS_BACKEND_DIR}/tests/QtReportsTest.cpp)
  # A change of the locale to the German one, with its comma.
  qg58_compile_test_locales(forms_tests)
endfunction()

function(qg58_backend_app_tests)
  target_sources(app_forms_tests PRIVATE ${QG58_FORMS_BACKEND_DIR}/tests/QtWindowsTest.cpp)
endfunction()

# The end-to-end tests and the Debian package's run the program on this machine's X display.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
set(QG58_E2E_ADAPTER x11-qt)
# e2e_reference shows the program's error report and error window with texts a test chooses, on
# the same display, for the tests to compare the program's screen with. In a sanitizer build a
# leak ends the program with a code other than 0; lsan.supp names the leaks of system libraries
# that are not the program's.
set(QG58_E2E_ENVIRONMENT "E2E_REFERENCE=$<TARGET_FILE:e2e_reference>;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/e2e/x11-qt/lsan.supp:print_suppressions=0")
list(APPEND QG58_BACKEND_TEST_FOLDERS ${PROJECT_SOURCE_DIR}/tests/package)

function(qg58_backend_e2e_tests)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(e2e_reference x11-qt/ReferenceWindows.cpp)
  target_link_libraries(e2e_reference PRIVATE qg58_app_forms)

  qg58_e2e_test(start_up_shows_only_the_main_window_framed_at_its_place start_up.sh)
  qg58_e2e_test(a_faulty_x_low_shows_the_error_window_until_eYHi_or_its_close_box_hides_it
    error_window.sh)
  qg58_e2e_test(equal_x_bounds_show_the_error_report_and_the_program_goes_on error_report.sh)
  qg58_e2e_test(a_second_faulty_entry_leaves_the_error_window_behind_or_minimised
    x11-qt/error_window_stays.sh)
  qg58_e2e_test(curves_stay_when_covered_and_uncovered_or_minimised_and_restored
    x11-qt/repaint.sh)
  qg58_e2e_test(an_error_window_hidden_while_minimised_comes_back_restored_and_active
    x11-qt/error_window_restored.sh)
  qg58_e2e_test(the_error_report_has_no_minimise_box_and_cannot_be_lost
    x11-qt/report_not_minimisable.sh)
  qg58_e2e_test(qt_options_on_the_command_line_change_nothing x11-qt/command_line.sh)
  qg58_e2e_test(without_a_display_the_program_ends_with_1_and_one_line x11-qt/no_display.sh)
  qg58_e2e_test(a_screen_reader_reads_the_windows_the_picture_and_the_message
    x11-qt/accessibility.sh)
  qg58_e2e_test(typed_text_stands_in_the_box_that_has_the_focus typing.sh)
  qg58_e2e_test(the_recorded_commands_draw_the_recorded_picture pictures.sh)
  # Under the window managers of the desktops people use, with their frames as Debian packages
  # them, and under openbox with a title bar as tall as theirs with large text: the client areas
  # the layout was drawn for in every frame, every control whole, the curve at its pixels.
  foreach(wm xfwm4 metacity mutter kwin openbox-tall)
    string(REPLACE - _ wmName ${wm})
    qg58_e2e_test(under_${wmName}_the_main_window_keeps_its_client_area_and_every_control_whole
      start_up.sh WM ${wm})
    qg58_e2e_test(under_${wmName}_the_default_curve_shows_at_its_pixels draw.sh alt+d WM ${wm})
    qg58_e2e_test(under_${wmName}_the_error_window_keeps_its_client_area error_window.sh WM ${wm})
  endforeach()
  qg58_e2e_test(every_box_answers_a_screen_reader_s_questions_on_its_text_at_every_offset
    x11-qt/atspi_text.sh)
  # Orca listening to the program, each test on a display and a session bus of its own, one at a
  # time: Orca takes the keyboard of its whole display, and several Orcas beside the other builds'
  # tests now and then missed a window's first events. In the default build's tests alone: the
  # sanitizer builds check the program's accessible text without Orca (its AT-SPI test), and the
  # page is the same whatever this build's flavour. In a sanitizer build the leak check would
  # follow the stacks through Qt's libraries, built without frame pointers, so that the
  # suppressions of Qt's own leaks find their functions.
  function(qg58_orca_test name script)
    add_test(NAME e2e.${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tools/with-xvfb bash ${CMAKE_CURRENT_SOURCE_DIR}/orca/${script}
                     ${ARGN})
    set_tests_properties(e2e.${name} PROPERTIES
      LABELS "e2e;orca"
      TIMEOUT 180
      RESOURCE_LOCK qg58_orca
      ENVIRONMENT "E2E_ADAPTER=x11-qt;QG58=$<TARGET_FILE:qg58>;E2E_OUT=${CMAKE_CURRENT_BINARY_DIR};E2E_NAME=${name};ASAN_OPTIONS=fast_unwind_on_malloc=0;${QG58_E2E_ENVIRONMENT}")
  endfunction()
  # The page is built (preset web-page, as tools/web.sh builds it); the lock keeps a second build
  # of it from running in its folder at the same time.
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    qg58_orca_test(orca_reads_every_control_the_words_sentences_and_messages_of_the_program qt.sh)
    add_test(NAME e2e.orca_page_built
             COMMAND flock ${PROJECT_SOURCE_DIR}/build/web-page.lock
                     sh -c "cmake --preset web-page >/dev/null && cmake --build --preset web-page"
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(e2e.orca_page_built PROPERTIES
      LABELS "e2e;orca"
      TIMEOUT 600
      ENVIRONMENT "NODE_PATH=/usr/share/nodejs"
      FIXTURES_SETUP qg58_orca_page)
    qg58_orca_test(orca_reads_the_page_s_controls_messages_and_end page.sh
      ${PROJECT_SOURCE_DIR}/build/web-page/app/web/qg58.html)
    set_tests_properties(e2e.orca_reads_the_page_s_controls_messages_and_end PROPERTIES
      FIXTURES_REQUIRED qg58_orca_page)
  endif()
  # The same program on Qt's wayland platform, under weston.
  add_subdirectory(wayland)
endfunction()
