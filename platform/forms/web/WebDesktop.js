// The page as the program's screen: windows with a frame, a title bar and a close box, drawn as
// elements of the page, the browser's own controls inside them, the activation, the keyboard's
// rules of a window system and the message boxes. The program reaches it through the qg58_*
// functions below by handles; what the user does reaches the program as events, each a call of
// its own from the browser's event loop (never from inside a call of the program's).
//
// The desktop is one object, Qg58Desktop, written in files by what they do, each a part of it and
// of the qg58_* functions: this one holds the handles, the events and their delivery, and the
// windows' order and activation; WebElements.js the elements of windows, controls and the report
// box; WebKeys.js the keys, the access keys and the focus; WebScreen.js the screen's fit to the
// page, the windows' places on it and the pointer's presses and drags; WebPicture.js the picture
// at the page's device pixels. This file is the first of them the link reads.

// Adds PART, a library of emscripten's, to the link: the members of its $Qg58Desktop to the one
// desktop object, its qg58_* functions as they are, each depending on that object. Emscripten
// reads its libraries one after the other in one scope, so the files after this one call it too.
function qg58DesktopPart(part) {
  for (const name of Object.keys(part)) {
    if (name.startsWith('qg58_') && !name.endsWith('__deps') && !part[name + '__deps']) {
      part[name + '__deps'] = ['$Qg58Desktop'];
    }
  }
  part.$Qg58Desktop = Object.assign(LibraryManager.library.$Qg58Desktop || {}, part.$Qg58Desktop);
  mergeInto(LibraryManager.library, part);
}

qg58DesktopPart({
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
    RegionalSettingsChanged: 11,
    // The frame the windows' layouts were drawn for, as the program gives it before its first
    // window (qg58_design_frame).
    frame: {border: 0, titleBar: 0},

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
        style.textContent = Qg58Styles(Qg58Desktop.frame);
        document.head.appendChild(style);
        document.addEventListener('keydown', Qg58Desktop.keyDown, true);
        document.addEventListener('mousedown', Qg58Desktop.mouseDown, true);
        document.addEventListener('pointerdown', Qg58Desktop.pointerDown, true);
        addEventListener('resize', Qg58Desktop.fit);
        Qg58Desktop.watchRatio();
      }
      return document.body;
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
  qg58_window_destroy: function (handle) {
    const window = Qg58Desktop.item(handle);
    if (Qg58Desktop.active === handle) Qg58Desktop.active = 0;
    window.element.remove();
    delete Qg58Desktop.items[handle];
  },

  qg58_set_title: function (title) {
    if (typeof document == 'object') document.title = UTF8ToString(title);
  },
  qg58_design_frame: function (border, titleBar) {
    Qg58Desktop.frame = {border: border, titleBar: titleBar};
  },
  // The browser tells of a new language of the page, and with it of its regional settings.
  qg58_watch_regional_settings: function (handle) {
    if (!Qg58Desktop.settingsWatcher) {
      addEventListener('languagechange', function () {
        Qg58Desktop.post(Qg58Desktop.settingsWatcher, Qg58Desktop.RegionalSettingsChanged);
      });
    }
    Qg58Desktop.settingsWatcher = handle;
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
});
