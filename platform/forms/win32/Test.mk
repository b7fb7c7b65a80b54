# The Win32 backend's steps of the test command (tools/test.mk). The Windows build's and tests'
# chain is the longest: listed first, started first.
setups += 20:wine-prefix
presets += 10:windows
# The Windows build's end-to-end tests run in two halves side by side (test-windows-e2e-1, -2).
e2e_seats := 1 2
tests += $(addprefix 10:test-windows-e2e-,$(e2e_seats))
packaged += 10:windows

# The Windows build's own Wine prefix, made before the build lists its tests under Wine, and the
# ones its end-to-end tests run in.
wine-prefix:
	$(call step,$@) sh -c 'for prefix in wineprefix $(addprefix e2e-prefix-,$(e2e_seats)); do \
	  tools/wine-prefix build/windows/$$prefix & pids="$$pids $$!"; done; code=0; \
	  for pid in $$pids; do wait $$pid || code=$$?; done; exit $$code'
configure-windows: wine-prefix

# In the build's own Wine prefix, with one Wine server for all the tests. The end-to-end tests
# take the display one at a time, as the other window tests do, and each starts the program and
# its inspector under Wine many times: they run beside them in two halves, every other test, each
# on a display and in a prefix of its own. Their ctests read their folder alone: the build's
# GoogleTest programs are listed under Wine when a ctest reads their folders, in the build's own
# prefix.
test-windows: build-windows
	$(call step,$@) tools/with-xvfb tools/wine-prefix build/windows/wineprefix \
	  ctest --preset windows -LE '^(package|e2e)$$' -j $(CTEST_JOBS)
$(addprefix test-windows-e2e-,$(e2e_seats)): test-windows-e2e-%: build-windows
	$(call step,$@) tools/with-xvfb tools/wine-prefix build/windows/e2e-prefix-$* \
	  ctest --test-dir build/windows/tests/e2e -I $*,,$(words $(e2e_seats)) --output-on-failure \
	  --repeat until-pass:2 \
	  --timeout 900 -j $(CTEST_JOBS)

# The Windows packages' tests make their displays, and Wine prefixes of their own, themselves.
package_tests_windows := build/windows/tests/package/windows
package_build_windows := ^package\.tools_package_windows_sh_builds_
package_fixture_windows := ^windows_packages$$
test-packages-windows:
	$(call step,$@) ctest $(call package_tests,windows) --timeout 900
