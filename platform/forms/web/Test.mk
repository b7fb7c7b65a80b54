# The web backend's steps of the test command (tools/test.mk).
setups += 30:npm
presets += 40:web

# The npm registry's tools that the page's tests run (tools/npm), at their pinned versions.
npm:
	$(call step,$@) sh -c 'cd tools/npm && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund'
# The tests under node and in headless browsers show no windows on a display.
test-web: build-web npm
	$(call step,$@) ctest --preset web -j $(CTEST_JOBS)
