// Writes the program's page from its template:
//   node MakePage.js TEMPLATE OUT.html folder
//     the page of the folder for a web server: it loads qg58.js beside it, names the web app's
//     manifest and registers its service worker, so that the browser can install it and start it
//     offline;
//   node MakePage.js TEMPLATE OUT.html single SCRIPT.js ICON.png
//     one file with everything inside, the script (its WebAssembly inside it) and the icon, which
//     works opened straight from the disk.
'use strict';
const fs = require('fs');

const [template, out, form, script, icon] = process.argv.slice(2);
const fill = {};
if (form === 'folder') {
  fill.ICON = 'qg58-32.png';
  // The module is fetched and compiled while the script arrives and is read, not after it has
  // run; the script instantiates it.
  fill.HEAD = '<script>\n' +
              'var Module = {};\n' +
              'if (typeof WebAssembly == \'object\' && WebAssembly.compileStreaming)\n' +
              '  Module.compiledModule = WebAssembly.compileStreaming(fetch(\'qg58.wasm\'));\n' +
              '</script>\n' +
              '<link rel="manifest" href="qg58.webmanifest">\n' +
              '<link rel="apple-touch-icon" href="qg58-192.png">';
  // The service worker, which fetches every file of the page once, waits until the page has
  // loaded and the program's start-up is over.
  fill.SCRIPT = '<script src="qg58.js"></script>\n' +
                '<script>\n' +
                'if (\'serviceWorker\' in navigator && location.protocol !== \'file:\') {\n' +
                '  addEventListener(\'load\', function () {\n' +
                '    (window.requestIdleCallback || setTimeout)(function () {\n' +
                '      navigator.serviceWorker.register(\'service-worker.js\');\n' +
                '    });\n' +
                '  });\n' +
                '}\n' +
                '</script>';
} else if (form === 'single' && script && icon) {
  fill.ICON = 'data:image/png;base64,' + fs.readFileSync(icon).toString('base64');
  fill.HEAD = '';
  // Inside a script element its text must not close it early.
  fill.SCRIPT = '<script>\n' +
                fs.readFileSync(script, 'utf8').replace(/<\/(script)/gi, '<\\/$1') + '\n</script>';
} else {
  console.error('usage: node MakePage.js TEMPLATE OUT.html folder | single SCRIPT.js ICON.png');
  process.exit(2);
}
const page = fs.readFileSync(template, 'utf8').replace(/@(ICON|HEAD|SCRIPT)@/g,
                                                       (_, name) => fill[name]);
fs.writeFileSync(out, page);
