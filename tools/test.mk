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

all: $(addprefix test-,$(presets))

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
test-asan test-default test-soft: test-%: build-%
	$(call step,$@) tools/with-xvfb ctest --preset $* -j $(CTEST_JOBS)
# Neither the fuzz targets, nor the tests under qemu-user, nor those under node show windows on a
# display.
test-fuzz test-aarch64-gui test-web: test-%: build-%
	$(call step,$@) ctest --preset $* -j $(CTEST_JOBS)
# In the build's own Wine prefix, with one Wine server for all the tests.
test-windows: build-windows
	$(call step,$@) tools/with-xvfb tools/wine-prefix build/windows/wineprefix ctest --preset windows -j $(CTEST_JOBS)

.PHONY: all arm64-sysroot wine-prefix $(addprefix build-,$(presets)) $(addprefix test-,$(presets))
