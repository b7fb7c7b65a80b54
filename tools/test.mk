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

# The tests of the Debian and the Windows packages (label package, each in a folder of its own)
# run in a ctest of their own beside the other tests of their build, on displays of their own, as
# the end-to-end tests take the whole display of theirs one at a time.
packaged := windows default

all: $(addprefix test-packages-,$(packaged)) $(addprefix test-,$(presets))

arm64-sysroot:
	$(call step,$@) tools/arm64-sysroot
# The Windows build's own Wine prefix, made before the build lists its tests under Wine.
wine-prefix:
	$(call step,$@) tools/wine-prefix build/windows/wineprefix

build-aarch64-gui: arm64-sysroot
build-windows: wine-prefix
# Emscripten's tools run in node, which finds Debian's modules (acorn) only there; the preset
# sets it for its configure step, a build by folder needs it too.
build-web: export NODE_PATH = /usr/share/nodejs
# By folder, not by build preset: a preset's fixed job count would leave make's shared slots.
$(addprefix build-,$(presets)): build-%:
	$(call step,$@) sh -c 'cmake --preset $* >/dev/null && cmake --build build/$*'

# Each on a virtual display of its own.
test-asan test-soft: test-%: build-%
	$(call step,$@) tools/with-xvfb ctest --preset $* -j $(CTEST_JOBS)
test-default: build-default
	$(call step,$@) tools/with-xvfb ctest --preset default -LE '^package$$' -j $(CTEST_JOBS)
# Neither the fuzz targets, nor the tests under qemu-user, nor those under node show windows on a
# display. The fuzz runs are bounded by time, not by work: at a lower priority beside the builds.
test-aarch64-gui test-web: test-%: build-%
	$(call step,$@) ctest --preset $* -j $(CTEST_JOBS)
test-fuzz: build-fuzz
	$(call step,$@) nice -n 10 ctest --preset fuzz -j $(CTEST_JOBS)
# In the build's own Wine prefix, with one Wine server for all the tests.
test-windows: build-windows
	$(call step,$@) tools/with-xvfb tools/wine-prefix build/windows/wineprefix ctest --preset windows -LE '^package$$' -j $(CTEST_JOBS)
# The Debian package's run of the installed program on a display of its own; the Windows
# packages' tests make theirs, and Wine prefixes of their own, themselves.
test-packages-default: build-default
	$(call step,$@) tools/with-xvfb ctest --test-dir build/default/tests/package -L '^package$$' --output-on-failure --timeout 1800 -j $(CTEST_JOBS)
test-packages-windows: build-windows
	$(call step,$@) ctest --test-dir build/windows/tests/package/windows -L '^package$$' --output-on-failure --timeout 900 -j $(CTEST_JOBS)

.PHONY: all arm64-sysroot wine-prefix $(addprefix build-,$(presets)) $(addprefix test-,$(presets)) \
  $(addprefix test-packages-,$(packaged))
