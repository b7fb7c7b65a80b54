# The steps of the test command (tools/test.sh), for GNU make to run side by side as far as each
# step's inputs allow:
#   make -f tools/test.mk -j JOBS -k CTEST_JOBS=JOBS
# The builds share make's JOBS job slots (cmake --build runs make, which takes its jobs from this
# one's slots), so that all of them together run at most JOBS compilers; a preset's tests start as
# soon as its own build is done. Each step runs through tools/step: its output goes to
# build/test-logs/STEP.log and, every line marked with the step's name, to the terminal.
CTEST_JOBS ?= 2
step = +@bash tools/step $(1) --

# Each backend's steps are in its folder (platform/forms/NAME/Test.mk), which adds to these lists,
# each item RANK:NAME; a list runs and is summed up in the order of its ranks, the longest chains
# first:
#   setups    steps that a preset's configuration or tests need first
#   presets   the presets whose configuration, build and tests are steps (configure-PRESET,
#             build-PRESET, test-PRESET, the last of which the backend's file makes)
#   tests     further steps of tests, after those of the presets
#   packaged  the presets whose package's build and tests are steps (package-PRESET,
#             test-packages-PRESET, the last of which the backend's file makes): package_tests_PRESET
#             is the folder of the package's tests (label package, each in a folder of its own),
#             package_build_PRESET the test that builds the package and package_fixture_PRESET the
#             fixture it sets up
# The tests of a package run in a ctest of their own beside the other tests of their build, on
# displays of their own, as the end-to-end tests take the whole display of theirs one at a time.
# The package's own build, from a copy of the tree, needs nothing of its preset's build but the
# list of its tests: it starts once the preset is configured, and the tests of the package itself
# once both builds are done.
.DEFAULT_GOAL := all
setups :=
presets := 90:fuzz
tests :=
packaged :=
include $(wildcard platform/forms/*/Test.mk)
ranked = $(foreach item,$(sort $(1)),$(lastword $(subst :, ,$(item))))
setups := $(call ranked,$(setups))
presets := $(call ranked,$(presets))
tests := $(call ranked,$(tests))
packaged := $(call ranked,$(packaged))

# The tests of a package but its build, which ran before; PRESET's are $(call package_tests,PRESET).
package_tests = --test-dir $(package_tests_$(1)) -L '^package$$' -E '$(package_build_$(1))' \
  -FS '$(package_fixture_$(1))' --output-on-failure -j $(CTEST_JOBS)

# Every step, in the order of the summary: the one list, which the test command reads through
# "make -f tools/test.mk steps" to report on each.
steps := $(setups) \
  $(foreach preset,$(presets),configure-$(preset) build-$(preset) test-$(preset)) \
  $(tests) \
  $(foreach preset,$(packaged),package-$(preset) test-packages-$(preset))

all: $(steps)

steps:
	@echo $(steps)

# By folder, not by build preset: a preset's fixed job count would leave make's shared slots.
$(addprefix configure-,$(presets)): configure-%:
	$(call step,$@) sh -c 'cmake --preset $* >/dev/null'
$(addprefix build-,$(presets)): build-%: configure-%
	$(call step,$@) cmake --build build/$*

# The fuzz runs are bounded by time, not by work: at a lower priority, below the builds and the
# tests, whose windows and pages (on qemu-user too) answer under a user's deadlines.
test-fuzz: build-fuzz
	$(call step,$@) nice -n 10 ctest --preset fuzz -j $(CTEST_JOBS)

# The packages' builds.
$(addprefix package-,$(packaged)): package-%: configure-%
	$(call step,$@) ctest --test-dir $(package_tests_$*) -R '$(package_build_$*)' \
	  --output-on-failure --timeout 1800
$(addprefix test-packages-,$(packaged)): test-packages-%: build-% package-%

.PHONY: all steps $(steps)
