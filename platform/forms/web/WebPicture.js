// The page's desktop (WebDesktop.js): the picture at the page's device pixels, drawn again when
// their ratio to the screen's pixels changes.

qg58DesktopPart({
  $Qg58Desktop: {
    // The page's device pixels per CSS pixel of the screen: the pictures are drawn again at each
    // new one, as the program's bitmaps are what they show (a zoom, a move to another screen).
    shownRatio: 0,
    pixelRatio: function () { return (globalThis.devicePixelRatio || 1) * Qg58Desktop.zoom; },
    watchRatio: function () {
      const query = matchMedia('(resolution: ' + (globalThis.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function () {
        Qg58Desktop.watchRatio();
        Qg58Desktop.fit();
      }, {once: true});
    },
    checkRatio: function () {
      const ratio = Qg58Desktop.pixelRatio();
      if (ratio === Qg58Desktop.shownRatio) return;
      Qg58Desktop.shownRatio = ratio;
      for (const control of Object.values(Qg58Desktop.items)) {
        if (control.kind === 'canvas') Qg58Desktop.post(control.handle, Qg58Desktop.Rescaled);
      }
    },
  },

  // The picture at the page's device pixels: `pixels` holds deviceWidth × deviceHeight RGBA. The
  // canvas copies them from the module's memory at once, without a copy of its own beforehand:
  // memory the page has not used before costs time when it is first written.
  qg58_image_show: function (handle, width, height, pixels, deviceWidth, deviceHeight) {
    const canvas = Qg58Desktop.item(handle).element;
    if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
      canvas.width = deviceWidth;
      canvas.height = deviceHeight;
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    if (deviceWidth === 0 || deviceHeight === 0) return;
    const data = new ImageData(
        new Uint8ClampedArray(HEAPU8.buffer, pixels, 4 * deviceWidth * deviceHeight),
        deviceWidth, deviceHeight);
    canvas.getContext('2d').putImageData(data, 0, 0);
    if (!performance.getEntriesByName('qg58-picture-shown').length) performance.mark('qg58-picture-shown');
  },
  qg58_device_pixel_ratio: function () { return Qg58Desktop.pixelRatio(); },
});
