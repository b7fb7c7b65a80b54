// The page's desktop (WebDesktop.js): the screen, the page scaled to show every window whole, the
// windows' places on it, and the pointer's presses and drags of the title bars.

qg58DesktopPart({
  $Qg58Desktop: {
    // The screen is the page, scaled down as a whole where a window is larger than the page (a
    // phone's), so that each shows whole, by a whole hundredth: a picture of a whole hundred
    // pixels then stays a whole number of the page's pixels, and is drawn at its device pixels.
    // A window the program placed stands at its place where it fits, else as near to it as the
    // screen allows, as a desktop brings a window into its work area; one the user dragged keeps
    // a part of its title bar on the screen.
    zoom: 1,
    keptOnScreen: 64,
    screenSize: function () {
      return [innerWidth / Qg58Desktop.zoom, innerHeight / Qg58Desktop.zoom];
    },
    fit: function () {
      const windows = Object.values(Qg58Desktop.items).filter(function (item) {
        return item.kind === 'window' && item.size;
      });
      let need = 1;
      for (const window of windows) {
        need = Math.min(need, innerWidth / window.size[0], innerHeight / window.size[1]);
      }
      const zoom = need >= 1 ? 1 : Math.max(1, Math.floor(need * 100)) / 100;
      if (zoom !== Qg58Desktop.zoom) {
        Qg58Desktop.zoom = zoom;
        document.body.style.zoom = zoom === 1 ? '' : String(zoom);
      }
      for (const window of Object.values(Qg58Desktop.items)) {
        if (window.kind === 'window') Qg58Desktop.keepOnScreen(window);
      }
      Qg58Desktop.checkRatio();
    },
    keepOnScreen: function (window) {
      if (!window.at) return;
      const screen = Qg58Desktop.screenSize();
      const size = window.size || Qg58Desktop.sizeOf(window.element);
      const style = window.element.style;
      let left = window.at[0];
      let top = window.at[1];
      if (window.dragged) {
        const kept = Math.min(Qg58Desktop.keptOnScreen, size[0]);
        left = Math.min(Math.max(left, kept - size[0]), screen[0] - kept);
        top = Math.min(top, screen[1] - Qg58Desktop.frame.titleBar);
      } else {
        left = Math.min(left, screen[0] - size[0]);
        top = Math.min(top, screen[1] - size[1]);
      }
      style.left = Math.floor(window.dragged ? left : Math.max(0, left)) + 'px';
      style.top = Math.max(0, Math.floor(top)) + 'px';
    },
    // A window's size on the screen, laid out as it is now.
    sizeOf: function (element) {
      const style = getComputedStyle(element);
      return [parseFloat(style.width) || 0, parseFloat(style.height) || 0];
    },

    // A press on a window activates it. A disabled window takes no press, so the press meets the
    // page's background, which takes neither the focus nor the activation from the window that
    // has them (a report's OK keeps the keyboard).
    mouseDown: function (event) {
      const window = Qg58Desktop.windowOf(event.target);
      if (window) Qg58Desktop.activate(window.handle);
      else event.preventDefault();
    },
    // A finger or a pen activates a window as a mouse does.
    pointerDown: function (event) {
      const window = Qg58Desktop.windowOf(event.target);
      if (window) Qg58Desktop.activate(window.handle);
    },
    // A title bar drags its window with the mouse, a finger or a pen, by the screen's pixels; a
    // part of the title bar stays on the screen, wherever the pointer goes.
    drag: function (window, down) {
      const style = window.element.style;
      const start = [parseInt(style.left, 10), parseInt(style.top, 10)];
      const zoom = Qg58Desktop.zoom;
      const move = function (moved) {
        if (moved.pointerId !== down.pointerId) return;
        window.at = [start[0] + (moved.clientX - down.clientX) / zoom,
                     start[1] + (moved.clientY - down.clientY) / zoom];
        window.dragged = true;
        Qg58Desktop.keepOnScreen(window);
      };
      const up = function (ended) {
        if (ended.pointerId !== down.pointerId) return;
        document.removeEventListener('pointermove', move, true);
        document.removeEventListener('pointerup', up, true);
        document.removeEventListener('pointercancel', up, true);
      };
      document.addEventListener('pointermove', move, true);
      document.addEventListener('pointerup', up, true);
      document.addEventListener('pointercancel', up, true);
      down.preventDefault();
    },

    // An element's rectangle in the screen's pixels.
    screenRect: function (element) {
      const r = element.getBoundingClientRect();
      const zoom = Qg58Desktop.zoom;
      return {left: r.left / zoom, top: r.top / zoom, width: r.width / zoom,
              height: r.height / zoom};
    },
  },
});
