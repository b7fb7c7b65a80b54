# shellcheck shell=bash
# shellcheck disable=SC2034 # the lists are for the commands that source tools/deps.sh
# The web backend's Debian packages, for tools/deps.sh.
# The browser build (the web preset): emscripten, node to run its tests in, and GoogleTest's
# sources, built there for the target.
qg58_web_packages=(emscripten nodejs googletest)
# The page alone (tools/web.sh): emscripten, node that writes the page, the machine's own compiler
# for the icon converter it runs, and Python's web server for --serve.
qg58_web_page_packages=(cmake make emscripten nodejs g++ python3)
# The browser tests drive headless Chromium through its WebDriver, from Debian's Python; Firefox
# ESR over its WebDriver BiDi with puppeteer-core from the npm registry; and WebKitGTK's
# MiniBrowser (in its library's package) through WebKitWebDriver on a virtual display, in a
# language whose locale localedef compiles from the locales package's sources. They check the page
# with tools from the npm registry too (tools/npm), which npm installs: Debian's, where the node
# installed brings none of its own.
qg58_web_test_packages=(chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver
  libwebkit2gtk-4.1-0 xvfb locales)
command -v npm >/dev/null || qg58_web_test_packages+=(npm)
qg58_test_command_packages+=("${qg58_web_packages[@]}" "${qg58_web_test_packages[@]}")
