# The class library's backends, one a build: each folder of platform/forms with a Backend.cmake
# (memory, the backend of the tests in every build, is none of them). That file says what the build
# and the tests need of the backend; it is read here for the build's backend, in the project's own
# scope, so that its variables and functions hold in every folder:
#   qg58_forms_backend(NAME [DEFAULT_ON VARIABLE])
#                            its first line, then "if(NOT QG58_FORMS_BACKEND STREQUAL NAME)
#                            return()": NAME is the build's backend by default where VARIABLE is
#                            true (EMSCRIPTEN, WIN32, ...), and one without DEFAULT_ON is where no
#                            other backend's is
#   qg58_backend_program()   the program qg58, called in app/
#   QG58_WINDOW_TEST_PROPERTIES  properties every window test has (its display, its lock)
#   qg58_backend_add_window_test(NAME TARGET)
#                            where a window test runs the GoogleTest binary TARGET otherwise than
#                            as it is (in a page)
#   QG58_DRIVER_READS_THE_SCREEN  the driver reads a control's pixels from the screen, where the
#                            system draws the controls' frames
#   QG58_SLOW_INPUT          each key and click takes some milliseconds: the soak does a fifth of
#                            its actions, in more time
#   qg58_backend_soak_test(NAME TARGET)
#                            where the random soak runs otherwise than as a window test
#   qg58_backend_forms_tests(), qg58_backend_app_tests()
#                            the backend's own tests beside the neutral ones, called in
#                            tests/forms and tests/app: its sources for forms_tests and
#                            app_forms_tests, its own programs, properties of the neutral tests
#   QG58_E2E_ADAPTER         the end-to-end tests' adapter, a name of tests/e2e/adapters or a
#                            file; without one there are none
#   QG58_E2E_TIMEOUT, QG58_E2E_ENVIRONMENT
#                            the seconds an end-to-end test may take, the environment each has
#   QG58_ALT_F4_CLOSES_A_WINDOW  Alt+F4 is the system's key that closes the active window
#   qg58_backend_e2e_tests() the backend's end-to-end tests, called in tests/e2e
#   qg58_backend_e2e_test(NAME SCRIPT ENVIRONMENT ARGS...)
#                            where a scenario runs otherwise than one at a time on the display
#                            (in each browser engine)
#   QG58_BACKEND_TEST_FOLDERS  folders of tests besides (the packages')
# Beside it in the backend's folder: CMakeLists.txt (the library), driver/ (the tests' driver, the
# library qg58_test_driver), tests/ (its own tests), CMakePresets.json (its presets, which the
# project's presets include), Packages.sh (its Debian packages, for tools/deps.sh) and Test.mk (its
# steps of the test command, for tools/test.mk). The program it makes is its
# qg58_backend_program's, from the files of app/ (a page's in app/web/).

# The backends' names, and the one that is the default here.
function(qg58_forms_backend name)
  cmake_parse_arguments(PARSE_ARGV 1 backend "" DEFAULT_ON "")
  if(QG58_FORMS_BACKEND)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY qg58_forms_backends ${name})
  if(NOT backend_DEFAULT_ON)
    set_property(GLOBAL PROPERTY qg58_forms_fallback_backend ${name})
  elseif(${backend_DEFAULT_ON})
    set_property(GLOBAL APPEND PROPERTY qg58_forms_default_backends ${name})
  endif()
endfunction()

# Every backend's first line alone: QG58_FORMS_BACKEND is empty in this function.
function(qg58_forms_read_backends)
  set(QG58_FORMS_BACKEND "")
  file(GLOB backendFiles ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/*/Backend.cmake)
  foreach(backendFile IN LISTS backendFiles)
    include(${backendFile})
  endforeach()
endfunction()
qg58_forms_read_backends()
get_property(backends GLOBAL PROPERTY qg58_forms_backends)
get_property(defaultBackend GLOBAL PROPERTY qg58_forms_default_backends)
if(NOT defaultBackend)
  get_property(defaultBackend GLOBAL PROPERTY qg58_forms_fallback_backend)
endif()
list(JOIN backends ", " backendNames)
set(QG58_FORMS_BACKEND ${defaultBackend} CACHE STRING
    "The window system the class library is built on: ${backendNames}")
set_property(CACHE QG58_FORMS_BACKEND PROPERTY STRINGS ${backends})
if(NOT QG58_FORMS_BACKEND IN_LIST backends)
  message(FATAL_ERROR "QG58_FORMS_BACKEND: no backend \"${QG58_FORMS_BACKEND}\" (there are: ${backendNames})")
endif()

set(QG58_FORMS_BACKEND_DIR ${CMAKE_CURRENT_LIST_DIR}/${QG58_FORMS_BACKEND})
set(QG58_WINDOW_TEST_PROPERTIES)
set(QG58_DRIVER_READS_THE_SCREEN OFF)
set(QG58_SLOW_INPUT OFF)
set(QG58_E2E_ADAPTER)
# The end-to-end tests run beside the build's tests without windows, and a machine loaded by the
# other builds' tests as well slows their longest scenarios past 2 minutes.
set(QG58_E2E_TIMEOUT 240)
set(QG58_E2E_ENVIRONMENT)
set(QG58_ALT_F4_CLOSES_A_WINDOW ON)
set(QG58_BACKEND_TEST_FOLDERS)
# A backend without tests of its own beside the neutral ones.
function(qg58_backend_forms_tests)
endfunction()
function(qg58_backend_app_tests)
endfunction()
function(qg58_backend_e2e_tests)
endfunction()
include(${QG58_FORMS_BACKEND_DIR}/Backend.cmake)
