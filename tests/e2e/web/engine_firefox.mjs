// Debian's Firefox ESR, headless, over its own WebDriver BiDi through puppeteer-core (from
// tools/npm, which the test command installs): the Firefox engine of the page's end-to-end
// session, which engine_firefox.py starts and speaks to.
//   node engine_firefox.mjs SETTINGS
// SETTINGS is JSON: {executable, scale, size: [width, height], lang}. The browser starts with a
// profile of its own whose device-pixel ratio is SCALE and whose language is LANG, the page
// SIZE CSS pixels. Then each line of standard input is one request, JSON {op, ...}, and each
// answer one line of standard output, JSON {value} or {error}, in the order asked. The end of
// standard input ends the browser.
import {createRequire} from 'node:module';
import path from 'node:path';
import readline from 'node:readline';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../../tools/npm/package.json'));
const puppeteer = require('puppeteer-core');

const settings = JSON.parse(process.argv[2]);
const prefs = {'layout.css.devPixelsPerPx': String(settings.scale)};
if (settings.lang) prefs['intl.accept_languages'] = settings.lang;

// debuggingPort 0: Firefox takes a free port and names it, so that several run at once.
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: settings.executable,
  headless: true,
  debuggingPort: 0,
  defaultViewport: null,
  extraPrefsFirefox: prefs,
});
// A tab opened now has the focus, as the page a person works in has it; the first one has not.
const [first] = await browser.pages();
const page = await browser.newPage();
await first.close();
const [width, height] = settings.size;
await page.setViewport({width, height});

const modifiers = {shift: 'Shift', alt: 'Alt', ctrl: 'Control'};

const ops = {
  version: () => browser.version(),
  open: ({url}) => page.goto(url, {waitUntil: 'domcontentloaded'}).then(() => null),
  script: ({body, args}) => page.evaluate((body, args) => new Function(body)(...args), body, args),
  pointer: async ({steps}) => {
    for (const [x, y, down] of steps) {
      await page.mouse.move(x, y);
      if (down === true) await page.mouse.down();
      if (down === false) await page.mouse.up();
    }
  },
  // One action sequence of two presses, which the browser counts as a double click.
  double_click: ({x, y}) => page.mouse.click(x, y, {count: 2}),
  key: async ({held, key}) => {
    for (const modifier of held) await page.keyboard.down(modifiers[modifier]);
    await page.keyboard.press(key);
    for (const modifier of [...held].reverse()) await page.keyboard.up(modifiers[modifier]);
  },
  type: ({text}) => page.keyboard.type(text),
  // The page as it shows, not the whole document.
  screenshot: ({clip}) =>
    page.screenshot({clip: clip ?? undefined, captureBeyondViewport: false, encoding: 'base64'}),
  reload: () => page.reload({waitUntil: 'domcontentloaded'}).then(() => null),
  offline: () => page.setOfflineMode(true),
};

const answer = (reply) => process.stdout.write(JSON.stringify(reply) + '\n');
for await (const line of readline.createInterface({input: process.stdin})) {
  const request = JSON.parse(line);
  try {
    answer({value: (await ops[request.op](request)) ?? null});
  } catch (error) {
    answer({error: String(error.message ?? error).split('\n')[0]});
  }
}
await browser.close();
