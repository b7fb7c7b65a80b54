// The test driver's waits (WebDriver.cpp), before emscripten's own code: a test waits for the
// page's events in the middle of its code, which the program itself never does.
//
// A wait suspends the WebAssembly stack that waits (JavaScript Promise Integration) and lets the
// browser go on; every call from the page into the program runs on a stack of its own, which may
// wait in turn. Such stacks share one stack pointer in linear memory, the newest deepest, so only
// the newest waiting one may go on: a wait that ends while a newer one still waits goes on when
// that one has gone on and ended.

var Qg58Waits = {
  waits: [],
  nextWait: 1,
  settling: false,

  // Ends the wait once it is the newest; before, it only is ready.
  wake: function (id) {
    const wait = Qg58Waits.waits.find(function (w) { return w.id === id; });
    if (!wait) return;
    wait.ready = true;
    Qg58Waits.settleSoon();
  },
  settleSoon: function () {
    if (Qg58Waits.settling) return;
    Qg58Waits.settling = true;
    queueMicrotask(function () {
      Qg58Waits.settling = false;
      const waits = Qg58Waits.waits;
      const newest = waits[waits.length - 1];
      if (newest && newest.ready) {
        waits.pop();
        newest.resume();
      }
    });
  },
  // The import a waiting C++ function calls: it gives back a promise, and the stack that called
  // it waits for that promise. The next settling comes once a stack waits or ends, not as one goes
  // on: an older wait goes on only when the newer stacks are done with the stack pointer.
  suspend: function (id) {
    return new Promise(function (resume) {
      Qg58Waits.waits.push({id: id, ready: false, resume: resume});
      Qg58Waits.settleSoon();
    });
  },

  // An optimised build gives the module's exports short names of its own: each is found by the
  // name its caller in emscripten's code reads.
  exportName: function (caller) {
    const name = /Module\["asm"\]\["([^"]+)"\]/.exec(Module[caller].toString());
    if (!name) {
      throw new Error('the tests\' driver finds no export behind ' + caller +
                      ' in this emscripten\'s code, so its waits cannot work');
    }
    return name[1];
  },
};

// The import that waits is marked so; the program's entries run on stacks of their own, and each
// that ends or waits lets the newest ready wait go on.
Module['adaptImports'] = function (imports) {
  if (typeof WebAssembly.Suspending != 'function') {
    throw new Error('the tests\' driver needs WebAssembly JavaScript Promise Integration');
  }
  for (const module of Object.values(imports)) {
    for (const name of Object.keys(module)) {
      if (module[name] === _qg58_suspend) module[name] = new WebAssembly.Suspending(_qg58_suspend);
    }
  }
};
Module['adaptExports'] = function (exports) {
  const adapted = Object.assign({}, exports);
  for (const caller of ['_main', '_qg58_event']) {
    const name = Qg58Waits.exportName(caller);
    const promised = WebAssembly.promising(exports[name]);
    adapted[name] = function () {
      const result = promised.apply(null, arguments);
      result.then(Qg58Waits.settleSoon, Qg58Waits.settleSoon);
      return result;
    };
  }
  return adapted;
};
