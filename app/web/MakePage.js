// Writes the program's page from its template:
//   node MakePage.js TEMPLATE OUT.html folder ICON.png TOUCH_ICON.png
//     the page of the folder for a web server, with the icons of those names beside it (the
//     page's own and the one for a phone's home screen): it loads qg58.js beside it and, once
//     the program has started, names the web app's manifest and registers its service worker,
//     so that the browser can install it and start it offline;
//   node MakePage.js TEMPLATE OUT.html single SCRIPT.js MODULE.wasm ICON.png
//     one file with everything inside, the folder's script, its WebAssembly module and the icon,
//     which works opened straight from the disk.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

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
} else if (form === 'single' && files.length === 3) {
  const [script, module, icon] = files;
  fill.ICON = 'data:image/png;base64,' + fs.readFileSync(icon).toString('base64');
  // The module, gzipped, in the head: the browser reads less than half the text it would read with
  // the module as it stands, and compiles the module while it unpacks it, before the script has
  // been read. The script instantiates it as the folder's does the module it fetched.
  const packed = zlib.gzipSync(fs.readFileSync(module), {level: 9}).toString('base64');
  fill.HEAD = '<script>\n' +
              'var Module = {};\n' +
              'if (typeof WebAssembly == \'object\' && WebAssembly.compileStreaming)\n' +
              '  Module.compiledModule = fetch(\'data:application/gzip;base64,' + packed +
              '\').then(function (response) {\n' +
              '    const module = response.body.pipeThrough(new DecompressionStream(\'gzip\'));\n' +
              '    return WebAssembly.compileStreaming(new Response(module,\n' +
              '        {headers: {\'Content-Type\': \'application/wasm\'}}));\n' +
              '  });\n' +
              '</script>';
  // Inside a script element its text must not close it early.
  fill.SCRIPT = '<script>\n' +
                fs.readFileSync(script, 'utf8').replace(/<\/(script)/gi, '<\\/$1') + '\n</script>';
} else {
  console.error('usage: node MakePage.js TEMPLATE OUT.html ' +
                'folder ICON.png TOUCH_ICON.png | single SCRIPT.js MODULE.wasm ICON.png');
  process.exit(2);
}
const page = fs.readFileSync(template, 'utf8').replace(/@(ICON|HEAD|SCRIPT)@/g,
                                                       (_, name) => fill[name]);
fs.writeFileSync(out, page);
