// What the browser tests and benchmark share: their `--name value` arguments, their checks, a phone's
// page, a local server for a build, where a named object is on the page, and the line that ends a
// run with how many failed.
'use strict';

const fs = require('fs');
const path = require('path');
const http = require('http');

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

// Serves the folder `dir` on a free local port, / as its index.html; `route(url)` may name the file
// for a path instead (null: the folder's own).
function serveFolder(dir, route = () => null) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json'};
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    const file = route(url) || path.join(dir, url === '/' ? 'index.html' : url);
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A named object's touch point in the page's CSS pixels, the 720 x 1280 frame letterboxed in the
// canvas; null when it is not found.
async function cssPoint(page, name) {
  return page.evaluate((name) => {
    const xy = Module._malloc(8);
    const found = Module.ccall('dressup_locate', 'number', ['string', 'number'], [name, xy]);
    const lx = Module.getValue(xy, 'float'), ly = Module.getValue(xy + 4, 'float');
    Module._free(xy);
    if (!found) return null;
    const r = Module.canvas.getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return {x: r.left + (r.width - 720 * s) / 2 + lx * s, y: r.top + (r.height - 1280 * s) / 2 + ly * s};
  }, name);
}

// Ends the run: how many checks failed, and the exit code that says so.
function finish() {
  console.log(failures ? failures + ' failed' : 'all passed');
  process.exit(failures ? 1 : 0);
}

module.exports = {opts, check, log, sleep, newPhonePage, finish, serveFolder, cssPoint};
