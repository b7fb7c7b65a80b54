# What the build and the tests need of the Win32 backend (platform/forms/Backends.cmake lists it
# all). The backend of every build for Windows.
qg58_forms_backend(win32 DEFAULT_ON WIN32)
if(NOT QG58_FORMS_BACKEND STREQUAL win32)
  return()
endif()

# Windows programs carry their icon, version and manifest as compiled resources.
enable_language(RC)

# The program qg58 (called in app/): one qg58.exe, statically linked, with its icon, version and
# manifest as resources; and on request its installer and zip.
function(qg58_backend_program)
  add_executable(qg58 WIN32 main.cpp)
  target_link_libraries(qg58 PRIVATE qg58_app_forms)
  # Without its symbol table: the program needs none, and it is half the file.
  target_link_options(qg58 PRIVATE -s)
  install(TARGETS qg58 RUNTIME DESTINATION bin)

  # The packages tools/package-windows.sh hands out: the installer, made by Debian's wixl, and the
  # zip of the program with its licence and a short text on how to start it. Built on request.
  find_program(QG58_WIXL wixl)
  if(NOT QG58_WIXL)
    return()
  endif()
  get_target_property(icon qg58_app_forms QG58_ICON_FILE)
  # Each version is a product of its own, with a product code made from the version alone.
  string(UUID productCode NAMESPACE 7C4C1B0E-5D2A-4E43-9F64-2B8D3A6E1F05 NAME ${PROJECT_VERSION}
         TYPE SHA1 UPPER)
  set(msiFiles ${CMAKE_CURRENT_BINARY_DIR}/msi-files)
  file(MAKE_DIRECTORY ${msiFiles})
  set(msi ${CMAKE_CURRENT_BINARY_DIR}/qg58-${PROJECT_VERSION}-x64.msi)
  add_custom_command(OUTPUT ${msi}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:qg58> ${msiFiles}/qg58.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${msiFiles}/qg58.ico
    # wixl finds the files named in the source in the folder it runs in.
    COMMAND ${QG58_WIXL} -a x64 -D Version=${PROJECT_VERSION} -D ProductCode=${productCode}
            -o ${msi} ${CMAKE_CURRENT_SOURCE_DIR}/qg58.wxs
    WORKING_DIRECTORY ${msiFiles}
    DEPENDS qg58 ${icon} qg58.wxs
    COMMENT "Making the installer qg58-${PROJECT_VERSION}-x64.msi")
  # The zip's texts have Windows line ends, for every editor there.
  set(zipFiles ${CMAKE_CURRENT_BINARY_DIR}/zip-files)
  configure_file(qg58-windows.txt.in ${zipFiles}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${zipFiles}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  set(zip ${CMAKE_CURRENT_BINARY_DIR}/qg58-${PROJECT_VERSION}-win64.zip)
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:qg58> ${zipFiles}/qg58.exe
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip qg58.exe LICENSE.txt README.txt
    WORKING_DIRECTORY ${zipFiles}
    DEPENDS qg58 ${zipFiles}/README.txt ${zipFiles}/LICENSE.txt
    COMMENT "Making the zip qg58-${PROJECT_VERSION}-win64.zip")
  add_custom_target(qg58_packages DEPENDS ${msi} ${zip})
endfunction()

# Real input moves the one pointer and keyboard focus of the display: one window test at a time,
# started before the tests without windows. The driver reads a control's pixels from the screen.
set(QG58_WINDOW_TEST_PROPERTIES RESOURCE_LOCK qg58_real_input COST 100)
set(QG58_DRIVER_READS_THE_SCREEN ON)
# Real input goes through the Wine server for every key and click, some 40 ms an action.
set(QG58_SLOW_INPUT ON)

function(qg58_backend_forms_tests)
  target_sources(forms_tests PRIVATE ${QG58_FORMS_BACKEND_DIR}/tests/Win32ControlsTest.cpp
                                     ${QG58_FORMS_BACKEND_DIR}/tests/Win32FormTest.cpp
                                     ${QG58_FORMS_BACKEND_DIR}/tests/Win32ReportsTest.cpp)
  target_link_libraries(forms_tests PRIVATE user32 gdi32)
  # The x87 state as the application object sets it at start-up, from another one: a program of
  # its own, as it starts in the state its main sets.
  add_executable(forms_x87_tests ${QG58_FORMS_BACKEND_DIR}/tests/X87Test.cpp)
  target_link_libraries(forms_x87_tests PRIVATE qg58_sample_form qg58_test_driver GTest::gtest)
  add_test(NAME forms_x87_tests COMMAND forms_x87_tests)
  qg58_window_test_properties(forms_x87_tests)
endfunction()

function(qg58_backend_app_tests)
  target_sources(app_forms_tests PRIVATE ${QG58_FORMS_BACKEND_DIR}/tests/Win32WindowsTest.cpp)
  target_link_libraries(app_forms_tests PRIVATE user32)
  # A change of resolution against starts at that resolution, which need the prefix set to it
  # first: the end-to-end test dpi_change.sh runs both.
  add_executable(app_forms_layout_at_start ${QG58_FORMS_BACKEND_DIR}/tests/LayoutAtStart.cpp)
  target_link_libraries(app_forms_layout_at_start PRIVATE qg58_app_forms qg58_test_driver GTest::gtest)
  add_executable(app_forms_dpi_tests ${QG58_FORMS_BACKEND_DIR}/tests/DpiChangeTest.cpp)
  target_link_libraries(app_forms_dpi_tests PRIVATE qg58_app_forms qg58_test_driver qg58_test_main)
endfunction()

# The longest of the tests on real windows: on a display, a Wine prefix and a Wine server of its
# own (made at its first run and kept), so that it runs beside the others, which share the build's
# display one at a time.
function(qg58_backend_soak_test name target)
  set(prefix ${CMAKE_CURRENT_BINARY_DIR}/soak-prefix)
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tools/with-xvfb ${PROJECT_SOURCE_DIR}/tools/wine-prefix
                   ${prefix} ${PROJECT_SOURCE_DIR}/tools/wine-run ${prefix} $<TARGET_FILE:${target}>)
endfunction()

# The end-to-end tests start qg58.exe with Wine in the build's prefix on the X display; e2e_inspect,
# run beside the program in the same prefix, reads the windows and controls as the system has
# them, since Wine offers the accessibility bus nothing.
set(QG58_E2E_ADAPTER wine)
set(QG58_E2E_TIMEOUT 180)
list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 winePrefix)
set(QG58_E2E_ENVIRONMENT "E2E_INSPECT=$<TARGET_FILE:e2e_inspect>;E2E_WINE_PREFIX=${winePrefix}")
list(APPEND QG58_BACKEND_TEST_FOLDERS ${PROJECT_SOURCE_DIR}/tests/package/windows)

function(qg58_backend_e2e_tests)
  set(inspectRc ${CMAKE_CURRENT_BINARY_DIR}/Inspect.rc)
  file(CONFIGURE OUTPUT ${inspectRc}
       CONTENT "1 24 \"${CMAKE_CURRENT_SOURCE_DIR}/wine/Inspect.manifest\"\n")
  add_executable(e2e_inspect wine/Inspect.cpp ${inspectRc})
  target_include_directories(e2e_inspect PRIVATE ${PROJECT_SOURCE_DIR})

  qg58_e2e_test(start_up_shows_only_the_main_window_at_its_place start_up.sh)
  qg58_e2e_test(in_the_windows_10_frame_the_client_area_keeps_every_control_whole start_up.sh
    LOOK windows10)
  qg58_e2e_test(typed_text_stands_in_the_box_that_has_the_focus typing.sh)
  qg58_e2e_test(in_the_windows_10_frame_the_curve_shows_at_the_same_places draw.sh alt+d
    LOOK windows10)
  qg58_e2e_test(the_recorded_commands_draw_the_recorded_picture pictures.sh)
  qg58_e2e_test(a_faulty_entry_shows_the_error_window_until_eYHi_or_its_close_box_hides_it
    error_window.sh)
  qg58_e2e_test(in_the_windows_10_frame_the_error_window_keeps_its_client_area
    error_window.sh LOOK windows10)
  qg58_e2e_test(equal_x_bounds_show_the_system_error_report_and_the_program_goes_on
    error_report.sh)
  # In a prefix of its own, with its own Wine server, as a program started without a display
  # keeps a server from making windows for some seconds.
  qg58_e2e_test(without_a_display_the_program_ends_with_1_and_one_line wine/no_display.sh
    ${CMAKE_CURRENT_BINARY_DIR}/no-display-prefix)
  qg58_e2e_test(at_twice_the_resolution_the_picture_shows_each_pixel_as_a_block_of_2_by_2
    wine/high_dpi.sh 192)
  foreach(dpi 120 144)
    qg58_e2e_test(at_${dpi}_dpi_the_picture_fills_its_control_and_the_controls_scale
      wine/high_dpi.sh ${dpi} places LOOK windows10)
  endforeach()
  qg58_e2e_test(a_move_to_another_resolution_lays_the_windows_out_as_a_start_there
    wine/dpi_change.sh $<TARGET_FILE:app_forms_layout_at_start> $<TARGET_FILE:app_forms_dpi_tests>)
  qg58_e2e_test(at_168_dpi_the_picture_fills_its_control_by_whole_pixels wine/high_dpi.sh 168
    LOOK windows10)
  qg58_e2e_test(a_test_ended_by_force_has_its_settings_put_back_by_the_next
    wine/put_back_after_a_kill.sh)
endfunction()
