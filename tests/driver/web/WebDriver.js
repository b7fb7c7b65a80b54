// The tests' driver in the page: what a user does, given as the page's own events at the places
// the user would give them, and what the page shows, read from its elements. Events dispatched
// from the page's script are untrusted: the browser takes no default action for them (a press
// focuses nothing, a key types nothing), so the driver does what the browser would, through the
// editing commands a real key runs. Only real input (WebDriver's actions, the end-to-end tests)
// reaches the page as trusted events.

var Qg58DriverLibrary = {
  $Qg58Driver__deps: ['$Qg58Desktop'],
  $Qg58Driver: {
    clipboard: '',
    escaped: [],
    watching: false,
    watches: {},
    nextWatch: 1,

    control: function (handle) {
      return document.querySelector('[data-control="' + handle + '"]');
    },
    window: function (handle) {
      return document.querySelector('.qg58-window[data-window="' + handle + '"]');
    },
    point: function (element, x, y) {
      const r = element.getBoundingClientRect();
      return [r.left + (x < 0 ? Math.floor(r.width / 2) : x),
              r.top + (y < 0 ? Math.floor(r.height / 2) : y)];
    },

    // The user sees the window where the click goes: another window of the page over the point
    // goes behind it first. A disabled window stays where it is, so that the click meets what is
    // over it.
    uncover: function (element, x, y) {
      const frame = element.closest('.qg58-window');
      if (!frame || frame.classList.contains('qg58-disabled')) return;
      if (frame.contains(Qg58Driver.hit(x, y))) return;
      let front = 0;
      for (const other of document.querySelectorAll('.qg58-window')) {
        front = Math.max(front, Number(other.style.zIndex) || 0);
      }
      frame.style.zIndex = String(front + 1);
    },

    // What a press at the point meets: an inert element (a disabled window's) takes no input,
    // the pointer meets what is under it.
    hit: function (x, y) {
      return document.elementsFromPoint(x, y).find(function (element) {
        return !element.closest('[inert]');
      }) || document.body;
    },
    mouse: function (type, target, x, y, button, detail) {
      const pressed = type === 'mousedown' ? (button === 0 ? 1 : 2) : 0;
      return target.dispatchEvent(new MouseEvent(type, {
        bubbles: true, cancelable: true, composed: true, view: window, clientX: x, clientY: y,
        button: button, buttons: pressed, detail: detail}));
    },
    // The pointer event the browser fires before each mouse event, of the mouse: false where the
    // page cancels it, and then the browser fires no mouse event for a press.
    pointer: function (type, target, x, y, button) {
      const pressed = type === 'pointerup' ? 0 : type === 'pointerdown' ? 1 : button;
      return target.dispatchEvent(new PointerEvent(type, {
        bubbles: true, cancelable: true, composed: true, view: window, clientX: x, clientY: y,
        button: type === 'pointermove' ? -1 : button, buttons: pressed, pointerId: 1,
        pointerType: 'mouse', isPrimary: true}));
    },
    focusable: function (element) {
      if (element.disabled || element.closest('[inert]')) return false;
      return element.hasAttribute('tabindex') ||
             ['BUTTON', 'INPUT', 'TEXTAREA'].indexOf(element.tagName) >= 0;
    },
    // A press focuses the nearest element under it that takes the focus, as the browser does.
    focusUnder: function (target) {
      for (let at = target; at && at !== document.body; at = at.parentElement) {
        if (Qg58Driver.focusable(at)) {
          at.focus({preventScroll: true});
          return;
        }
      }
      if (document.activeElement) document.activeElement.blur();
    },
    // A press at the point and its release at another, to whatever is under each; a click when
    // both meet the same element with the left button.
    pressAndRelease: function (x, y, upX, upY, button, detail) {
      const down = Qg58Driver.hit(x, y);
      if (Qg58Driver.mouse('mousedown', down, x, y, button, detail)) Qg58Driver.focusUnder(down);
      const up = Qg58Driver.hit(upX, upY);
      Qg58Driver.mouse('mouseup', up, upX, upY, button, detail);
      if (button === 0 && up === down && !up.disabled) {
        Qg58Driver.mouse('click', up, upX, upY, button, detail);
      } else if (button === 2) {
        Qg58Driver.mouse('contextmenu', up, upX, upY, button, detail);
      }
    },

    editable: function (element) {
      return (element.tagName === 'INPUT' || element.tagName === 'TEXTAREA') &&
             !element.disabled && !element.readOnly && element === document.activeElement;
    },
    selected: function (element) {
      return element.value.slice(element.selectionStart, element.selectionEnd);
    },
    // Keys by name as Driver.h has them, or one character as typed.
    parse: function (name, typed) {
      if (typed) {
        return {key: name, code: '', altKey: false, ctrlKey: false,
                shiftKey: name !== name.toLowerCase()};
      }
      const parts = name.split('+');
      const last = parts.pop();
      const press = {altKey: parts.indexOf('Alt') >= 0, ctrlKey: parts.indexOf('Ctrl') >= 0,
                     shiftKey: parts.indexOf('Shift') >= 0};
      const named = {Return: ['Enter', 'Enter'], Enter: ['Enter', 'NumpadEnter'],
                     Space: [' ', 'Space'], Tab: ['Tab', 'Tab'], Escape: ['Escape', 'Escape'],
                     Backspace: ['Backspace', 'Backspace'], Delete: ['Delete', 'Delete'],
                     Home: ['Home', 'Home'], End: ['End', 'End'], F4: ['F4', 'F4']};
      if (named[last]) {
        press.key = named[last][0];
        press.code = named[last][1];
      } else if (last.length === 1 && last.toLowerCase() !== last.toUpperCase()) {
        press.key = press.shiftKey ? last.toUpperCase() : last.toLowerCase();
        press.code = 'Key' + last.toUpperCase();
      } else if (last.length === 1 && last >= '0' && last <= '9') {
        press.key = last;
        press.code = 'Digit' + last;
      } else {
        throw new Error('driver: no key "' + name + '"');
      }
      return press;
    },
    // What the browser does for a key nobody took: the editing command of the key in an entry
    // box that has the focus, a click for Enter or Space on a button.
    keyAction: function (target, press) {
      const key = press.key;
      if (target.tagName === 'BUTTON' && !target.disabled && !press.altKey && !press.ctrlKey &&
          (key === 'Enter' || key === ' ')) {
        target.click();
        return;
      }
      if (!Qg58Driver.editable(target) || press.altKey) return;
      if (press.ctrlKey) {
        if (key === 'a') document.execCommand('selectAll');
        if (key === 'c' || key === 'x') Qg58Driver.clipboard = Qg58Driver.selected(target);
        if (key === 'x') document.execCommand('delete');
        if (key === 'v') document.execCommand('insertText', false, Qg58Driver.clipboard);
        if (key === 'z') document.execCommand('undo');
        return;
      }
      const length = target.value.length;
      if (key === 'Backspace') document.execCommand('delete');
      else if (key === 'Delete') document.execCommand('forwardDelete');
      else if (key === 'Home' && press.shiftKey) target.setSelectionRange(0, target.selectionEnd, 'backward');
      else if (key === 'Home') target.setSelectionRange(0, 0);
      else if (key === 'End' && press.shiftKey) target.setSelectionRange(target.selectionStart, length);
      else if (key === 'End') target.setSelectionRange(length, length);
      else if (key.length === 1) document.execCommand('insertText', false, key);
    },
    key: function (target, name, typed) {
      const press = Qg58Driver.parse(name, typed);
      const init = {key: press.key, code: press.code, altKey: press.altKey,
                    ctrlKey: press.ctrlKey, shiftKey: press.shiftKey, bubbles: true,
                    cancelable: true, composed: true, view: window};
      if (target.dispatchEvent(new KeyboardEvent('keydown', init))) {
        Qg58Driver.keyAction(target, press);
      }
      target.dispatchEvent(new KeyboardEvent('keyup', init));
    },
    // A key to a control goes where the focus is: the control takes it first, if it can.
    keyTarget: function (control) {
      if (!control) return document.activeElement || document.body;
      const element = Qg58Driver.control(control);
      if (element !== document.activeElement && Qg58Driver.focusable(element)) {
        element.focus({preventScroll: true});
      }
      return element;
    },

    textOf: function (element) {
      return element.tagName === 'INPUT' || element.tagName === 'TEXTAREA' ? element.value
                                                                           : element.textContent;
    },
    copy: function (text, buffer, size) {
      const length = lengthBytesUTF8(text);
      if (length < size) stringToUTF8(text, buffer, size);
      return length;
    },
    colourOf: function (css) {
      const parts = css.match(/[0-9.]+/g) || [];
      return (Number(parts[0]) | 0) | (Number(parts[1]) | 0) << 8 | (Number(parts[2]) | 0) << 16;
    },
    // The colour that shows behind an element: the first background that is not transparent.
    backgroundOf: function (element) {
      for (let at = element; at; at = at.parentElement) {
        const style = getComputedStyle(at);
        if (style.backgroundColor && style.backgroundColor !== 'rgba(0, 0, 0, 0)' &&
            style.backgroundColor !== 'transparent') {
          return Qg58Driver.colourOf(style.backgroundColor);
        }
      }
      return 0xFFFFFF;
    },
  },

  qg58_driver_click__deps: ['$Qg58Driver'],
  qg58_driver_click: function (control, x, y, button, count) {
    const element = Qg58Driver.control(control);
    // The click is meant for the control: in a disabled window it reaches nothing, whatever
    // stands over the control on the page, as a click sent to a disabled window does elsewhere.
    if (element.closest('[inert]')) return;
    const at = Qg58Driver.point(element, x, y);
    Qg58Driver.uncover(element, at[0], at[1]);
    for (let i = 1; i <= count; ++i) {
      Qg58Driver.pressAndRelease(at[0], at[1], at[0], at[1], button, i);
    }
  },
  qg58_driver_press_release_outside__deps: ['$Qg58Driver'],
  qg58_driver_press_release_outside: function (control) {
    const element = Qg58Driver.control(control);
    const r = element.getBoundingClientRect();
    Qg58Driver.uncover(element, r.left + 5, r.top + 5);
    Qg58Driver.pressAndRelease(r.left + 5, r.top + 5, r.right + 20, r.top + 5, 0, 1);
  },
  qg58_driver_close_box__deps: ['$Qg58Driver'],
  qg58_driver_close_box: function (window) {
    const close = Qg58Driver.window(window).querySelector('.qg58-close');
    const at = Qg58Driver.point(close, -1, -1);
    Qg58Driver.uncover(close, at[0], at[1]);
    Qg58Driver.pressAndRelease(at[0], at[1], at[0], at[1], 0, 1);
  },
  // A press on the window's title bar, moved by (dx, dy) before the release: the window comes to
  // the front, active, and is dragged along.
  qg58_driver_drag_title__deps: ['$Qg58Driver'],
  qg58_driver_drag_title: function (window, dx, dy) {
    const caption = Qg58Driver.window(window).querySelector('.qg58-caption');
    const at = Qg58Driver.point(caption, -1, -1);
    const to = [at[0] + dx, at[1] + dy];
    const mouse = Qg58Driver.pointer('pointerdown', caption, at[0], at[1], 0);
    if (mouse && Qg58Driver.mouse('mousedown', caption, at[0], at[1], 0, 1)) {
      Qg58Driver.focusUnder(caption);
    }
    if (dx || dy) {
      const over = Qg58Driver.hit(to[0], to[1]);
      Qg58Driver.pointer('pointermove', over, to[0], to[1], 1);
      if (mouse) Qg58Driver.mouse('mousemove', over, to[0], to[1], 0, 0);
    }
    Qg58Driver.pointer('pointerup', caption, to[0], to[1], 0);
    if (mouse) Qg58Driver.mouse('mouseup', caption, to[0], to[1], 0, 1);
  },
  qg58_driver_key__deps: ['$Qg58Driver'],
  qg58_driver_key: function (control, window, name) {
    const target = window ? Qg58Driver.window(window) : Qg58Driver.keyTarget(control);
    Qg58Driver.key(target, UTF8ToString(name), false);
  },
  qg58_driver_type__deps: ['$Qg58Driver'],
  qg58_driver_type: function (control, text) {
    const target = Qg58Driver.keyTarget(control);
    for (const character of UTF8ToString(text)) Qg58Driver.key(target, character, true);
  },
  qg58_driver_set_clipboard__deps: ['$Qg58Driver'],
  qg58_driver_set_clipboard: function (text) { Qg58Driver.clipboard = UTF8ToString(text); },
  // Text committed at the cursor as a whole, as an input method or a drop gives it.
  qg58_driver_insert__deps: ['$Qg58Driver'],
  qg58_driver_insert: function (control, text) {
    const target = Qg58Driver.keyTarget(control);
    if (Qg58Driver.editable(target)) document.execCommand('insertText', false, UTF8ToString(text));
  },
  qg58_driver_focus__deps: ['$Qg58Driver'],
  qg58_driver_focus: function (control) {
    const element = Qg58Driver.control(control);
    if (Qg58Driver.focusable(element)) element.focus({preventScroll: true});
  },
  qg58_driver_has_focus_itself__deps: ['$Qg58Driver'],
  // The window itself has the focus: it or its frame (the close box, which takes the window's
  // own focus where its controls take none), none of its controls.
  qg58_driver_has_focus_itself: function (window) {
    const focused = document.activeElement;
    return Qg58Driver.window(window).contains(focused) && !focused.closest('[data-control]')
        ? 1 : 0;
  },

  // The control's pixels as the page shows them: a picture's from its canvas, each pixel the
  // canvas's device pixel under its centre, and what shows behind the canvas where the control is
  // larger. Other controls are drawn by the browser, whose pixels a page cannot read: they are
  // the background they show.
  qg58_driver_pixels__deps: ['$Qg58Driver'],
  qg58_driver_pixels: function (control, pixels, width, height) {
    const element = Qg58Driver.control(control);
    const behind = Qg58Driver.backgroundOf(element.parentElement);
    const out = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    out.fill(element.tagName === 'CANVAS' ? behind : Qg58Driver.backgroundOf(element));
    if (element.tagName !== 'CANVAS' || element.width === 0 || element.height === 0) return;
    const shown = element.getBoundingClientRect();
    const data = element.getContext('2d').getImageData(0, 0, element.width, element.height).data;
    const across = Math.min(width, Math.round(shown.width));
    const down = Math.min(height, Math.round(shown.height));
    for (let y = 0; y < down; ++y) {
      const row = Math.floor((y + 0.5) * element.height / shown.height);
      for (let x = 0; x < across; ++x) {
        const at = 4 * (row * element.width + Math.floor((x + 0.5) * element.width / shown.width));
        out[y * width + x] = data[at] | data[at + 1] << 8 | data[at + 2] << 16;
      }
    }
  },

  // The report box: its caption, text (0, 1), whether it shows the stop icon, its buttons,
  // whether every other shown window is disabled meanwhile; OK pressed.
  qg58_driver_report_text__deps: ['$Qg58Driver'],
  qg58_driver_report_text: function (box, field, buffer, size) {
    const element = Qg58Driver.window(box);
    const text = !element ? ''
        : field === 0 ? element.dataset.caption || ''
        : (element.querySelector('.qg58-report-text') || {textContent: ''}).textContent;
    return Qg58Driver.copy(text, buffer, size);
  },
  qg58_driver_report_stop_icon__deps: ['$Qg58Driver'],
  qg58_driver_report_stop_icon: function (box) {
    const element = Qg58Driver.window(box);
    return element && element.querySelector('.qg58-report-icon') ? 1 : 0;
  },
  qg58_driver_report_buttons__deps: ['$Qg58Driver'],
  qg58_driver_report_buttons: function (box) {
    const element = Qg58Driver.window(box);
    return element ? element.querySelectorAll('.qg58-client button').length : 0;
  },
  qg58_driver_report_modal__deps: ['$Qg58Driver'],
  qg58_driver_report_modal: function (box) {
    const element = Qg58Driver.window(box);
    return Array.from(document.querySelectorAll('.qg58-window')).every(function (other) {
      return other === element || other.hidden || other.classList.contains('qg58-disabled');
    }) ? 1 : 0;
  },
  // The driver's waits, WebWaits.js.
  qg58_wait_new: function () { return Qg58Waits.nextWait++; },
  qg58_suspend: function (wait) { return Qg58Waits.suspend(wait); },
  qg58_wake: function (wait) { Qg58Waits.wake(wait); },
  qg58_wake_after: function (wait, milliseconds) {
    setTimeout(function () { Qg58Waits.wake(wait); }, milliseconds);
  },

  qg58_driver_report_ok__deps: ['$Qg58Driver'],
  qg58_driver_report_ok: function (box) {
    const element = Qg58Driver.window(box);
    const ok = element && element.querySelector('.qg58-client button');
    if (ok) ok.click();
  },

  // Errors that reached the page: uncaught ones, rejected promises nobody took, and the run
  // time's crashes.
  qg58_driver_watch_errors__deps: ['$Qg58Driver'],
  qg58_driver_watch_errors: function () {
    if (Qg58Driver.watching) return;
    Qg58Driver.watching = true;
    window.addEventListener('error', function (event) {
      Qg58Driver.escaped.push(String(event.message));
    });
    window.addEventListener('unhandledrejection', function (event) {
      Qg58Driver.escaped.push(String(event.reason && event.reason.stack || event.reason));
    });
    const crashed = Qg58RunTime.crashed;
    Qg58RunTime.crashed = function (error) {
      if (!(error instanceof ExitStatus)) Qg58Driver.escaped.push(String(error));
      crashed(error);
    };
  },
  qg58_driver_errors__deps: ['$Qg58Driver'],
  qg58_driver_errors: function () { return Qg58Driver.escaped.length; },
  qg58_driver_error__deps: ['$Qg58Driver'],
  qg58_driver_error: function (index, buffer, size) {
    return Qg58Driver.copy(Qg58Driver.escaped[index], buffer, size);
  },

  // Paints of a control: each frame of the page's in which the control shows and differs from
  // the frame before (its text, its elements, its picture), or shows for the first time; the
  // text it shows then is kept and the watcher's handle told.
  qg58_driver_watch_paints__deps: ['$Qg58Driver'],
  qg58_driver_watch_paints: function (control, handle) {
    const element = Qg58Driver.control(control);
    const id = Qg58Driver.nextWatch++;
    const watch = {texts: [], changed: true, shown: false, text: null, element: element};
    Qg58Driver.watches[id] = watch;
    watch.observer = new MutationObserver(function () { watch.changed = true; });
    watch.observer.observe(element, {attributes: true, childList: true, characterData: true,
                                     subtree: true});
    if (element.tagName === 'CANVAS') {
      const context = element.getContext('2d');
      const put = context.putImageData;
      context.putImageData = function () {
        watch.changed = true;
        return put.apply(context, arguments);
      };
    }
    const frame = function () {
      if (!Qg58Driver.watches[id]) return;
      const shown = element.isConnected && element.getClientRects().length > 0;
      const text = element.tagName === 'CANVAS' ? '' : Qg58Driver.textOf(element);
      if (shown && (watch.changed || !watch.shown || text !== watch.text)) {
        watch.texts.push(text);
        Qg58Desktop.post(handle, Qg58Desktop.Click, id);
      }
      watch.shown = shown;
      watch.changed = false;
      watch.text = text;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    return id;
  },
  qg58_driver_painted_text__deps: ['$Qg58Driver'],
  qg58_driver_painted_text: function (id, buffer, size) {
    const watch = Qg58Driver.watches[id];
    return Qg58Driver.copy(watch && watch.texts.length ? watch.texts[0] : '', buffer, size);
  },
  qg58_driver_painted_next__deps: ['$Qg58Driver'],
  qg58_driver_painted_next: function (id) {
    const watch = Qg58Driver.watches[id];
    if (watch) watch.texts.shift();
  },
  // A window's shows (1), hides (2) and moves (3), told to the handle.
  qg58_driver_watch_window__deps: ['$Qg58Driver'],
  qg58_driver_watch_window: function (window, handle) {
    const element = Qg58Driver.window(window);
    const id = Qg58Driver.nextWatch++;
    const watch = {hidden: element.hidden, left: element.style.left, top: element.style.top};
    Qg58Driver.watches[id] = watch;
    watch.observer = new MutationObserver(function () {
      if (element.hidden !== watch.hidden) {
        watch.hidden = element.hidden;
        Qg58Desktop.post(handle, Qg58Desktop.Click, watch.hidden ? 2 : 1);
      }
      if (element.style.left !== watch.left || element.style.top !== watch.top) {
        watch.left = element.style.left;
        watch.top = element.style.top;
        Qg58Desktop.post(handle, Qg58Desktop.Click, 3);
      }
    });
    watch.observer.observe(element, {attributes: true, attributeFilter: ['hidden', 'style']});
    return id;
  },
  // A control's element, kept to tell whether it has left the page.
  qg58_driver_watch_element__deps: ['$Qg58Driver'],
  qg58_driver_watch_element: function (control) {
    const id = Qg58Driver.nextWatch++;
    Qg58Driver.watches[id] = {element: Qg58Driver.control(control)};
    return id;
  },
  qg58_driver_element_gone__deps: ['$Qg58Driver'],
  qg58_driver_element_gone: function (id) {
    const watch = Qg58Driver.watches[id];
    return !watch.element || !watch.element.isConnected ? 1 : 0;
  },
  qg58_driver_unwatch__deps: ['$Qg58Driver'],
  qg58_driver_unwatch: function (id) {
    const watch = Qg58Driver.watches[id];
    if (watch && watch.observer) watch.observer.disconnect();
    delete Qg58Driver.watches[id];
  },

  // The text as laid out in the control's font, and the font's average character width.
  qg58_driver_extent__deps: ['$Qg58Driver'],
  qg58_driver_extent: function (control, window, text, extent) {
    const font = control ? getComputedStyle(Qg58Driver.control(control)).font
                         : Qg58Driver.window(window).querySelector('.qg58-client').style.font;
    const measure = document.createElement('span');
    measure.style.cssText = 'position: absolute; visibility: hidden; white-space: pre; ' +
                            'line-height: normal; left: 0; top: 0; padding: 0; border: 0';
    measure.style.font = font;
    measure.style.lineHeight = 'normal';
    measure.textContent = UTF8ToString(text);
    document.body.appendChild(measure);
    const letters = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ';
    const context = document.createElement('canvas').getContext('2d');
    context.font = font;
    HEAP32[extent >> 2] = measure.offsetWidth;
    HEAP32[(extent >> 2) + 1] = measure.offsetHeight;
    HEAP32[(extent >> 2) + 2] = Math.round(context.measureText(letters).width / letters.length);
    measure.remove();
  },
};

mergeInto(LibraryManager.library, Qg58DriverLibrary);
