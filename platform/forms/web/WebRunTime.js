// The program's run time in the page, before emscripten's own code: its command line and
// environment from the page's address, its output kept for whoever reads the page, and its end
// told on the page.
//
// The browser's event loop is the program's: main makes the windows and returns, and the program
// goes on with the page's events (WebDesktop.js), each a call of its own that runs to its end,
// until its loop has ended and no box is up. It then ends with main's exit code.

var qg58Query = typeof location == 'object' ? new URLSearchParams(location.search) : null;
Module['arguments'] = qg58Query ? qg58Query.getAll('arg') : [];
Module['noInitialRun'] = true;
// The program's name is its script's, or the page's where the script is inside the page.
Module['thisProgram'] = (function () {
  if (typeof document != 'object') return 'qg58';
  const script = document.currentScript && document.currentScript.src;
  const path = script || location.pathname;
  return decodeURIComponent(path.slice(path.lastIndexOf('/') + 1)) || 'qg58.html';
})();
// A program that reads no environment has none linked in.
Module['preRun'] = [function () {
  if (!qg58Query || typeof ENV == 'undefined') return;
  for (const setting of qg58Query.getAll('env')) {
    const equals = setting.indexOf('=');
    if (equals > 0) ENV[setting.slice(0, equals)] = setting.slice(equals + 1);
  }
}];

globalThis.qg58Output = globalThis.qg58Output || [];
Module['print'] = function (text) {
  globalThis.qg58Output.push({stream: 1, text: text});
  console.log(text);
};
Module['printErr'] = function (text) {
  globalThis.qg58Output.push({stream: 2, text: text});
  console.error(text);
};

var Qg58RunTime = {
  // What keeps the program going after main has returned (its event loop, a box), and main's exit
  // code once it has returned.
  holds: 0,
  exitCode: null,
  over: false,

  hold: function () { ++Qg58RunTime.holds; },
  release: function () {
    if (--Qg58RunTime.holds === 0 && Qg58RunTime.exitCode !== null) {
      Qg58RunTime.ended(Qg58RunTime.exitCode);
    }
  },
  returned: function (code) {
    Qg58RunTime.exitCode = code;
    if (Qg58RunTime.holds === 0) Qg58RunTime.ended(code);
  },

  // The line on the page where the windows were, a status that assistive technology tells as
  // it is filled: the page's own (its template has it), or made as the program starts in a page
  // without one; empty until then.
  statusLine: function () {
    if (typeof document != 'object' || !document.body) return null;
    let line = document.getElementById('qg58-status');
    if (!line) {
      line = document.createElement('p');
      line.id = 'qg58-status';
      line.className = 'qg58-ended';
      line.setAttribute('role', 'status');
      document.body.appendChild(line);
    }
    return line;
  },
  say: function (text) {
    const line = Qg58RunTime.statusLine();
    if (line) line.textContent = text;
  },
  // The module throws C++ exceptions as WebAssembly exceptions: an engine without them cannot
  // compile it. A function with a try block that catches everything tells.
  supported: function () {
    return typeof WebAssembly == 'object' && WebAssembly.validate(new Uint8Array([
      0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0, 10, 8, 1, 6, 0,
      0x06, 0x40, 0x19, 0x0b, 0x0b]));
  },
  unsupported: function () {
    const text = 'qg58 needs a browser that runs WebAssembly with exception handling ' +
        '(Chrome or Edge 95, Firefox 100, Safari 15.2 or later).';
    Module['printErr'](text);
    Qg58RunTime.say(text);
    Qg58RunTime.ended('crash');
  },
  ended: function (code) {
    if (Qg58RunTime.over) return;
    Qg58RunTime.over = true;
    if (typeof document == 'object') {
      if (code !== 'crash') {
        Qg58RunTime.say(code === 0 ? 'qg58 has ended.'
                                   : 'qg58 has ended with exit code ' + code + '.');
      }
      document.documentElement.dataset.qg58Exit = String(code);
    }
    if (Module['onProgramEnd']) Module['onProgramEnd'](code);
  },
  crashed: function (error) {
    if (error instanceof ExitStatus) {
      Qg58RunTime.ended(error.status);
      return;
    }
    Module['printErr'](String(error && error.stack ? error.stack : error));
    Qg58RunTime.say('qg58 has stopped: ' + String(error && error.message ? error.message : error));
    Qg58RunTime.ended('crash');
  },
  // A call from the page into the program. Its result is a promise where a test's driver lets
  // the call wait (platform/forms/web/driver/WebWaits.js).
  enter: function (entry, args) {
    if (Qg58RunTime.over) return;
    let result;
    try {
      result = entry.apply(null, args);
    } catch (error) {
      Qg58RunTime.crashed(error);
      return;
    }
    if (result instanceof Promise) result.catch(Qg58RunTime.crashed);
  },

  // argv in linear memory, below the stack main starts on.
  startMain: function () {
    Qg58RunTime.statusLine();
    const args = [thisProgram].concat(Module['arguments']);
    const argv = stackAlloc(4 * (args.length + 1));
    args.forEach(function (arg, i) {
      const size = lengthBytesUTF8(arg) + 1;
      const text = stackAlloc(size);
      stringToUTF8(arg, text, size);
      HEAP32[(argv >> 2) + i] = text;
    });
    HEAP32[(argv >> 2) + args.length] = 0;
    let result;
    try {
      result = Module['_main'](args.length, argv);
    } catch (error) {
      Qg58RunTime.crashed(error);
      return;
    }
    if (result instanceof Promise) result.then(Qg58RunTime.returned, Qg58RunTime.crashed);
    else Qg58RunTime.returned(result);
    // The windows main made are on the page now, or the program has ended: the page may go on
    // with what it put off until then.
    if (Module['onStarted']) Module['onStarted']();
  },
};

// The module compiles while it arrives where the server gives it the type application/wasm; a
// server that gives it another (a plain static server's application/octet-stream) has it
// compiled from its bytes once they are there, from the same fetch.
Qg58RunTime.compileFetched = function (fetched) {
  return fetched.then(function (response) {
    const type = (response.headers.get('Content-Type') || '').trim().toLowerCase();
    return type === 'application/wasm' ? WebAssembly.compileStreaming(response)
                                        : response.arrayBuffer().then(WebAssembly.compile);
  });
};
Module['instantiateWasm'] = function (imports, receiveInstance) {
  if (!Qg58RunTime.supported()) {
    Qg58RunTime.unsupported();
    return {};
  }
  if (Module['adaptImports']) Module['adaptImports'](imports);
  // The page may have started compiling the module before this script came; from a server the
  // module compiles while it arrives; inside the page's own file it is there.
  const streamed = typeof WebAssembly.compileStreaming == 'function' &&
                   !isDataURI(wasmBinaryFile) && !isFileURI(wasmBinaryFile);
  const compiled = Module['compiledModule'] ||
      (streamed && Qg58RunTime.compileFetched(fetch(wasmBinaryFile, {credentials: 'same-origin'})));
  const instantiated = compiled ? compiled.then(function (module) {
    return WebAssembly.instantiate(module, imports).then(function (instance) {
      return {instance: instance, module: module};
    });
  }) : getBinaryPromise().then(function (binary) {
    return WebAssembly.instantiate(binary, imports);
  });
  instantiated
      .then(function (result) {
        const exports = Module['adaptExports'] ? Module['adaptExports'](result.instance.exports)
                                               : result.instance.exports;
        receiveInstance({exports: exports}, result.module);
      })
      .catch(Qg58RunTime.crashed);
  return {};
};
Module['onRuntimeInitialized'] = function () { Qg58RunTime.startMain(); };
