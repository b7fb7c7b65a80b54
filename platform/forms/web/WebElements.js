// The page's desktop (WebDesktop.js): the elements of a window (its frame, title bar, close box
// and client area) and of its controls, the buttons' captions with their access keys, the labels'
// sizes in the window's font, an alert window's description, and the default report's box.

qg58DesktopPart({
  $Qg58Desktop: {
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

    // The program names the tag of its control's element.
    makeControl: function (window, tag, name) {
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
    const frame = Qg58Desktop.frame;
    window.size = [width + 2 * frame.border, height + 2 * frame.border + frame.titleBar];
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

  qg58_control_new: function (windowHandle, tag, name) {
    return Qg58Desktop.makeControl(Qg58Desktop.item(windowHandle), UTF8ToString(tag),
                                   UTF8ToString(name));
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
  qg58_control_set_text: function (handle, text) {
    const control = Qg58Desktop.item(handle);
    const value = UTF8ToString(text);
    if (control.kind === 'input' || control.kind === 'textarea') control.element.value = value;
    else control.element.textContent = value;
    if (control.alert) Qg58Desktop.describe(control.alert);
  },
  // The caption is the program's, which it reads back; the button shows it with the access key's
  // letter underlined, as the program splits it.
  qg58_button_set_caption: function (handle, caption, before, accessKey, after) {
    const element = Qg58Desktop.item(handle).element;
    element.textContent = UTF8ToString(before);
    if (HEAPU8[accessKey]) {
      const key = document.createElement('u');
      key.textContent = UTF8ToString(accessKey);
      element.append(key);
    }
    if (HEAPU8[after]) element.append(UTF8ToString(after));
    element.dataset.caption = UTF8ToString(caption);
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

  qg58_report_show: function (owner, caption, text, dismissed) {
    Qg58Desktop.showReport(owner, UTF8ToString(caption), UTF8ToString(text), dismissed);
  },
});
