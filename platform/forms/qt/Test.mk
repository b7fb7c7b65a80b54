# The Qt backend's steps of the test command (tools/test.mk).
setups += 10:arm64-sysroot
presets += 20:aarch64-gui 30:asan 30:default 30:soft
packaged += 20:default

arm64-sysroot:
	$(call step,$@) tools/arm64-sysroot
configure-aarch64-gui: arm64-sysroot

# Each on a virtual display of its own.
# A test that failed runs once more, as in the web and Windows builds: the end-to-end tests work
# the real program under a window manager and Orca beside the other builds' tests, and on a loaded
# machine one of them now and then misses a deadline it keeps alone. The summary names each test
# that passed only on its second try.
test-asan test-soft: test-%: build-%
	$(call step,$@) tools/with-xvfb ctest --preset $* --repeat until-pass:2 -j $(CTEST_JOBS)
test-default: build-default
	$(call step,$@) tools/with-xvfb ctest --preset default -LE '^package$$' --repeat until-pass:2 \
	  -j $(CTEST_JOBS)
# The tests under qemu-user show no windows on a display.
test-aarch64-gui: build-aarch64-gui
	$(call step,$@) ctest --preset aarch64-gui -j $(CTEST_JOBS)

# The Debian package's tests; the run of the installed program on a display of its own.
package_tests_default := build/default/tests/package
package_build_default := ^package\.tools_package_sh_builds_
package_fixture_default := ^package$$
test-packages-default:
	$(call step,$@) tools/with-xvfb ctest $(call package_tests,default) --timeout 1800
