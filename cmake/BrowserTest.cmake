# qg58_browser_test(NAME TARGET [ARGS...]): the test NAME runs the GoogleTest binary TARGET of the
# web build, with ARGS, in headless Chromium through tools/browser-run, which hands it ctest's
# GTEST_ variables and ends with its exit code. The runner's own deadline comes first, so that a
# binary that hangs is reported as such, with the browser's console. A folder whose test needs
# longer sets qg58BrowserTestSeconds before it adds the test.
set(qg58BrowserTestSeconds 300)

function(qg58_browser_test name target)
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/tools/browser-run --timeout ${qg58BrowserTestSeconds}
                   $<TARGET_FILE:${target}> ${ARGN})
  math(EXPR ctestSeconds "${qg58BrowserTestSeconds} + 30")
  set_tests_properties(${name} PROPERTIES LABELS browser TIMEOUT ${ctestSeconds})
endfunction()
