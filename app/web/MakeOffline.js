// Writes what makes the page's folder an app that starts offline, from the folder as built:
//   node MakeOffline.js SOURCE FOLDER ICON_SIZE...
// the web app's manifest FOLDER/qg58.webmanifest (SOURCE/qg58.webmanifest with the icons of the
// sizes), then the service worker FOLDER/service-worker.js (SOURCE/service-worker.js with the
// page's files, the folder's but the worker itself, and its cache named by a hash of all their
// bytes): a build with other contents has another cache, and the browser takes the changed
// worker for a new one, which replaces the old one's files all at once.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [source, folder, ...sizes] = process.argv.slice(2);
if (!source || !folder || sizes.length === 0 || !sizes.every((size) => /^[0-9]+$/.test(size))) {
  console.error('usage: node MakeOffline.js SOURCE FOLDER ICON_SIZE...');
  process.exit(2);
}
const icons = sizes.map((size) => 'qg58-' + size + '.png');
const manifest = JSON.parse(fs.readFileSync(path.join(source, 'qg58.webmanifest'), 'utf8'));
manifest.icons = sizes.map((size, i) => ({src: icons[i], sizes: size + 'x' + size,
                                           type: 'image/png'}));
fs.writeFileSync(path.join(folder, 'qg58.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

const files = ['qg58.html', 'qg58.js', 'qg58.wasm', 'qg58.webmanifest', ...icons];
const hash = crypto.createHash('sha256');
for (const file of files) {
  const bytes = fs.readFileSync(path.join(folder, file));
  hash.update(file + '\0' + bytes.length + '\0');
  hash.update(bytes);
}
const worker = fs.readFileSync(path.join(source, 'service-worker.js'), 'utf8')
                   .replace('@CACHE@', 'qg58-' + hash.digest('hex').slice(0, 16))
                   .replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(folder, 'service-worker.js'), worker);
