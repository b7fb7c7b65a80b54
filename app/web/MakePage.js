// Writes the program's page from its template:
//   node MakePage.js TEMPLATE OUT.html folder ICON.png TOUCH_ICON.png
//     the page of the folder for a web server, with the icons of those names beside it (the
//     page's own and the one for a phone's home screen): it loads qg58.js beside it and, once
//     the program has started, names the web app's manifest and registers its service worker,
//     so that the browser can install it and start it offline;
//   node MakePage.js TEMPLATE OUT.html single SCRIPT.js ICON.png
//     one file with everything inside, the script (its WebAssembly inside it) and the icon, which
//     works opened straight from the disk.
'use strict';
const fs = require('fs');

const [template, out, form, ...files] = process.argv.slice(2);
const fill = {};
if (form === 'folder' && files.length === 2) {
  const [icon, touchIcon] = files;
  fill.ICON = icon;
  // The module is fetched as soon as the page is read, beside the script, and compiled while the
  // script arrives and is read, not after it has run; the script instantiates it. The preload's
  // request is the one the compile's fetch takes: same address, same credentials. A server that
  // does not give it the type application/wasm (a plain static server) has it compiled from its
  // bytes once they are there: the browser compiles only that type while it arrives.
  fill.HEAD = '<link rel="preload" href="qg58.wasm" as="fetch" type="application/wasm" ' +
              'crossorigin>\n' +
              '<script>\n' +
              'var Module = {};\n' +
              'if (typeof WebAssembly == \'object\' && WebAssembly.compileStreaming)\n' +
              '  Module.compiledModule = fetch(\'qg58.wasm\').then(function (response) {\n' +
              '    const type = (response.headers.get(\'Content-Type\') || \'\').trim();\n' +
              '    return type.toLowerCase() === \'application/wasm\' ?\n' +
              '        WebAssembly.compileStreaming(response) :\n' +
              '        response.arrayBuffer().then(WebAssembly.compile);\n' +
              '  });\n' +
              '</script>\n' +
              '<link rel="apple-touch-icon" href="' + touchIcon + '">';
  // The web app's manifest, which the browser reads at once with the icons it names, and the
  // service worker, which fetches every file of the page once, wait until the program has
  // started and the browser is idle: neither is needed to show the windows.
  fill.SCRIPT = '<script>\n' +
                'Module.onStarted = function () {\n' +
                '  (window.requestIdleCallback || setTimeout)(function () {\n' +
                '    const manifest = document.createElement(\'link\');\n' +
                '    manifest.rel = \'manifest\';\n' +
                '    manifest.href = \'qg58.webmanifest\';\n' +
                '    document.head.appendChild(manifest);\n' +
                '    if (\'serviceWorker\' in navigator && location.protocol !== \'file:\')\n' +
                '      navigator.serviceWorker.register(\'service-worker.js\');\n' +
                '  });\n' +
                '};\n' +
                '</script>\n' +
                '<script src="qg58.js"></script>';
} else if (form === 'single' && files.length === 2) {
  const [script, icon] = files;
  fill.ICON = 'data:image/png;base64,' + fs.readFileSync(icon).toString('base64');
  fill.HEAD = '';
  // Inside a script element its text must not close it early.
  fill.SCRIPT = '<script>\n' +
                fs.readFileSync(script, 'utf8').replace(/<\/(script)/gi, '<\\/$1') + '\n</script>';
} else {
  console.error('usage: node MakePage.js TEMPLATE OUT.html ' +
                'folder ICON.png TOUCH_ICON.png | single SCRIPT.js ICON.png');
  process.exit(2);
}
const page = fs.readFileSync(template, 'utf8').replace(/@(ICON|HEAD|SCRIPT)@/g,
                                                       (_, name) => fill[name]);
fs.writeFileSync(out, page);
