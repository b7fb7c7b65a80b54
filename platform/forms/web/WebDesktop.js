// The page as the program's screen: windows with a frame, a title bar and a close box, drawn as
// elements of the page, the browser's own controls inside them, the activation, the keyboard's
// rules of a window system and the message boxes. The program reaches it through the qg58_*
// functions below by handles; what the user does reaches the program as events, each a call of
// its own from the browser's event loop (never from inside a call of the program's).

var Qg58DesktopLibrary = {
  $Qg58Desktop: {
    // Handle to window or control; emscripten writes this object out as a literal, so plain.
    items: {},
    nextHandle: 1,
    active: 0,
    frontZ: 1,
    queue: [],
    // Event kinds, as WebPeers.h numbers them.
    Click: 1,
    Changed: 2,
    Pressed: 3,
    Released: 4,
    Activated: 5,
    Deactivated: 6,
    CloseRequested: 7,
    ReportShown: 8,
    Dismissed: 9,
    Rescaled: 10,

    add: function (item) {
      const handle = Qg58Desktop.nextHandle++;
      item.handle = handle;
      Qg58Desktop.items[handle] = item;
      return handle;
    },
    item: function (handle) { return Qg58Desktop.items[handle]; },

    post: function (handle, kind, arg) {
      Qg58Desktop.queue.push([handle, kind, arg || 0]);
      if (Qg58Desktop.queue.length === 1) setTimeout(Qg58Desktop.deliver, 0);
    },
    // An activation that another has followed by the time it is told is past: the window would
    // take the focus back from the window that is active now. Input for a window that is disabled
    // by the time it is told goes, as a window system drops it: a report that came up meanwhile
    // is modal, also for the clicks and keys that were on their way.
    deliver: function () {
      const events = Qg58Desktop.queue.splice(0);
      for (const event of events) {
        if (!(event[0] in Qg58Desktop.items)) continue;
        if (event[1] === Qg58Desktop.Activated && Qg58Desktop.active !== event[0]) continue;
        if (Qg58Desktop.isInput(event[1]) && Qg58Desktop.disabled(event[0])) continue;
        Qg58RunTime.enter(Module['_qg58_event'], event);
      }
    },
    isInput: function (kind) {
      return kind === Qg58Desktop.Click || kind === Qg58Desktop.Changed ||
             kind === Qg58Desktop.Pressed || kind === Qg58Desktop.Released ||
             kind === Qg58Desktop.CloseRequested;
    },
    disabled: function (handle) {
      const item = Qg58Desktop.item(handle);
      const window = item.kind === 'window' ? item : Qg58Desktop.item(item.window);
      return !!(window && window.disabled);
    },

    // The window system's screen: the page's body, its styles set once.
    screen: function () {
      if (!Qg58Desktop.styled) {
        Qg58Desktop.styled = true;
        const style = document.createElement('style');
        style.textContent = Qg58Styles;
        document.head.appendChild(style);
        document.addEventListener('keydown', Qg58Desktop.keyDown, true);
        document.addEventListener('mousedown', Qg58Desktop.mouseDown, true);
        document.addEventListener('pointerdown', Qg58Desktop.pointerDown, true);
        addEventListener('resize', Qg58Desktop.fit);
        Qg58Desktop.watchRatio();
      }
      return document.body;
    },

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
        top = Math.min(top, screen[1] - Qg58Frame.titleBar);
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

    makeWindow: function (className) {
      const element = document.createElement('div');
      element.className = 'qg58-window';
      element.hidden = true;
      element.tabIndex = -1;
      element.setAttribute('role', 'dialog');
      const titleBar = document.createElement('div');
      titleBar.className = 'qg58-titlebar';
      const caption = document.createElement('span');
      caption.className = 'qg58-caption';
      const close = document.createElement('button');
      close.type = 'button';
      close.className = 'qg58-close';
      close.setAttribute('aria-label', 'Close');
      const client = document.createElement('div');
      client.className = 'qg58-client';
      titleBar.append(caption, close);
      element.append(titleBar, client);
      Qg58Desktop.screen().appendChild(element);
      const window = {kind: 'window', element: element, caption: caption, close: close,
                      client: client, tabOrder: [], className: className};
      const handle = Qg58Desktop.add(window);
      element.dataset.window = String(handle);
      // Named by its caption, for assistive technology as on its title bar.
      caption.id = 'qg58-caption-' + handle;
      element.setAttribute('aria-labelledby', caption.id);
      close.addEventListener('click', function () {
        if (!window.disabled) Qg58Desktop.requestClose(window);
      });
      titleBar.addEventListener('pointerdown', function (event) {
        if (event.isPrimary && event.button === 0 && event.target !== close) {
          Qg58Desktop.drag(window, event);
        }
      });
      element.addEventListener('focusin', function (event) {
        if (Qg58Desktop.active !== handle) Qg58Desktop.activate(handle);
        window.focused = event.target === element ? 0 : Qg58Desktop.controlOf(event.target);
      });
      return window;
    },
    requestClose: function (window) {
      if (window.onClose) window.onClose();
      else Qg58Desktop.post(window.handle, Qg58Desktop.CloseRequested);
    },
    windowOf: function (element) {
      const frame = element && element.closest && element.closest('.qg58-window');
      return frame ? Qg58Desktop.item(Number(frame.dataset.window)) : undefined;
    },
    controlOf: function (element) {
      const control = element && element.closest && element.closest('[data-control]');
      return control ? Number(control.dataset.control) : 0;
    },

    // One window at a time is active and in front; the one that loses the activation is told
    // which of its controls had the focus then.
    activate: function (handle) {
      const window = Qg58Desktop.item(handle);
      if (!window || window.disabled || window.element.hidden) return;
      window.element.style.zIndex = String(++Qg58Desktop.frontZ);
      if (Qg58Desktop.active === handle) return;
      const previous = Qg58Desktop.item(Qg58Desktop.active);
      Qg58Desktop.active = handle;
      if (previous) {
        previous.element.classList.remove('qg58-active');
        if (!previous.report) {
          Qg58Desktop.post(previous.handle, Qg58Desktop.Deactivated, previous.focused || 0);
        }
      }
      window.element.classList.add('qg58-active');
      if (!window.element.contains(document.activeElement)) {
        Qg58Desktop.ownFocus(window).focus({preventScroll: true});
      }
      if (!window.report) Qg58Desktop.post(handle, Qg58Desktop.Activated);
    },
    deactivate: function (handle) {
      if (Qg58Desktop.active !== handle) return;
      const window = Qg58Desktop.item(handle);
      Qg58Desktop.active = 0;
      window.element.classList.remove('qg58-active');
      if (window.element.contains(document.activeElement)) document.activeElement.blur();
      if (!window.report) Qg58Desktop.post(handle, Qg58Desktop.Deactivated, window.focused || 0);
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

    // Tab and Shift+Tab go round the active window's tab order; F6 and Shift+F6 activate the
    // next and the previous window, as a browser's applications go between their windows; Alt
    // and a letter click the button of that access key; Enter and Space on a button are the
    // browser's own clicks.
    keyDown: function (event) {
      const window = Qg58Desktop.item(Qg58Desktop.active);
      const key = Qg58Desktop.keyName(event);
      if (key === 'F6' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        Qg58Desktop.switchWindow(window, event.shiftKey ? -1 : 1);
        return;
      }
      if (!window || window.disabled) return;
      if (key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        Qg58Desktop.tab(window, event.shiftKey ? -1 : 1);
        return;
      }
      if (event.altKey && !event.ctrlKey && !event.metaKey) {
        const button = Qg58Desktop.accessKeyButton(window, event);
        if (button) {
          event.preventDefault();
          Qg58Desktop.post(Qg58Desktop.controlOf(button), Qg58Desktop.Click);
        }
      }
    },
    // The key the event is for: its value where NAMED(value) holds, else the key at its place
    // as a US keyboard has it, the letter of a letter's place ("KeyD" is "d") and the place's
    // name for a key that types nothing ("Tab", "F6").
    pressedKey: function (event, named) {
      if (named(event.key)) return event.key;
      return /^Key[A-Z]$/.test(event.code) ? event.code.slice(3).toLowerCase() : event.code;
    },
    // The key's name, from its place where the browser gives none: WebKitGTK gives Shift+Tab as
    // "Unidentified", since GTK takes it for a key of its own (ISO_Left_Tab).
    keyName: function (event) {
      return Qg58Desktop.pressedKey(event, function (key) { return key !== 'Unidentified'; });
    },
    // The button whose access key is the letter the key types in the keyboard's layout, in
    // either case; where Alt makes the key type no letter of A to Z (macOS's Option gives other
    // characters, a Cyrillic layout others again) nor another access key, the letter of the
    // key's place.
    accessKeyButton: function (window, event) {
      const buttons = Array.from(window.client.querySelectorAll('button')).filter(function (b) {
        return !b.disabled && b.dataset.accessKey;
      });
      const find = function (letter) {
        return buttons.find(function (b) { return b.dataset.accessKey === letter; });
      };
      const typed = function (key) {
        return /^[a-z]$/i.test(key) || (/^.$/u.test(key) && find(key.toLowerCase()) !== undefined);
      };
      return find(Qg58Desktop.pressedKey(event, typed).toLowerCase());
    },
    focusable: function (element) {
      return !element.disabled && !element.hidden && element.style.display !== 'none';
    },
    // The controls of the window's tab order that take the focus now.
    focusableControls: function (window) {
      return window.tabOrder.map(Qg58Desktop.item).filter(function (control) {
        return control && Qg58Desktop.focusable(control.element);
      }).map(function (control) { return control.element; });
    },
    // What has the focus when the window itself has it: its close box where none of its
    // controls takes the focus, so that a screen reader, as the focus enters the window, tells
    // its name and description and then the one thing the keys can do there.
    ownFocus: function (window) {
      return !window.report && Qg58Desktop.focusableControls(window).length === 0
          ? window.close : window.element;
    },
    // A window whose controls take no focus would hold the keyboard: there Tab and Shift+Tab
    // from its close box (which has the focus) go to the next window and the previous one. A
    // report's OK and close box go round.
    tab: function (window, step) {
      const controls = window.report ? [window.ok, window.close]
                                     : Qg58Desktop.focusableControls(window);
      const order = controls.length > 0 ? controls : [window.close];
      const at = order.indexOf(document.activeElement);
      let next = at < 0 ? (step > 0 ? 0 : order.length - 1) : at + step;
      if (controls.length > 0) {
        next = (next + order.length) % order.length;
      } else if (at < 0 ? step < 0 : next < 0 || next >= order.length) {
        Qg58Desktop.switchWindow(window, step);
        return;
      }
      order[next].focus();
      if (order[next].tagName === 'INPUT') order[next].select();
    },
    // Activates the window after the given one (step 1) or before it (-1) of those that show and
    // take input, in the order they were made; the program gives it the focus it had. None of
    // this hides a window.
    switchWindow: function (window, step) {
      const windows = Array.from(document.querySelectorAll('.qg58-window'))
          .map(function (element) { return Qg58Desktop.item(Number(element.dataset.window)); })
          .filter(function (w) { return w && !w.disabled && !w.element.hidden; });
      if (windows.length === 0) return;
      const at = windows.indexOf(window);
      const next = at < 0 ? 0 : (at + step + windows.length) % windows.length;
      if (windows[next] !== window) Qg58Desktop.activate(windows[next].handle);
    },

    makeControl: function (window, kind, name) {
      const tag = {1: 'button', 2: 'input', 3: 'span', 4: 'textarea', 5: 'canvas'}[kind];
      const element = document.createElement(tag);
      element.className = 'qg58-control';
      element.dataset.name = name;
      const control = {kind: tag, element: element, window: window.handle};
      const handle = Qg58Desktop.add(control);
      element.dataset.control = String(handle);
      element.id = 'qg58-control-' + handle;
      if (tag === 'button') {
        element.type = 'button';
        element.addEventListener('click', function () {
          Qg58Desktop.post(handle, Qg58Desktop.Click);
        });
      } else if (tag === 'input') {
        element.type = 'text';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.addEventListener('input', function () {
          Qg58Desktop.post(handle, Qg58Desktop.Changed);
        });
        element.addEventListener('mousedown', function (event) {
          Qg58Desktop.post(handle, Qg58Desktop.Pressed, event.button === 0 ? 1 : 0);
        });
        element.addEventListener('mouseup', function (event) {
          const r = element.getBoundingClientRect();
          const inside = event.clientX >= r.left && event.clientX < r.right &&
                         event.clientY >= r.top && event.clientY < r.bottom;
          Qg58Desktop.post(handle, Qg58Desktop.Released,
                           (event.button === 0 ? 1 : 0) | (inside ? 2 : 0));
        });
      } else if (tag === 'textarea') {
        element.readOnly = true;
        element.wrap = 'soft';
      } else if (tag === 'canvas') {
        element.width = 0;
        element.height = 0;
        element.setAttribute('role', 'img');
      }
      window.client.appendChild(element);
      return handle;
    },

    // A button's caption: "&" marks the access key, underlined; "&&" is an "&".
    setButtonCaption: function (element, caption) {
      element.textContent = '';
      delete element.dataset.accessKey;
      let plain = '';
      const flush = function () {
        if (plain) element.append(plain);
        plain = '';
      };
      for (let i = 0; i < caption.length; ++i) {
        if (caption[i] === '&' && i + 1 < caption.length) {
          ++i;
          if (caption[i] !== '&' && !element.dataset.accessKey) {
            flush();
            const key = document.createElement('u');
            key.textContent = caption[i];
            element.append(key);
            element.dataset.accessKey = caption[i].toLowerCase();
            continue;
          }
        }
        plain += caption[i];
      }
      flush();
      element.dataset.caption = caption;
    },

    // The text's size as laid out in its window's font, hidden or not. Measuring lays the page
    // out, so the size is kept until the text or the font changes: a label's width and height
    // are asked for one after the other.
    textSize: function (control) {
      const font = Qg58Desktop.item(control.window).client.style.font;
      const text = control.element.textContent;
      const measured = control.measured;
      if (measured && measured.font === font && measured.text === text) return measured.size;
      const measure = document.createElement('span');
      measure.className = 'qg58-control';
      measure.style.cssText = 'visibility: hidden; white-space: pre; line-height: normal; left: 0; top: 0';
      measure.style.font = font;
      measure.textContent = text;
      // Outside the screen, which may be scaled: the size is the window's own pixels.
      document.documentElement.appendChild(measure);
      const size = [measure.offsetWidth, measure.offsetHeight];
      measure.remove();
      control.measured = {font: font, text: text, size: size};
      return size;
    },

    // An element's rectangle in the screen's pixels.
    screenRect: function (element) {
      const r = element.getBoundingClientRect();
      const zoom = Qg58Desktop.zoom;
      return {left: r.left / zoom, top: r.top / zoom, width: r.width / zoom,
              height: r.height / zoom};
    },

    // The characters' height of each font measured so far: every window in a font has the same.
    fontHeights: {},
    fontHeight: function (font) {
      if (!(font in Qg58Desktop.fontHeights)) {
        const context = document.createElement('canvas').getContext('2d');
        context.font = font;
        const metrics = context.measureText('Xg');
        Qg58Desktop.fontHeights[font] =
            Math.round(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
      }
      return Qg58Desktop.fontHeights[font];
    },

    // An alert's description: each of its texts a sentence of its own, its lines joined.
    describe: function (window) {
      window.description.textContent = window.texts.map(function (control) {
        const text = control.kind === 'textarea' ? control.element.value
                                                 : control.element.textContent;
        return text.replace(/\s+/g, ' ').trim();
      }).filter(Boolean).map(function (text) {
        return /[.!?]$/.test(text) ? text : text + '.';
      }).join(' ');
    },

    // The default report: the stop icon, the text and OK, above every window, which the program
    // has disabled; any way of dismissing it is told to the handle `dismissed`. The program does
    // not end while a box is up. Its text describes its OK, which has the focus: as the disabled
    // windows lose the focus, a screen reader tells the button that takes it alone, not the
    // dialog around it.
    showReport: function (owner, caption, text, dismissed) {
      const window = Qg58Desktop.makeWindow('');
      window.report = true;
      window.element.classList.add('qg58-report');
      window.element.dataset.caption = caption;
      window.caption.textContent = caption;
      const icon = document.createElement('div');
      icon.className = 'qg58-report-icon';
      icon.setAttribute('aria-hidden', 'true');
      const message = document.createElement('div');
      message.className = 'qg58-report-text';
      message.id = 'qg58-report-text-' + window.handle;
      message.textContent = text;
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      ok.setAttribute('aria-describedby', message.id);
      window.ok = ok;
      window.client.append(icon, message, ok);
      const previousActive = Qg58Desktop.active;
      const dismiss = function () {
        if (!(window.handle in Qg58Desktop.items)) return;
        delete Qg58Desktop.items[window.handle];
        if (Qg58Desktop.active === window.handle) Qg58Desktop.active = 0;
        window.element.remove();
        if (dismissed) Qg58Desktop.post(dismissed, Qg58Desktop.Dismissed);
        Qg58RunTime.release();
      };
      Qg58RunTime.hold();
      window.onClose = dismiss;
      ok.addEventListener('click', dismiss);
      window.element.addEventListener('keydown', function (event) {
        if (Qg58Desktop.keyName(event) === 'Escape') dismiss();
      });
      window.element.hidden = false;
      const ownerWindow = Qg58Desktop.item(owner);
      window.element.dataset.owner = ownerWindow ? ownerWindow.element.dataset.caption || '' : '';
      const over = ownerWindow ? Qg58Desktop.screenRect(ownerWindow.element)
                               : {left: 0, top: 0, width: innerWidth, height: innerHeight};
      const box = Qg58Desktop.screenRect(window.element);
      window.at = [Math.round(over.left + (over.width - box.width) / 2),
                   Math.round(over.top + (over.height - box.height) / 2)];
      Qg58Desktop.keepOnScreen(window);
      Qg58Desktop.activate(window.handle);
      ok.focus();
      if (Qg58Desktop.reportWatcher) {
        Qg58Desktop.post(Qg58Desktop.reportWatcher, Qg58Desktop.ReportShown, window.handle);
      }
      return previousActive;
    },
  },

  qg58_window_new__deps: ['$Qg58Desktop'],
  qg58_window_new: function (className) {
    const window = Qg58Desktop.makeWindow(UTF8ToString(className));
    window.element.dataset.className = window.className;
    return window.handle;
  },
  qg58_window_frame: function (handle, caption, left, top) {
    const window = Qg58Desktop.item(handle);
    const text = UTF8ToString(caption);
    window.caption.textContent = text;
    window.element.dataset.caption = text;
    const style = window.element.style;
    window.at = [left, top];
    window.dragged = false;
    Qg58Desktop.fit();
  },
  // The window is its client area in the page's frame.
  qg58_window_set_client_size: function (handle, width, height) {
    const window = Qg58Desktop.item(handle);
    window.clientSize = [width, height];
    window.size = [width + 2 * Qg58Frame.border, height + 2 * Qg58Frame.border + Qg58Frame.titleBar];
    const style = window.element.style;
    style.width = window.size[0] + 'px';
    style.height = window.size[1] + 'px';
    Qg58Desktop.fit();
  },
  qg58_window_client_size: function (handle, size) {
    HEAP32.set(Qg58Desktop.item(handle).clientSize || [0, 0], size >> 2);
  },
  // The font's characters' height, ascent and descent, in CSS pixels, as text is laid out in it.
  qg58_window_font: function (handle, family, pixels) {
    const window = Qg58Desktop.item(handle);
    const font = pixels + 'px "' + UTF8ToString(family) + '", "DejaVu Sans", sans-serif';
    window.client.style.font = font;
    return Qg58Desktop.fontHeight(font);
  },
  // The controls stand in the client area in their tab order, after those outside it: a
  // browser's own sequential navigation and assistive technology go by the elements' order.
  qg58_window_tab_order: function (handle, controls, count) {
    const window = Qg58Desktop.item(handle);
    window.tabOrder = Array.from(HEAP32.subarray(controls >> 2, (controls >> 2) + count));
    window.tabOrder.forEach(function (control) {
      window.client.appendChild(Qg58Desktop.item(control).element);
    });
  },
  qg58_window_place: function (handle, place) {
    const style = Qg58Desktop.item(handle).element.style;
    HEAP32[place >> 2] = parseInt(style.left, 10) || 0;
    HEAP32[(place >> 2) + 1] = parseInt(style.top, 10) || 0;
    HEAP32[(place >> 2) + 2] = parseInt(style.width, 10) || 0;
    HEAP32[(place >> 2) + 3] = parseInt(style.height, 10) || 0;
  },
  qg58_window_visible: function (handle) {
    return Qg58Desktop.item(handle).element.hidden ? 0 : 1;
  },
  qg58_window_show: function (handle) {
    Qg58Desktop.item(handle).element.hidden = false;
    Qg58Desktop.activate(handle);
  },
  qg58_window_hide: function (handle) {
    Qg58Desktop.deactivate(handle);
    Qg58Desktop.item(handle).element.hidden = true;
  },
  qg58_window_activate: function (handle) { Qg58Desktop.activate(handle); },
  qg58_window_active: function (handle) { return Qg58Desktop.active === handle ? 1 : 0; },
  qg58_window_enabled: function (handle) { return Qg58Desktop.item(handle).disabled ? 0 : 1; },
  qg58_window_set_enabled: function (handle, enabled) {
    const window = Qg58Desktop.item(handle);
    window.disabled = !enabled;
    window.element.classList.toggle('qg58-disabled', !enabled);
    window.element.inert = !enabled;
  },
  // The control that has the focus while the window is active; none while another has it.
  qg58_window_focused_control: function (handle) {
    const control = Qg58Desktop.controlOf(document.activeElement);
    const item = Qg58Desktop.item(control);
    return item && item.window === handle ? control : 0;
  },
  // The page has one focus: a window that is not active keeps the control for later, which the
  // program gives the focus to when the window is activated, and the active window keeps it.
  qg58_window_focus: function (handle, control) {
    const window = Qg58Desktop.item(handle);
    const target = control ? Qg58Desktop.item(control).element : Qg58Desktop.ownFocus(window);
    if (target.disabled || target.closest('.qg58-window').inert) return 0;
    if (Qg58Desktop.active === handle) target.focus({preventScroll: true});
    return 1;
  },
  // An alert window is described by its texts, in the order given, in one description that
  // follows their changes; its memos are named by its first text, the message they explain. It
  // is told once, as it shows and the focus enters it. It stays a dialog: Chromium tells an
  // alert dialog's appearance to assistive technology twice besides, and screen readers read
  // each.
  qg58_window_alert: function (handle, texts, count) {
    const window = Qg58Desktop.item(handle);
    window.texts = Array.from(HEAP32.subarray(texts >> 2, (texts >> 2) + count))
        .map(Qg58Desktop.item);
    const description = document.createElement('div');
    description.hidden = true;
    description.id = 'qg58-description-' + handle;
    window.description = description;
    window.element.appendChild(description);
    window.element.setAttribute('aria-describedby', description.id);
    window.texts.forEach(function (control) {
      control.alert = window;
      if (control.kind === 'textarea' && window.texts[0] !== control) {
        control.element.setAttribute('aria-labelledby', window.texts[0].element.id);
      }
    });
    Qg58Desktop.describe(window);
  },
  qg58_window_destroy: function (handle) {
    const window = Qg58Desktop.item(handle);
    if (Qg58Desktop.active === handle) Qg58Desktop.active = 0;
    window.element.remove();
    delete Qg58Desktop.items[handle];
  },

  qg58_control_new: function (windowHandle, kind, name) {
    return Qg58Desktop.makeControl(Qg58Desktop.item(windowHandle), kind, UTF8ToString(name));
  },
  qg58_control_destroy: function (handle) {
    const control = Qg58Desktop.item(handle);
    if (!control) return;
    control.element.remove();
    delete Qg58Desktop.items[handle];
  },
  // The places are kept here as set: a hidden window lays nothing out. A label is as large as its
  // text in the window's font.
  qg58_control_set_bounds: function (handle, left, top, width, height) {
    const control = Qg58Desktop.item(handle);
    control.bounds = [left, top, width, height];
    const style = control.element.style;
    style.left = left + 'px';
    style.top = top + 'px';
    if (control.kind !== 'span') {
      style.width = width + 'px';
      style.height = height + 'px';
    }
  },
  qg58_control_bounds: function (handle, bounds) {
    const control = Qg58Desktop.item(handle);
    const place = (control.bounds || [0, 0, 0, 0]).slice();
    if (control.kind === 'span') {
      const size = Qg58Desktop.textSize(control);
      place[2] = size[0];
      place[3] = size[1];
    }
    HEAP32.set(place, bounds >> 2);
  },
  qg58_control_set_enabled: function (handle, enabled) {
    Qg58Desktop.item(handle).element.disabled = !enabled;
  },
  qg58_control_focused: function (handle) {
    return Qg58Desktop.item(handle).element === document.activeElement ? 1 : 0;
  },
  qg58_control_set_text: function (handle, text) {
    const control = Qg58Desktop.item(handle);
    const value = UTF8ToString(text);
    if (control.kind === 'button') Qg58Desktop.setButtonCaption(control.element, value);
    else if (control.kind === 'input' || control.kind === 'textarea') control.element.value = value;
    else control.element.textContent = value;
    if (control.alert) Qg58Desktop.describe(control.alert);
  },
  // Copies the control's text as UTF-8 into the buffer when it fits; gives its length in bytes.
  qg58_control_text: function (handle, buffer, size) {
    const control = Qg58Desktop.item(handle);
    const element = control.element;
    const text = control.kind === 'button' ? element.dataset.caption || ''
        : control.kind === 'input' || control.kind === 'textarea' ? element.value
        : element.textContent;
    const length = lengthBytesUTF8(text);
    if (length < size) stringToUTF8(text, buffer, size);
    return length;
  },
  qg58_control_set_attribute: function (handle, name, value) {
    const element = Qg58Desktop.item(handle).element;
    const text = UTF8ToString(value);
    if (text) element.setAttribute(UTF8ToString(name), text);
    else element.removeAttribute(UTF8ToString(name));
  },
  qg58_control_attribute: function (handle, name, buffer, size) {
    const text = Qg58Desktop.item(handle).element.getAttribute(UTF8ToString(name)) || '';
    const length = lengthBytesUTF8(text);
    if (length < size) stringToUTF8(text, buffer, size);
    return length;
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

  qg58_report_show: function (owner, caption, text, dismissed) {
    Qg58Desktop.showReport(owner, UTF8ToString(caption), UTF8ToString(text), dismissed);
  },
  qg58_set_title: function (title) {
    if (typeof document == 'object') document.title = UTF8ToString(title);
  },
  qg58_program_name: function (buffer, size) {
    const length = lengthBytesUTF8(thisProgram);
    if (length < size) stringToUTF8(thisProgram, buffer, size);
    return length;
  },

  qg58_hold: function () { Qg58RunTime.hold(); },
  qg58_release: function () { Qg58RunTime.release(); },

  // For a watcher of the page, such as the tests' driver: a handle of its own for events, events
  // posted to it now or after a time, whether events wait to be delivered, and the report boxes
  // told to it as they show (ReportShown, the box's handle).
  qg58_handle_new: function () { return Qg58Desktop.add({kind: 'watcher'}); },
  qg58_handle_destroy: function (handle) { delete Qg58Desktop.items[handle]; },
  qg58_post: function (handle, kind, arg) { Qg58Desktop.post(handle, kind, arg); },
  qg58_post_after: function (handle, kind, arg, milliseconds) {
    setTimeout(function () { Qg58Desktop.post(handle, kind, arg); }, milliseconds);
  },
  qg58_events_pending: function () { return Qg58Desktop.queue.length; },
  qg58_report_watcher: function (handle) {
    const previous = Qg58Desktop.reportWatcher || 0;
    Qg58Desktop.reportWatcher = handle;
    return previous;
  },
};

for (const name of Object.keys(Qg58DesktopLibrary)) {
  if (name.startsWith('qg58_') && !name.endsWith('__deps') &&
      !Qg58DesktopLibrary[name + '__deps']) {
    Qg58DesktopLibrary[name + '__deps'] = ['$Qg58Desktop'];
  }
}
mergeInto(LibraryManager.library, Qg58DesktopLibrary);
