// The page's desktop (WebDesktop.js): the keys of a window system (Tab, F6, the access keys) and
// where the focus goes in a window.

qg58DesktopPart({
  $Qg58Desktop: {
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
        const button = Qg58Desktop.accessKeyTarget(window, event);
        if (button) {
          event.preventDefault();
          Qg58Desktop.post(button, Qg58Desktop.Click);
        }
      }
    },
    // The key's name: its value, or where the browser gives none, the key at its place as a US
    // keyboard has it, the letter of a letter's place ("KeyD" is "d") and the place's name for a
    // key that types nothing ("Tab", "F6"). WebKitGTK gives Shift+Tab as "Unidentified", since
    // GTK takes it for a key of its own (ISO_Left_Tab).
    keyName: function (event) {
      if (event.key !== 'Unidentified') return event.key;
      return /^Key[A-Z]$/.test(event.code) ? event.code.slice(3).toLowerCase() : event.code;
    },
    // The button that Alt and the key reach, as the program names it from the character the
    // key types in the keyboard's layout and the letter at the key's place on a US keyboard; 0
    // for none, and once the program has ended.
    accessKeyTarget: function (window, event) {
      if (Qg58RunTime.over) return 0;
      const typed = /^.$/u.test(event.key) ? event.key.codePointAt(0) : 0;
      const place = /^Key[A-Z]$/.test(event.code) ? event.code.toLowerCase().codePointAt(3) : 0;
      return Module['_qg58_access_key_target'](window.handle, typed, place);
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
  qg58_control_focused: function (handle) {
    return Qg58Desktop.item(handle).element === document.activeElement ? 1 : 0;
  },
});
