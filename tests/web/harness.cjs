// What the browser tests share: their `--name value` arguments, their checks, a phone's page and the
// line that ends a run with how many failed.
'use strict';

const opts = {};
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

let failures = 0;
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
};
const log = (...a) => console.log('web:', ...a);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page in `owner` (a browser or a browser context) as a phone with `viewport` shows it, the page's
// errors in the log.
async function newPhonePage(owner, viewport) {
  const page = await owner.newPage();
  await page.emulate({viewport, userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/150.0 Mobile Safari/537.36'});
  page.on('console', (m) => { if (m.type() === 'error') log('page:', m.text()); });
  page.on('pageerror', (e) => log('page error:', e.message));
  return page;
}

// Ends the run: how many checks failed, and the exit code that says so.
function finish() {
  console.log(failures ? failures + ' failed' : 'all passed');
  process.exit(failures ? 1 : 0);
}

module.exports = {opts, check, log, sleep, newPhonePage, finish};
