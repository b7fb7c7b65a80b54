// The program's run time in the page, before emscripten's own code: its command line and
// environment from the page's address, its output kept for whoever reads the page, its end told
// on the page, and the one thing the browser's event loop lacks for a program written for a loop
// of its own: waiting without returning to the browser.
//
// A wait suspends the WebAssembly stack that waits (JavaScript Promise Integration) and lets the
// browser go on; every call from the page into the program runs on a stack of its own, which may
// wait in turn. Such stacks share one stack pointer in linear memory, the newest deepest, so only
// the newest waiting one may go on: a wait that ends while a newer one still waits goes on when
// that one has gone on and ended or waits again.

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
  waits: [],
  nextWait: 1,
  settling: false,

  // Ends the wait once it is the newest; before, it only is ready.
  wake: function (id) {
    const wait = Qg58RunTime.waits.find(function (w) { return w.id === id; });
    if (!wait) return;
    wait.ready = true;
    Qg58RunTime.settleSoon();
  },
  settleSoon: function () {
    if (Qg58RunTime.settling) return;
    Qg58RunTime.settling = true;
    queueMicrotask(function () {
      Qg58RunTime.settling = false;
      const waits = Qg58RunTime.waits;
      const newest = waits[waits.length - 1];
      if (newest && newest.ready) {
        waits.pop();
        newest.resume();
      }
    });
  },
  // The import a waiting C++ function calls: it gives back a promise, and the stack that called
  // it waits for that promise.
  suspend: function (id) {
    return new Promise(function (resume) {
      Qg58RunTime.waits.push({id: id, ready: false, resume: resume});
      Qg58RunTime.settleSoon();
    }).then(function () { Qg58RunTime.settleSoon(); });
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
  unsupported: function () {
    const text = 'qg58 needs a browser with WebAssembly JavaScript Promise Integration ' +
        '(Chrome, Edge or another Chromium-based browser of version 137 or later).';
    Module['printErr'](text);
    Qg58RunTime.say(text);
    Qg58RunTime.ended('crash');
  },
  ended: function (code) {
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
  // A call from the page into the program, on a stack of its own that may wait.
  enter: function (entry, args) {
    let result;
    try {
      result = entry.apply(null, args);
    } catch (error) {
      Qg58RunTime.crashed(error);
      return;
    }
    Promise.resolve(result).catch(Qg58RunTime.crashed).finally(Qg58RunTime.settleSoon);
  },

  // argv in linear memory, below the stack main starts on, where it stays while main lives.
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
    Promise.resolve(result).then(Qg58RunTime.ended, Qg58RunTime.crashed)
        .finally(Qg58RunTime.settleSoon);
    // main waits for the browser now, what it shows first on the page, or has ended: the page may
    // go on with what it put off until then.
    if (Module['onStarted']) Module['onStarted']();
  },
};

// The program's entries that may wait run on stacks of their own; the import that waits is marked
// so. An optimised build gives the module's imports and exports short names of its own: the
// import is found as the function it is, each export by the name its caller here reads.
Qg58RunTime.exportName = function (caller) {
  const name = /Module\["asm"\]\["([^"]+)"\]/.exec(Module[caller].toString());
  return name ? name[1] : caller.slice(1);
};
Module['instantiateWasm'] = function (imports, receiveInstance) {
  if (typeof WebAssembly.Suspending != 'function') {
    Qg58RunTime.unsupported();
    return {};
  }
  for (const module of Object.values(imports)) {
    for (const name of Object.keys(module)) {
      if (module[name] === _qg58_suspend) module[name] = new WebAssembly.Suspending(_qg58_suspend);
    }
  }
  // The page may have started compiling the module before this script came; from a server the
  // module compiles while it arrives; inside the page's own file it is there.
  const compiled = Module['compiledModule'];
  const streamed = typeof WebAssembly.instantiateStreaming == 'function' &&
                   !isDataURI(wasmBinaryFile) && !isFileURI(wasmBinaryFile);
  const instantiated = compiled ? compiled.then(function (module) {
    return WebAssembly.instantiate(module, imports).then(function (instance) {
      return {instance: instance, module: module};
    });
  }) : streamed ?
      WebAssembly.instantiateStreaming(fetch(wasmBinaryFile, {credentials: 'same-origin'}), imports) :
      getBinaryPromise().then(function (binary) { return WebAssembly.instantiate(binary, imports); });
  instantiated
      .then(function (result) {
        const exports = Object.assign({}, result.instance.exports);
        for (const caller of ['_main', '_qg58_event']) {
          const name = Qg58RunTime.exportName(caller);
          if (exports[name]) exports[name] = WebAssembly.promising(exports[name]);
        }
        receiveInstance({exports: exports}, result.module);
      })
      .catch(Qg58RunTime.crashed);
  return {};
};
Module['onRuntimeInitialized'] = function () { Qg58RunTime.startMain(); };
