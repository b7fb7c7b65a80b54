// The tests' driver in the page: what a user does, given as the browser's own input at the places
// the user would give it, and what the page shows, read from its elements. Events a page's script
// dispatches are untrusted and have no default action (a key types nothing), so the driver asks
// the runner that started the browser (tools/browser-run) for keys, typing and mouse input, which
// the browser gives as a user's, and waits until they are handled: the browser edits the boxes,
// moves the focus and the caret, and cuts, copies and pastes through its clipboard.

var Qg58DriverLibrary = {
  $Qg58Driver__deps: ['$Qg58Desktop'],
  $Qg58Driver: {
    deliver: null,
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
    // The input the runner (tools/browser-run) is asked for, as the DevTools protocol's Input
    // domain has it: each request's steps are sent in order, and its wait woken once the
    // browser has handled them.
    send: function (steps) {
      const input = globalThis.qg58Input = globalThis.qg58Input || {requests: []};
      input.delivered = function (wait) {
        Qg58Driver.endBurst();
        Qg58Waits.wake(wait);
      };
      Qg58Driver.startBurst();
      const wait = Qg58Waits.nextWait++;
      input.requests.push({id: wait, steps: steps});
      if (input.notify) input.notify();
      return wait;
    },
    // A call's input is one burst of the user's, which a window system queues whole before the
    // program reads any of it: the page's events for the program wait until the browser has
    // handled the whole burst, so that a report the first of it brings up is modal for the rest.
    bursts: 0,
    startBurst: function () {
      if (!Qg58Driver.deliver) {
        Qg58Driver.deliver = Qg58Desktop.deliver;
        Qg58Desktop.deliver = function () {
          if (Qg58Driver.bursts === 0) Qg58Driver.deliver();
        };
      }
      ++Qg58Driver.bursts;
    },
    endBurst: function () {
      if (--Qg58Driver.bursts === 0 && Qg58Desktop.queue.length) {
        setTimeout(Qg58Desktop.deliver, 0);
      }
    },
    mouseStep: function (type, x, y, button, clickCount) {
      return {kind: 'mouse', type: type, x: x, y: y, clickCount: clickCount,
              button: button === 0 ? 'left' : button === 2 ? 'right' : 'none',
              buttons: type === 'mouseReleased' || button < 0 ? 0 : button === 0 ? 1 : 2};
    },
    // The pointer presses at the point and, after moving to the other point, releases. A press
    // moves the pointer to its point itself: a move of its own would wait for the page's next
    // frame.
    pressAndRelease: function (x, y, upX, upY, button, count) {
      const steps = [];
      for (let i = 1; i <= count; ++i) {
        steps.push(Qg58Driver.mouseStep('mousePressed', x, y, button, i));
        if (upX !== x || upY !== y) {
          steps.push(Qg58Driver.mouseStep('mouseMoved', upX, upY, button, 0));
        }
        steps.push(Qg58Driver.mouseStep('mouseReleased', upX, upY, button, i));
      }
      return Qg58Driver.send(steps);
    },

    // Keys by name as Driver.h has them, or one character as typed: the key, its place, its
    // Windows key code (which the browser's editing commands go by), the modifiers' bits (Alt 1,
    // Ctrl 2, Shift 8) and the text it types.
    named: {Return: ['Enter', 'Enter', 13, '\r'], Enter: ['Enter', 'NumpadEnter', 13, '\r'],
            Space: [' ', 'Space', 32, ' '], Tab: ['Tab', 'Tab', 9, ''],
            Escape: ['Escape', 'Escape', 27, ''], Backspace: ['Backspace', 'Backspace', 8, ''],
            Delete: ['Delete', 'Delete', 46, ''], Home: ['Home', 'Home', 36, ''],
            End: ['End', 'End', 35, ''], F4: ['F4', 'F4', 115, '']},
    punctuation: {'.': ['Period', 190], ',': ['Comma', 188], '-': ['Minus', 189],
                  '+': ['Equal', 187], ' ': ['Space', 32]},
    parse: function (name, typed) {
      // A character is typed with its key of a US keyboard, a backspace with Backspace.
      if (typed) {
        if (name === '\b') return Qg58Driver.parse('Backspace', false);
        const letter = name.toUpperCase();
        const shifted = name !== name.toLowerCase() || name === '+';
        const at = Qg58Driver.punctuation[name] ||
                   (/^[a-z]$/i.test(name) ? ['Key' + letter, letter.charCodeAt(0)]
                    : /^[0-9]$/.test(name) ? ['Digit' + name, name.charCodeAt(0)] : ['', 0]);
        return {key: name, code: at[0], keyCode: at[1], modifiers: shifted ? 8 : 0, text: name};
      }
      const parts = name.split('+');
      const last = parts.pop();
      const modifiers = (parts.indexOf('Alt') >= 0 ? 1 : 0) | (parts.indexOf('Ctrl') >= 0 ? 2 : 0) |
                        (parts.indexOf('Shift') >= 0 ? 8 : 0);
      let press;
      if (Qg58Driver.named[last]) {
        const key = Qg58Driver.named[last];
        press = {key: key[0], code: key[1], keyCode: key[2], text: key[3]};
      } else if (last.length === 1 && /[a-z]/i.test(last)) {
        press = {key: modifiers & 8 ? last.toUpperCase() : last.toLowerCase(),
                 code: 'Key' + last.toUpperCase(), keyCode: last.toUpperCase().charCodeAt(0),
                 text: modifiers & 8 ? last.toUpperCase() : last.toLowerCase()};
      } else if (last.length === 1 && last >= '0' && last <= '9') {
        press = {key: last, code: 'Digit' + last, keyCode: last.charCodeAt(0), text: last};
      } else {
        throw new Error('driver: no key "' + name + '"');
      }
      press.modifiers = modifiers;
      // With Ctrl or Alt a key types nothing: it is a command.
      if (modifiers & 3) press.text = '';
      return press;
    },
    // A key's press and release; a key that types sends its text with the press.
    keySteps: function (press) {
      const step = {kind: 'key', key: press.key, code: press.code,
                    windowsVirtualKeyCode: press.keyCode, modifiers: press.modifiers};
      const down = Object.assign({}, step, press.text ? {type: 'keyDown', text: press.text,
                                                         unmodifiedText: press.text}
                                                      : {type: 'rawKeyDown'});
      return [down, Object.assign({}, step, {type: 'keyUp'})];
    },
    // A key to a control goes where the focus is: the control takes it first, if it can.
    focusFor: function (control) {
      if (!control) return;
      const element = Qg58Driver.control(control);
      if (element !== document.activeElement && Qg58Driver.focusable(element)) {
        element.focus({preventScroll: true});
      }
    },
    focusable: function (element) {
      if (element.disabled || element.closest('[inert]')) return false;
      return element.hasAttribute('tabindex') ||
             ['BUTTON', 'INPUT', 'TEXTAREA'].indexOf(element.tagName) >= 0;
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

  // Each of the input's calls gives back the wait that ends once the browser has handled it, or
  // 0 where the input reaches nothing.
  qg58_driver_click__deps: ['$Qg58Driver'],
  qg58_driver_click: function (control, x, y, button, count) {
    const element = Qg58Driver.control(control);
    // The click is meant for the control: in a disabled window it reaches nothing, whatever
    // stands over the control on the page, as a click sent to a disabled window does elsewhere.
    if (element.closest('[inert]')) return 0;
    const at = Qg58Driver.point(element, x, y);
    Qg58Driver.uncover(element, at[0], at[1]);
    return Qg58Driver.pressAndRelease(at[0], at[1], at[0], at[1], button, count);
  },
  qg58_driver_press_release_outside__deps: ['$Qg58Driver'],
  qg58_driver_press_release_outside: function (control) {
    const element = Qg58Driver.control(control);
    const r = element.getBoundingClientRect();
    Qg58Driver.uncover(element, r.left + 5, r.top + 5);
    return Qg58Driver.pressAndRelease(r.left + 5, r.top + 5, r.right + 20, r.top + 5, 0, 1);
  },
  qg58_driver_close_box__deps: ['$Qg58Driver'],
  qg58_driver_close_box: function (window) {
    const close = Qg58Driver.window(window).querySelector('.qg58-close');
    const at = Qg58Driver.point(close, -1, -1);
    Qg58Driver.uncover(close, at[0], at[1]);
    return Qg58Driver.pressAndRelease(at[0], at[1], at[0], at[1], 0, 1);
  },
  // A press on the window's title bar, moved by (dx, dy) before the release: the window comes to
  // the front, active, and is dragged along.
  qg58_driver_drag_title__deps: ['$Qg58Driver'],
  qg58_driver_drag_title: function (window, dx, dy) {
    const caption = Qg58Driver.window(window).querySelector('.qg58-caption');
    const at = Qg58Driver.point(caption, -1, -1);
    Qg58Driver.uncover(caption, at[0], at[1]);
    return Qg58Driver.pressAndRelease(at[0], at[1], at[0] + dx, at[1] + dy, 0, 1);
  },
  // A key to the control, to the window (where the focus is in it, else to the window itself; a
  // disabled window takes none), or to whatever has the focus.
  qg58_driver_key__deps: ['$Qg58Driver'],
  qg58_driver_key: function (control, window, name) {
    const press = Qg58Driver.parse(UTF8ToString(name), false);
    if (window) {
      const frame = Qg58Driver.window(window);
      if (frame.closest('[inert]')) return 0;
      if (!frame.contains(document.activeElement)) frame.focus({preventScroll: true});
    }
    Qg58Driver.focusFor(control);
    return Qg58Driver.send(Qg58Driver.keySteps(press));
  },
  qg58_driver_type__deps: ['$Qg58Driver'],
  qg58_driver_type: function (control, text) {
    Qg58Driver.focusFor(control);
    const steps = [];
    for (const character of UTF8ToString(text)) {
      steps.push.apply(steps, Qg58Driver.keySteps(Qg58Driver.parse(character, true)));
    }
    return Qg58Driver.send(steps);
  },
  // The system's clipboard, as another program fills it: the runner lets the page write it.
  qg58_driver_set_clipboard__deps: ['$Qg58Driver'],
  qg58_driver_set_clipboard: function (text) {
    const wait = Qg58Waits.nextWait++;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function (error) {
      err('the tests\' driver could not fill the clipboard: ' + error);
    }).finally(function () { Qg58Waits.wake(wait); });
    return wait;
  },
  // Text committed at the cursor as a whole, as an input method gives it.
  qg58_driver_insert__deps: ['$Qg58Driver'],
  qg58_driver_insert: function (control, text) {
    Qg58Driver.focusFor(control);
    return Qg58Driver.send([{kind: 'text', text: UTF8ToString(text)}]);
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
