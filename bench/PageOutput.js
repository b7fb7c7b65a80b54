// A measurement program in a page tells its output lines and its end where tools/browser-run
// reads them: the lines in window.qg58Output, the exit code (or "crash") on the page's element.
globalThis.qg58Output = globalThis.qg58Output || [];
Module['print'] = function (text) { globalThis.qg58Output.push({stream: 1, text: text}); };
Module['printErr'] = function (text) { globalThis.qg58Output.push({stream: 2, text: text}); };
Module['onExit'] = function (code) { document.documentElement.dataset.qg58Exit = String(code); };
Module['onAbort'] = function () { document.documentElement.dataset.qg58Exit = 'crash'; };
