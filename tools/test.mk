# The steps of the test command (tools/test.sh), for GNU make to run side by side as far as each
# step's inputs allow:
#   make -f tools/test.mk -j JOBS -k CTEST_JOBS=JOBS
# The builds share make's JOBS job slots (cmake --build runs make, which takes its jobs from this
# one's slots), so that all of them together run at most JOBS compilers; a preset's tests start as
# soon as its own build is done. Each step runs through tools/step: its output goes to
# build/test-logs/STEP.log and, every line marked with the step's name, to the terminal.
CTEST_JOBS ?= 2
step = +@bash tools/step $(1) --

# The Windows build's and tests' chain is the longest: listed first, started first.
presets := windows aarch64-gui asan default soft web fuzz
# The Windows build's end-to-end tests run in two halves side by side (test-windows-e2e-1, -2).
e2e_seats := 1 2

# The tests of the Debian and the Windows packages (label package, each in a folder of its own)
# run in a ctest of their own beside the other tests of their build, on displays of their own, as
# the end-to-end tests take the whole display of theirs one at a time. The package's own build,
# from a copy of the tree, needs nothing of its preset's build but the list of its tests: it starts
# once the preset is configured, and the tests of the package itself once both builds are done.
packaged := windows default
# Each package's tests: their folder, the test that builds the package and the fixture it sets up.
package_tests_default := build/default/tests/package
package_build_default := ^package\.tools_package_sh_builds_
package_fixture_default := ^package$$
package_tests_windows := build/windows/tests/package/windows
package_build_windows := ^package\.tools_package_windows_sh_builds_
package_fixture_windows := ^windows_packages$$
# The tests of a package but its build, which ran before; PRESET's are $(call package_tests,PRESET).
package_tests = --test-dir $(package_tests_$(1)) -L '^package$$' -E '$(package_build_$(1))' \
  -FS '$(package_fixture_$(1))' --output-on-failure -j $(CTEST_JOBS)

# Every step, in the order of the summary: the one list, which the test command reads through
# "make -f tools/test.mk steps" to report on each.
steps := arm64-sysroot wine-prefix npm \
  $(foreach preset,$(presets),configure-$(preset) build-$(preset) test-$(preset)) \
  $(addprefix test-windows-e2e-,$(e2e_seats)) \
  $(foreach preset,$(packaged),package-$(preset) test-packages-$(preset))

all: $(steps)

steps:
	@echo $(steps)

arm64-sysroot:
	$(call step,$@) tools/arm64-sysroot
# The Windows build's own Wine prefix, made before the build lists its tests under Wine, and the
# ones its end-to-end tests run in.
wine-prefix:
	$(call step,$@) sh -c 'for prefix in wineprefix $(addprefix e2e-prefix-,$(e2e_seats)); do \
	  tools/wine-prefix build/windows/$$prefix & pids="$$pids $$!"; done; code=0; \
	  for pid in $$pids; do wait $$pid || code=$$?; done; exit $$code'

# The npm registry's tools that the page's tests run (tools/npm), at their pinned versions.
npm:
	$(call step,$@) sh -c 'cd tools/npm && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund'
test-web: npm

configure-aarch64-gui: arm64-sysroot
configure-windows: wine-prefix
# By folder, not by build preset: a preset's fixed job count would leave make's shared slots.
$(addprefix configure-,$(presets)): configure-%:
	$(call step,$@) sh -c 'cmake --preset $* >/dev/null'
$(addprefix build-,$(presets)): build-%: configure-%
	$(call step,$@) cmake --build build/$*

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
# Neither the fuzz targets, nor the tests under qemu-user, nor those under node show windows on a
# display. The fuzz runs are bounded by time, not by work: at a lower priority, below the builds
# and the tests, whose windows and pages (on qemu-user too) answer under a user's deadlines.
test-aarch64-gui test-web: test-%: build-%
	$(call step,$@) ctest --preset $* -j $(CTEST_JOBS)
test-fuzz: build-fuzz
	$(call step,$@) nice -n 10 ctest --preset fuzz -j $(CTEST_JOBS)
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
# The packages' builds; then the Debian package's run of the installed
# program on a display of its own; the Windows packages' tests make theirs, and Wine prefixes of
# their own, themselves.
package-default: configure-default
package-windows: configure-windows
$(addprefix package-,$(packaged)): package-%:
	$(call step,$@) ctest --test-dir $(package_tests_$*) -R '$(package_build_$*)' \
	  --output-on-failure --timeout 1800
test-packages-default: build-default package-default
	$(call step,$@) tools/with-xvfb ctest $(call package_tests,default) --timeout 1800
test-packages-windows: build-windows package-windows
	$(call step,$@) ctest $(call package_tests,windows) --timeout 900

.PHONY: all steps $(steps)
