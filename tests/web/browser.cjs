// The browser build in headless Chromium with a phone's viewport and touch:
//   1. the tour script under the fixed clock, its state dump and last screenshot set against the
//      desktop build's for the same script (same selection and stored record; the picture close);
//   2. a reload of the page keeps what the tour saved (the store lives in IndexedDB);
//   3. real touches and the browser's back: the title's start button, the character select's
//      slot list dragged, back to the quit panel, and its yes button ends the game; on the
//      dress-up screen a drag of the menu, a tap on a category and a two-finger pinch zoom;
//   4. the photo the tour saved reaches the player as a download, byte for byte, and its share
//      goes to the browser's share sheet (or, where the browser cannot share files, the download)
//      under the gallery's name, with the locale's line of text;
//   5. the page on a phone: one page through a table of rotations and resizes (the canvas fills the
//      screen, a sideways phone is asked to turn, Start is tapped where it is located); two tabs (the
//      second takes the game over, the first stops writing, nothing saved is lost); a save kept by
//      a tab closed at once; a hidden tab silent and still, links opened without a hold on the
//      game; offline, a locked item's ad gives way to the network toast; back and quit.
// Then the figures: download size, page load to the first title frame, one dress-up frame's update.
//
//   node browser.cjs --web DIR --native BUILD_DIR --source DIR --out DIR [--chromium PATH]
//                    [--only SECTION,...]   (of section 5: rotation, tabs, steal, flush, hidden, offline, back)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {execFile} = require('child_process');
const puppeteer = require('puppeteer-core');

const {opts, check, log, sleep, newPhonePage, finish, serveFolder} = require('./harness.cjs');
const webDir = path.resolve(opts.web), nativeDir = path.resolve(opts.native), sourceDir = path.resolve(opts.source);
const outDir = path.resolve(opts.out);
const chromium = opts.chromium || '/usr/bin/chromium';
const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false};
const testScripts = path.join(sourceDir, 'tests', 'web');
fs.rmSync(outDir, {recursive: true, force: true});
fs.mkdirSync(outDir, {recursive: true});

// Serves the browser build at / and this folder's scripts at /test/.
const serve = () => serveFolder(webDir, (url) => (url.startsWith('/test/') ? path.join(testScripts, url.slice(6)) : null));

// The tour saves a photo and drops it back on character select by its path: a gallery and a frozen
// time make that path known, as `./dev run` gives them.
const kPhotoTime = '20261224-183000';
function tourPhotoOptions(dir) {
  return ['--gallery-dir', path.join(dir, 'gallery'), '--cache-dir', path.join(dir, 'cache'), '--photo-time', kPhotoTime];
}

function runNative(script, dir) {
  fs.mkdirSync(dir, {recursive: true});
  return new Promise((resolve) => {
    execFile(path.join(nativeDir, 'dressup'),
             ['--headless', '--data-dir', path.join(dir, 'data'), '--script', script, '--shot-dir', dir, '--frame-stats',
              ...tourPhotoOptions(dir)],
             {env: {...process.env, SDL_AUDIODRIVER: 'dummy'}, timeout: 600000, maxBuffer: 1 << 24},
             (err, stdout, stderr) => resolve({code: err ? (err.code ?? 1) : 0, stdout, stderr}));
  });
}

const waitFor = (page, fn, timeout, what, ...args) =>
  page.waitForFunction(fn, {timeout, polling: 100}, ...args).catch(() => {
    throw new Error('timed out after ' + timeout / 1000 + ' s waiting for ' + what);
  });

async function readFile(page, file) {
  const b64 = await page.evaluate((f) => {
    const bytes = Module.FS.readFile(f);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, file);
  return Buffer.from(b64, 'base64');
}

// Mean absolute difference per channel (0..255) and the share of pixels off by more than 48,
// decoded by the browser itself.
async function comparePngs(page, a, b) {
  return page.evaluate(async (a64, b64) => {
    const decode = async (b64) => {
      const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const x = await decode(a64), y = await decode(b64);
    if (x.width !== y.width || x.height !== y.height) return {sizeMismatch: true};
    let sum = 0, far = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const d = Math.abs(x.data[i + k] - y.data[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) far++;
    }
    const n = x.data.length / 4;
    return {mean: sum / (n * 3), farShare: far / n};
  }, a.toString('base64'), b.toString('base64'));
}

const newPage = (browser) => newPhonePage(browser, phone);

// The letterboxed 720 x 1280 frame in the page's CSS pixels: its top-left corner and scale.
const frameInPage = (page) => page.evaluate(() => {
  const r = Module.canvas.getBoundingClientRect();
  const s = Math.min(r.width / 720, r.height / 1280);
  return {x: r.left + (r.width - 720 * s) / 2, y: r.top + (r.height - 1280 * s) / 2, s};
});
// A logical point of the frame -> the page's CSS pixels (`id`: a touch point's).
const toCss = (frame, lx, ly, id) => ({x: frame.x + lx * frame.s, y: frame.y + ly * frame.s, id});
// Where the named object's touch point is, in the page's CSS pixels; null when it is not found.
async function cssPoint(page, name) {
  const logical = await page.evaluate((name) => {
    const xy = Module._malloc(8);
    const found = Module.ccall('dressup_locate', 'number', ['string', 'number'], [name, xy]);
    const lx = Module.getValue(xy, 'float'), ly = Module.getValue(xy + 4, 'float');
    Module._free(xy);
    return found ? {lx, ly} : null;
  }, name);
  return logical && toCss(await frameInPage(page), logical.lx, logical.ly);
}
// Waits up to 10 s for a file to appear (a download landing).
async function waitForFile(file) {
  for (const t0 = Date.now(); !fs.existsSync(file) && Date.now() - t0 < 10000;) await new Promise((r) => setTimeout(r, 100));
  return fs.existsSync(file);
}
// A touch on the named object where the game locates it; false when it is not on screen.
async function tapName(page, name) {
  const p = await cssPoint(page, name);
  if (!p) return false;
  await page.touchscreen.tap(p.x, p.y);
  return true;
}
// The named object's point once two looks 150 ms apart agree; fails naming it after `ms`.
async function settledPoint(page, name, ms) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    const p = await cssPoint(page, name);
    if (p && last && p.x === last.x && p.y === last.y) return p;
    last = p;
    await sleep(150);
  }
  throw new Error(name + ' did not come to rest on screen within ' + ms + ' ms');
}
// Whether the named object is active in the state dump's tree.
const objectActive = (page, name) => page.evaluate((name) => {
  const d = JSON.parse(Module.UTF8ToString(Module.ccall('dressup_dump', 'number', [], [])));
  const find = (os) => { for (const o of os || []) { if (o.name === name) return o; const c = find(o.children); if (c) return c; } return null; };
  const o = find(d.objects);
  return !!(o && o.active);
}, name);
const waitScene = (page, scene, timeout = 30000) =>
  waitFor(page, (s) => Module.dressupScene === s && Module.dressupFrames > 0, timeout, 'the scene ' + scene, scene);
// The page's card over the game (web/lifecycle.js) of the given kind, when it shows.
const cardShown = (page, kind) => page.evaluate((kind) => {
  const c = document.getElementById('dressup-card');
  return !!c && c.dataset.kind === kind && getComputedStyle(c).display !== 'none';
}, kind);
// A play page (the real clock) on the phone, its title settled.
async function playTitle(browser, base, url = 'index.html?scene=Title') {
  const page = await newPage(browser);
  await page.goto(base + url, {waitUntil: 'load'});
  await waitFor(page, () => Module.dressupScene === 'Title' && Module.dressupFrames > 30, 60000, 'the title');
  return page;
}
// The store the page read from IndexedDB (a scripted page that dumps it and ends).
async function storedPrefs(browser, base) {
  const page = await newPage(browser);
  await page.goto(base + 'index.html?headless&script=test/dump_prefs.script&shot-dir=/out', {waitUntil: 'load'});
  await waitFor(page, () => Module.dressupExit !== undefined, 120000, 'a page to dump its store');
  const prefs = JSON.parse((await readFile(page, '/out/after_reload.json')).toString()).prefs;
  await page.close();
  return prefs;
}
// After the quit panel's yes: the page before the game ('left'), or the page's card saying the game
// is over ('ended').
async function quitOutcome(page, url) {
  let ended = 0;  // when the card showed: the way back may still be on its way
  for (const t0 = Date.now(); Date.now() - t0 < 15000; await sleep(100)) {
    if (page.url() !== url) return 'left';
    if (ended && Date.now() - ended > 2000) return 'ended';
    try {
      if (!ended && await cardShown(page, 'ended')) ended = Date.now();
    } catch (e) { /* the page is navigating */ }
  }
  return ended ? 'ended' : 'nothing';
}
// WCAG contrast of two CSS colours "rgb(r, g, b)".
function contrast(a, b) {
  const lum = (c) => {
    const [r, g, bl] = c.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const x = Number(v) / 255;
      return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// ---- 5. The page on a phone.
const sections = {
  // One page through rotations and resizes: after each the canvas fills the screen, the game's
  // screen metrics follow, and Start (or the control that leads on) is tapped where it is located.
  async rotation({browser, base, outDir}) {
    const phone3 = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false};
    const sideways = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true};
    const tablet = {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false};
    // `insets`: the notch and the gesture bar in CSS pixels; `safe`: what of them covers the frame,
    // in the frame's pixels (a 47-px notch lies in the 75-px bar above a portrait frame; with the
    // screen 60 px shorter the bar is 45.3 px, and 13.7 px of a 59-px notch cover 25.2 frame pixels).
    const rows = [
      {name: 'phone portrait', viewport: phone3, insets: {top: 47, bottom: 34}, safe: [0, 0], taps: ['TitleStartButton'],
       then: 'CharacterSelect'},
      {name: 'phone landscape', viewport: sideways, turn: true, taps: ['StartButton'], then: 'CharacterSelect'},
      {name: 'phone portrait again', viewport: phone3, taps: ['StartButton'], then: 'MainGame'},
      {name: 'phone 60 px shorter', viewport: {...phone3, height: 784}, insets: {top: 59, bottom: 34}, safe: [25.2, 0],
       taps: ['HomeButton', 'LeaveButton'], then: 'CharacterSelect'},
      {name: 'tablet portrait', viewport: tablet, taps: ['StartButton'], then: 'MainGame'},
      {name: 'tablet landscape', viewport: {...tablet, width: 1180, height: 820, isLandscape: true},
       taps: ['HomeButton', 'LeaveButton'], then: 'CharacterSelect'},
    ];
    const page = await newPage(browser);
    await page.setViewport(phone3);
    await page.goto(base + 'index.html?scene=Title', {waitUntil: 'load'});
    await waitFor(page, () => Module.dressupScene === 'Title' && Module.dressupFrames > 30, 60000, 'the title');
    const emulation = await page.createCDPSession();
    for (const row of rows) {
      const v = row.viewport;
      await emulation.send('Emulation.setSafeAreaInsetsOverride', {insets: row.insets || {}});
      await page.setViewport(v);
      const px = [Math.round(v.width * v.deviceScaleFactor), Math.round(v.height * v.deviceScaleFactor)];
      await waitFor(page, (w, h) => {
        const d = JSON.parse(Module.UTF8ToString(Module.ccall('dressup_dump', 'number', [], [])));
        return d.device && d.device.screen && d.device.screen.width === w && d.device.screen.height === h;
      }, 10000, row.name + ': the game to take the new screen', ...px);
      await sleep(400);  // frames drawn at the new size
      const fit = await page.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect();
        const t = document.getElementById('dressup-turn');
        return {x: r.left, y: r.top, w: r.width, h: r.height, iw: innerWidth, ih: innerHeight,
                pw: Module.canvas.width, ph: Module.canvas.height, turn: !!t && getComputedStyle(t).display !== 'none'};
      });
      const shot = 'phone_' + row.name.replace(/\W+/g, '_') + '.png';
      await page.screenshot({path: path.join(outDir, shot)});
      check(fit.x === 0 && fit.y === 0 && Math.abs(fit.w - fit.iw) < 1 && Math.abs(fit.h - fit.ih) < 1,
            row.name + ': the canvas fills the ' + fit.iw + ' x ' + fit.ih + ' screen (' + fit.w + ' x ' + fit.h + ' at ' +
            fit.x + ',' + fit.y + '; ' + fit.pw + ' x ' + fit.ph + ' pixels; ' + shot + ')');
      check(fit.turn === !!row.turn, row.name + ': ' + (row.turn ? 'the picture asks to turn the phone' : 'no picture over the game'));
      const screen = (await pageDump(page)).device.screen;
      const safe = row.safe || [0, 0];
      check(Math.abs(screen.safeTop - safe[0]) < 0.5 && Math.abs(screen.safeBottom - safe[1]) < 0.5,
            row.name + ': the game\'s safe area keeps ' + safe.join(' and ') + ' frame pixels clear at the top and bottom (' +
            screen.safeTop.toFixed(1) + ', ' + screen.safeBottom.toFixed(1) + ')');
      const from = await page.evaluate(() => Module.dressupScene);
      let tapped = true;
      for (const name of row.taps) {
        const p = await cssPoint(page, name);
        if (!p) { tapped = false; break; }
        await page.touchscreen.tap(p.x, p.y);
        await sleep(500);
      }
      if (row.turn) {
        await sleep(500);
        const now = await page.evaluate(() => Module.dressupScene);
        check(now === from, row.name + ': a tap where ' + row.taps[0] + ' is does not reach the game under the picture');
        continue;
      }
      check(tapped, row.name + ': ' + row.taps.join(', then ') + ' located on screen');
      const reached = await waitScene(page, row.then).then(() => true, () => false);
      check(reached, row.name + ': a tap on ' + row.taps.join(', then ') + ' opened ' + row.then);
    }
    await page.close();
  },

  // Two tabs: A is open when B opens, and B says the game is open elsewhere (each read its own copy
  // of the store at its start, B would wipe what A saves next). A saves; B takes over (A stops
  // writing and says so) and changes a setting; a reload finds both.
  async tabs({browser, base, outDir}) {
    const blank = await newPage(browser);
    await blank.goto(base + 'test/start.html');
    await blank.evaluate(() => new Promise((r) => { const q = indexedDB.deleteDatabase('/data'); q.onsuccess = q.onerror = q.onblocked = r; }));
    await blank.close();
    const a = await newPage(browser);
    await a.goto(base + 'index.html?scene=MainGame&slot=0&script=test/tab_a.script&shot-dir=/out', {waitUntil: 'load'});
    await waitFor(a, () => { try { Module.FS.stat('/out/tab_a_dressed.json'); return true; } catch (e) { return false; } },
                  90000, 'tab A to put on a shirt');

    const b = await newPage(browser);
    await b.goto(base + 'index.html?scene=Title', {waitUntil: 'load'});
    const told = await waitFor(b, () => !!document.querySelector('#dressup-card[data-kind=elsewhere] button'), 15000,
                               'tab B to say the game is open elsewhere').then(() => true, () => false);
    check(told && !(await b.evaluate(() => Module.dressupLooping)),
          'tab B says the game is open in another tab and has not started it');
    await b.screenshot({path: path.join(outDir, 'tab_b_elsewhere.png')});

    await a.bringToFront();
    await waitFor(a, () => !Module.dressupPaused, 10000, 'tab A to run in front');
    await tapName(a, 'SaveButton');
    await sleep(500);
    await tapName(a, 'SaveYesButton');
    await waitFor(a, () => (JSON.parse(Module.UTF8ToString(Module.ccall('dressup_dump', 'number', [], []))).prefs || {})['0_10000'] !== undefined,
                  10000, 'tab A to save').catch(() => {});
    await waitFor(a, () => !Module.dressupSyncing && Module.dressupSyncs > 0, 30000, 'tab A\'s save to reach the storage');
    const saved = (await pageDump(a)).prefs;
    check(saved['0_10000'] !== undefined, 'tab A saved an outfit in slot 1 (shirt ' + saved['0_10000'] + ')');

    await b.bringToFront();
    await b.tap('#dressup-card button');
    const stopped = await waitFor(a, () => Module.dressupMovedAway === 'handed over' && Module.dressupWriter === false, 15000,
                                  'tab A to stop').then(() => true, () => false);
    check(stopped && await cardShown(a, 'moved'), 'taking over had tab A hand the store over and stop writing, and tab A says so');
    await a.screenshot({path: path.join(outDir, 'tab_a_moved.png')});
    await waitFor(b, () => Module.dressupScene === 'Title' && Module.dressupFrames > 30, 60000, 'tab B\'s title');
    check(await b.evaluate(() => Module.dressupWriter === true), 'tab B writes the store now');
    await tapName(b, 'TitleSettingButton');
    await sleep(500);
    await tapName(b, 'MusicToggle');
    await sleep(300);
    await tapName(b, 'SettingCloseButton');
    await waitFor(b, () => !Module.dressupSyncing && Module.dressupSyncs > 0, 30000, 'tab B\'s setting to reach the storage');
    check((await pageDump(b)).prefs.musicOn === 0, 'tab B switched the music off');
    await a.close();
    await b.close();
    const prefs = await storedPrefs(browser, base);
    check(prefs['0_10000'] === saved['0_10000'] && prefs.musicOn === 0,
          'after a reload tab A\'s outfit is there (' + prefs['0_10000'] + ') beside tab B\'s setting (music ' + prefs.musicOn + ')');
  },

  // The first tab hung (its page busy for seconds) cannot hand the game over: the second takes the
  // store after a wait, and the first, running again, finds itself stopped.
  async steal({browser, base}) {
    const a = await playTitle(browser, base);
    const b = await newPage(browser);
    await b.goto(base + 'index.html?scene=Title', {waitUntil: 'load'});
    await waitFor(b, () => !!document.querySelector('#dressup-card[data-kind=elsewhere] button'), 15000,
                  'tab B to say the game is open elsewhere');
    await a.evaluate(() => setTimeout(() => { for (const t = Date.now(); Date.now() - t < 8000;); }, 0));
    await sleep(200);
    const t0 = Date.now();
    await b.tap('#dressup-card button');
    const took = await waitFor(b, () => Module.dressupWriter === true && Module.dressupScene === 'Title', 30000,
                               'tab B to take the store').then(() => true, () => false);
    const waited = (Date.now() - t0) / 1000;
    check(took && waited < 8, 'with the first tab hung, the second took the store after ' + waited.toFixed(1) + ' s');
    // (Running again, it may read the take-over's message before it learns of the steal.)
    const stopped = await waitFor(a, () => !!Module.dressupMovedAway && Module.dressupWriter === false, 20000,
                                  'the first tab to stop').then(() => true, () => false);
    const how = await a.evaluate(() => Module.dressupMovedAway);
    check(stopped && await cardShown(a, 'moved') && await b.evaluate(() => Module.dressupWriter === true),
          'running again, the first tab stopped writing (' + how + ') and says so; the second still writes');
    await a.close();
    await b.close();
  },

  // A setting changed and the tab closed by the page itself in the task in which the game committed
  // it (a tab it opened may close itself): the reload has it.
  async flush({browser, base, figures}) {
    const rounds = 6;
    let kept = 0;
    const opener = await newPage(browser);
    await opener.goto(base + 'test/start.html');
    for (let i = 0; i < rounds; i++) {
      const made = new Promise((resolve) => browser.once('targetcreated', resolve));
      await opener.evaluate((u) => { window.open(u, '_blank'); }, base + 'index.html?scene=Title');
      const page = await (await made).page();
      await page.setViewport(phone);
      await waitFor(page, () => typeof Module !== 'undefined' && Module.dressupScene === 'Title' && Module.dressupFrames > 30,
                    60000, 'the title');
      const before = (await pageDump(page)).prefs.musicOn;
      await tapName(page, 'TitleSettingButton');
      // The settings panel opens over a few frames, longer on a loaded machine: tap the toggle once
      // it stands still on screen, so a round measures the flush and not a tap that missed.
      await settledPoint(page, 'MusicToggle', 30000);
      await page.evaluate(() => {
        const persist = Module.dressupPersist;
        Module.dressupPersist = (why) => {
          persist(why);
          if (why === 'commit') window.close();
        };
      });
      const closed = new Promise((resolve) => page.once('close', resolve));
      await tapName(page, 'MusicToggle').catch(() => {});  // the page may be gone before the tap returns
      const gone = await Promise.race([closed.then(() => true), sleep(10000).then(() => false)]);
      if (!gone) await page.close();
      const after = (await storedPrefs(browser, base)).musicOn;
      if (gone && after === (before === 1 ? 0 : 1)) kept++;
      else log('flush round', i, ': music', before, '-> stored', after, gone ? '' : '(the tab did not close itself)');
    }
    await opener.close();
    figures.savesKeptClosedAtOnce = kept + ' of ' + rounds;
    check(kept === rounds, 'a tab closed in the task of the game\'s commit kept the change (' + kept + ' of ' + rounds + ')');
  },

  // A hidden tab runs no frames and plays no sound, and both come back when it shows; a link from
  // the title opens with no hold on the game's tab.
  async hidden({browser, base}) {
    const page = await playTitle(browser, base);
    await page.touchscreen.tap(20, 20);  // the first touch starts the sound
    await waitFor(page, () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
                  10000, 'the sound to start').catch(() => {});
    const state = () => page.evaluate(() => ({visibility: document.visibilityState, frames: Module.dressupFrames,
                                              paused: !!Module.dressupPaused,
                                              audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'}));
    const shown = await state();
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor(page, () => document.visibilityState === 'hidden', 10000, 'the tab to be hidden');
    await sleep(300);
    const h0 = await state();
    await sleep(1000);
    const h1 = await state();
    check(h1.paused && h1.frames === h0.frames && h1.audio !== 'running',
          'a hidden tab runs no frames and plays no sound (frames ' + h0.frames + ' -> ' + h1.frames + ', audio ' + shown.audio +
          ' -> ' + h1.audio + ')');
    await page.bringToFront();
    await other.close();
    await waitFor(page, () => document.visibilityState === 'visible', 10000, 'the tab to show');
    await sleep(1000);
    const back = await state();
    check(!back.paused && back.frames > h1.frames + 10 && back.audio === shown.audio,
          'shown again, it runs and sounds again (frames ' + h1.frames + ' -> ' + back.frames + ', audio ' + back.audio + ')');

    const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
    check(await tapName(page, 'ShortVideoButton'), 'the title\'s link button is on screen');
    const target = await Promise.race([opened, sleep(10000).then(() => null)]);
    const info = target && target._getTargetInfo ? target._getTargetInfo() : {};
    const links = await page.evaluate(() => Module.dressupOpenedLinks || []);
    check(target !== null && info.canAccessOpener === false && links.length === 1,
          'the link opened in a new tab that has no hold on the game (' + JSON.stringify({url: links[0], canAccessOpener: info.canAccessOpener}) + ')');
    if (target) {
      const p = await target.page().catch(() => null);
      if (p) await p.close();
    }
    await page.close();
  },

  // Offline, a locked item asks for the network instead of showing the simulated ad; online again,
  // the ad shows.
  async offline({browser, base, outDir}) {
    const page = await newPage(browser);
    await page.goto(base + 'index.html?scene=MainGame&slot=0&script=test/locked_item.script&shot-dir=/out', {waitUntil: 'load'});
    await waitFor(page, () => { try { Module.FS.stat('/out/locked_item_shown.json'); return true; } catch (e) { return false; } },
                  90000, 'the locked item to be shown');
    await waitFor(page, () => {
      const d = JSON.parse(Module.UTF8ToString(Module.ccall('dressup_dump', 'number', [], [])));
      return d.ads && d.ads.rewardedLoaded;
    }, 30000, 'a rewarded ad to load');
    await page.setOfflineMode(true);
    check(await page.evaluate(() => navigator.onLine === false), 'the browser is offline');
    await tapName(page, 'Item19008');
    await sleep(600);
    let d = await pageDump(page);
    const adShown = () => objectActive(page, 'AdRewarded');
    check(d.ads.toast === 'Please check your network connection.' && !(await adShown()),
          'offline, a locked item shows the network toast and no ad (toast "' + d.ads.toast + '")');
    await page.screenshot({path: path.join(outDir, 'phone_offline_toast.png')});
    await page.setOfflineMode(false);
    await sleep(3500);  // one toast per three seconds
    await tapName(page, 'Item19008');
    const shown = await waitFor(page, () => {
      const d = JSON.parse(Module.UTF8ToString(Module.ccall('dressup_dump', 'number', [], [])));
      const find = (os) => { for (const o of os || []) { if (o.name === 'AdRewarded') return o; const c = find(o.children); if (c) return c; } return null; };
      const o = find(d.objects);
      return o && o.active;
    }, 10000, 'the ad').then(() => true, () => false);
    d = await pageDump(page);
    check(shown, 'online again, the same tap shows the rewarded ad (toast "' + d.ads.toast + '")');
    await page.close();
  },

  // Back opens and closes the quit panel; its yes leaves the game for the page before it, or,
  // where there is none, ends on a readable page with a way to play again.
  async back({browser, base, outDir, cdp}) {
    let page = await newPage(browser);
    await page.goto(base + 'test/start.html');
    await page.goto(base + 'index.html?scene=Title', {waitUntil: 'load'});
    await waitFor(page, () => Module.dressupScene === 'Title' && Module.dressupFrames > 30, 60000, 'the title');
    await page.touchscreen.tap(20, 20);
    // Open: its yes button is on screen (located only while it shows).
    const quitPanel = async (open) => {
      for (const t0 = Date.now(); Date.now() - t0 < 10000; await sleep(100))
        if (((await cssPoint(page, 'QuitYesButton')) !== null) === open) return true;
      return false;
    };
    const panel = async (open, what) => {
      await page.evaluate(() => history.back());
      check(await quitPanel(open), what);
    };
    await panel(true, 'the browser\'s back opened the quit panel');
    await panel(false, 'a second back closed it');
    await panel(true, 'a third opened it again');
    const url = page.url();
    await tapName(page, 'QuitYesButton');
    let outcome = await quitOutcome(page, url);
    check(outcome === 'left' && page.url().endsWith('/test/start.html'),
          'its yes left the game for the page before it (' + outcome + ', now at ' + page.url() + ')');
    await page.close();

    // A tab opened at the game's address (a new page's own first entry would come before it).
    const made = browser.waitForTarget((t) => t.url().includes('index.html?scene=Title#first'));
    await cdp.send('Target.createTarget', {url: base + 'index.html?scene=Title#first'});
    page = await (await made).page();
    await page.setViewport(phone);
    await waitFor(page, () => typeof Module !== 'undefined' && Module.dressupScene === 'Title' && Module.dressupFrames > 30,
                  60000, 'the title');
    const entries = await page.evaluate(() => history.length);
    await page.evaluate(() => history.back());
    check(await quitPanel(true), 'the back opened the quit panel of a tab opened at the game');
    const at = page.url();
    await tapName(page, 'QuitYesButton');
    outcome = await quitOutcome(page, at);
    if (outcome === 'ended') {
      await page.screenshot({path: path.join(outDir, 'phone_game_over.png')});
      const look = await page.evaluate(() => {
        const c = document.getElementById('dressup-card');
        const r = c.getBoundingClientRect();
        return {bg: getComputedStyle(c).backgroundColor, ink: getComputedStyle(c.querySelector('p')).color,
                text: c.querySelector('p').textContent, button: c.querySelector('button').textContent,
                covers: r.width >= innerWidth && r.height >= innerHeight};
      });
      const ratio = contrast(look.bg, look.ink);
      check(look.covers && ratio >= 7 && look.button !== '' && entries === 2,
            'with no page before, the game ends on a page of its own: "' + look.text + '" (contrast ' + ratio.toFixed(1) +
            ':1) and "' + look.button + '"');
      await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.tap('#dressup-card button')]);
      const again = await waitFor(page, () => Module.dressupScene === 'Title', 60000, 'the title again').then(() => true, () => false);
      check(again, '"' + look.button + '" starts the game again');
    } else {
      check(outcome === 'left', 'quitting left the game (' + outcome + ')');
    }
    await page.close();
  },
};

const pageDump = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module.ccall('dressup_dump', 'number', [], []))));
async function main() {
  const started = Date.now();
  const tour = path.join(sourceDir, 'tools', 'tour.script');
  const nativeOut = path.join(outDir, 'native');
  const nativeRun = runNative(tour, nativeOut);  // alongside the browser's run
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, protocolTimeout: 600000,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=user-gesture-required', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
  const figures = {};
  const downloads = path.join(outDir, 'downloads');
  fs.mkdirSync(downloads, {recursive: true});
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  const ctx = {browser, base, figures, outDir, cdp};
  try {
    if (opts.only) {
      for (const name of opts.only.split(',')) {
        if (!sections[name]) throw new Error('no section ' + name + ' (' + Object.keys(sections).join(', ') + ')');
        await sections[name](ctx);
      }
      return;
    }
    // 1. The tour under the fixed clock, its shares handed to the browser (the desktop's run
    // records them: the dumps' record of shares is the same either way).
    let page = await newPage(browser);
    const t0 = Date.now();
    await page.goto(base + 'index.html?headless&script=scripts/tour.script&shot-dir=/out&frame-stats&share=open' +
                    '&gallery-dir=/out/gallery&cache-dir=/out/cache&photo-time=' + kPhotoTime, {waitUntil: 'load'});
    await waitFor(page, () => Module.dressupExit !== undefined, 900000, 'the tour to finish in the browser');
    const status = await page.evaluate(() => Module.dressupExit);
    log('the tour took', ((Date.now() - t0) / 1000).toFixed(1), 's in the browser');
    check(status === 0, 'the tour ran to its end in the browser with no failed command (status ' + status + ')');
    const webDump = JSON.parse((await readFile(page, '/out/17_character_select.json')).toString());
    const webShot = await readFile(page, '/out/17_character_select_saved_outfit.png');
    // The tour's last dump, after the photo's outfit went into slot 2 and slot 2's unsaved outfit was
    // kept as its draft: what a reload must find.
    const webLast = JSON.parse((await readFile(page, '/out/20_draft_kept.json')).toString());
    fs.writeFileSync(path.join(outDir, 'web_17_character_select.json'), JSON.stringify(webDump, null, 1));
    fs.writeFileSync(path.join(outDir, 'web_17_character_select_saved_outfit.png'), webShot);
    for (const shot of ['02_title.png', '05_dressup.png', '08_shirt.png', '13_save_popup.png'])
      fs.writeFileSync(path.join(outDir, 'web_' + shot), await readFile(page, '/out/' + shot));
    // 4. The saved photo, as the player gets it from a browser: the download, the same bytes as
    // the album's copy in the page.
    const photoName = 'Screenshot_' + kPhotoTime + '_dressup.png';
    const offered = await page.evaluate(() => Module.dressupOffered || []);
    log('files offered to the player:', JSON.stringify(offered));
    check(offered.some((o) => o.name === photoName && o.how === 'download'), 'saving the photo offered it as a download');
    const album = await readFile(page, '/out/gallery/dressupScreenshots/' + photoName);
    const downloaded = path.join(downloads, photoName);
    check(await waitForFile(downloaded) && Buffer.compare(fs.readFileSync(downloaded), album) === 0,
          'the downloaded photo is the saved one, byte for byte (' + album.length + ' bytes)');
    fs.rmSync(downloaded, {force: true});  // the share below goes out under the same name
    // Whatever the tour saved reaches IndexedDB before the page goes.
    await waitFor(page, () => !Module.dressupSyncing && Module.dressupSyncs > 0, 30000, 'the browser storage');

    const native = await nativeRun;
    check(native.code === 0, 'the desktop build played the same tour (status ' + native.code + ')');
    const nativeDump = JSON.parse(fs.readFileSync(path.join(nativeOut, '17_character_select.json'), 'utf8'));
    const nativeShot = fs.readFileSync(path.join(nativeOut, '17_character_select_saved_outfit.png'));
    check(webDump.scene === nativeDump.scene && webDump.frame === nativeDump.frame,
          'same scene and frame at the end: ' + webDump.scene + ' ' + webDump.frame + ' / ' + nativeDump.scene + ' ' + nativeDump.frame);
    // A sticker drops at a random point (seeded afresh on every run, on either build): its
    // position is masked, its item kept.
    const record = (prefs) => JSON.stringify(Object.fromEntries(Object.entries(prefs).map(([k, v]) =>
      [k, typeof v === 'string' && /^-?\d+,-?[\d.e+-]+,-?[\d.e+-]+$/.test(v) ? v.split(',')[0] + ',x,y' : v])));
    check(record(webDump.prefs) === record(nativeDump.prefs),
          'the same stored record (every preference; a sticker\'s random drop point aside)');
    const sel = (d) => JSON.stringify({slot: d.characterSelect.characterSlot, max: d.characterSelect.characterSlotMax,
                                       layers: d.characterSelect.layerState, list: d.characterSelect.list,
                                       previews: d.characterSelect.previews.map((p) => p.slots)});
    check(sel(webDump) === sel(nativeDump), 'the same selection, slot list and preview outfits');
    const diff = await comparePngs(page, webShot, nativeShot);
    log('saved-outfit screenshot against the desktop\'s: mean difference', diff.mean && diff.mean.toFixed(3),
        'of 255; pixels far off', diff.farShare !== undefined ? (diff.farShare * 100).toFixed(3) + ' %' : '-');
    // The sticker's random drop point moves a few thousand pixels; a wrong or broken frame moves most.
    check(!diff.sizeMismatch && diff.mean < 3 && diff.farShare < 0.03, 'the saved outfit\'s picture is close to the desktop\'s');
    figures.nativeStats = native.stdout.split('\n').filter((l) => l.includes('frame update on'));
    figures.browserStats = (await page.evaluate(() => Module.dressupStatsLines || []));
    await page.close();

    // 2. A reload keeps the saved outfit.
    page = await newPage(browser);
    await page.goto(base + 'index.html?headless&script=test/dump_prefs.script&shot-dir=/out', {waitUntil: 'load'});
    await waitFor(page, () => Module.dressupExit !== undefined, 120000, 'the reloaded page to dump its store');
    const reloaded = JSON.parse((await readFile(page, '/out/after_reload.json')).toString());
    check(JSON.stringify(reloaded.prefs) === JSON.stringify(webLast.prefs),
          'after a reload the store holds what the tour saved (' + Object.keys(reloaded.prefs).length + ' keys)');
    await page.close();

    // 4, continued. A photo shared from the dress-up screen goes to the browser's share sheet (or,
    // where the browser cannot share files, as headless Chromium on Linux cannot, the download).
    page = await newPage(browser);
    await page.goto(base + 'index.html?headless&scene=MainGame&slot=0&share=open&script=test/share_photo.script' +
                    '&shot-dir=/out&gallery-dir=/out/gallery&cache-dir=/out/cache&photo-time=' + kPhotoTime, {waitUntil: 'load'});
    await waitFor(page, () => Module.dressupExit !== undefined, 120000, 'the photo to be shared');
    const sharedDump = JSON.parse((await readFile(page, '/out/shared.json')).toString());
    const shares = (sharedDump.device || {}).shares || [];
    const share = shares[0] || {files: []};
    const sharedFile = share.name || '';
    const handed = await page.evaluate(() => Module.dressupOffered || []);
    log('shared', JSON.stringify(shares), '; offered', JSON.stringify(handed));
    check(sharedFile === photoName && share.text === 'My outfit from dressup!',
          'the share names the photo as the gallery does and carries the locale\'s text (' + sharedFile + ', "' + share.text + '")');
    check(sharedFile !== '' && handed.some((o) => o.name === sharedFile && (o.how === 'share' || o.how === 'download')),
          'sharing the photo handed ' + (sharedFile || 'nothing') + ' to the browser (' +
          (handed.find((o) => o.name === sharedFile) || {how: 'not at all'}).how + ')');
    if (handed.some((o) => o.name === sharedFile && o.how === 'download')) {
      const file = path.join(downloads, sharedFile);
      check(await waitForFile(file) && Buffer.compare(fs.readFileSync(file), await readFile(page, share.files[0])) === 0,
            'the shared photo arrived as a download, byte for byte');
    }
    await page.close();

    // 3. Touch and back in play (the real clock), and the figures of a page load.
    page = await newPage(browser);
    const load0 = Date.now();
    await page.goto(base + 'index.html?scene=Title', {waitUntil: 'load'});
    await waitFor(page, () => (Module.dressupScenes || []).some((s) => s.scene === 'Title'), 60000, 'the title');
    figures.loadToTitleMs = await page.evaluate(() =>
      Math.round(Module.dressupScenes.find((s) => s.scene === 'Title').at));
    figures.loadToFirstFrameMs = await page.evaluate(() => Math.round(Module.dressupScenes[0].at));
    log('page load to the first title frame:', figures.loadToTitleMs, 'ms (navigation start to the frame)', Date.now() - load0, 'ms wall');
    await waitFor(page, () => Module.dressupFrames > 30, 30000, 'the title to settle');
    await page.screenshot({path: path.join(outDir, 'phone_title.png')});
    // The frame sits in the middle of the phone's screen at the width of it, black above and below.
    const placed = await page.evaluate(async (b64) => {
      const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const dpr = img.width / innerWidth, frameH = innerWidth * 1280 / 720, top = (innerHeight - frameH) / 2;
      const rowLit = (cssY) => {
        const d = g.getImageData(0, Math.round(cssY * dpr), img.width, 1).data;
        let lit = 0;
        for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) lit++;
        return lit / (d.length / 4);
      };
      return {above: rowLit(top - 3), top: rowLit(top + 3), bottom: rowLit(top + frameH - 3), below: rowLit(top + frameH + 3)};
    }, fs.readFileSync(path.join(outDir, 'phone_title.png')).toString('base64'));
    check(placed.above < 0.01 && placed.below < 0.01 && placed.top > 0.9 && placed.bottom > 0.9,
          'the frame fills the phone\'s width, letterboxed in the middle (' + JSON.stringify(placed) + ')');
    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
    const soundBefore = await audioState();
    let p = await cssPoint(page, 'TitleStartButton');
    check(p !== null, 'the title\'s start button is on screen');
    await page.touchscreen.tap(p.x, p.y);
    await waitFor(page, () => Module.dressupScene === 'CharacterSelect', 30000, 'a touch to open character select');
    check(true, 'a tap on the start button opened character select');
    await waitFor(page, () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
                  10000, 'the sound to start').catch(() => {});
    const soundAfter = await audioState();
    // (Whether the browser held the sound back before the touch is its own policy: headless
    // Chromium may let it run at once, a phone's browser does not.)
    check(soundAfter === 'running', 'the sound plays after the first touch (audio ' + soundBefore + ' -> ' + soundAfter + ')');
    await waitFor(page, () => Module.dressupFrames > 0, 1000, 'frames');
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({path: path.join(outDir, 'phone_character_select.png')});
    // The browser's back is the back key: the quit panel, whose yes ends the game.
    await page.evaluate(() => history.back());
    await waitFor(page, () => {
      const d = JSON.parse(Module.UTF8ToString(Module.ccall('dressup_dump', 'number', [], [])));
      const find = (os) => { for (const o of os || []) { if (o.name === 'QuitYesButton') return o; const c = find(o.children); if (c) return c; } return null; };
      const b = find(d.objects);
      return b && b.active;
    }, 15000, 'the browser\'s back to open the quit panel');
    check(true, 'the browser\'s back opened the quit panel');
    await new Promise((r) => setTimeout(r, 400));
    await page.screenshot({path: path.join(outDir, 'phone_quit_panel.png')});
    p = await cssPoint(page, 'QuitYesButton');
    const quitFrom = page.url();
    await page.touchscreen.tap(p.x, p.y);
    const quitted = await quitOutcome(page, quitFrom);
    check(quitted !== 'nothing', 'a tap on the quit panel\'s yes ended the game (' + quitted + ')');
    await page.close();

    // The dress-up screen in play, for one frame's update with the browser's own renderer.
    page = await newPage(browser);
    await page.goto(base + 'index.html?scene=MainGame&slot=0&frame-stats&frames=600', {waitUntil: 'load'});
    await waitFor(page, () => Module.dressupScene === 'MainGame' && Module.dressupFrames > 60, 60000, 'the dress-up screen');
    // A finger drags the category menu: the first cell moves with it.
    const m1 = await cssPoint(page, 'Menu1'), m3 = await cssPoint(page, 'Menu3');
    check(m1 && m3, 'the category menu is on screen');
    const horizontal = Math.abs(m3.x - m1.x) > Math.abs(m3.y - m1.y);
    await page.touchscreen.touchStart(m3.x, m3.y);
    for (let i = 1; i <= 10; i++) {
      await page.touchscreen.touchMove(m3.x - (horizontal ? i * 14 : 0), m3.y - (horizontal ? 0 : i * 14));
      await new Promise((r) => setTimeout(r, 20));
    }
    await page.touchscreen.touchEnd();
    await new Promise((r) => setTimeout(r, 600));
    const moved = await cssPoint(page, 'Menu1');
    const shift = moved ? Math.hypot(moved.x - m1.x, moved.y - m1.y) : Infinity;
    check(shift > 20, 'a touch drag scrolled the category menu (its first cell ' +
          (moved ? 'moved ' + shift.toFixed(0) + ' px' : 'scrolled out of view') + ')');
    // A tap on a category opens it.
    const menu = await cssPoint(page, 'Menu7') || await cssPoint(page, 'Menu3');
    await page.touchscreen.tap(menu.x, menu.y);
    await new Promise((r) => setTimeout(r, 600));
    const opened = (await pageDump(page)).dressup.currentMainMenu;
    check(opened === 7 || opened === 3, 'a tap opened a category (now ' + opened + ')');
    await page.screenshot({path: path.join(outDir, 'phone_dressup.png')});
    await waitFor(page, () => Module.dressupExit !== undefined, 120000, 'the dress-up screen to run 600 frames');
    figures.browserPlayStats = await page.evaluate(() => Module.dressupStatsLines || []);
    await page.close();

    // A finger drags a pet sticker (placed by a script, which waits on the real clock meanwhile).
    page = await newPage(browser);
    await page.goto(base + 'index.html?scene=MainGame&slot=0&script=test/sticker.script&shot-dir=/out', {waitUntil: 'load'});
    await waitFor(page, () => { try { Module.FS.stat('/out/sticker_placed.json'); return true; } catch (e) { return false; } },
                  60000, 'the sticker to be placed');
    const placedSticker = JSON.parse((await readFile(page, '/out/sticker_placed.json')).toString()).dressup.stickers[0];
    const centre = await cssPoint(page, 'CoordiView/Accessories/22001');
    check(placedSticker && centre, 'a pet sticker is on the dress-up screen');
    // Its first spot is beside the head, its right half under the stylist's options button with
    // the banner shown: the finger takes its left half, as a player's would.
    const grip = {x: centre.x - 10, y: centre.y};
    await page.touchscreen.touchStart(grip.x, grip.y);
    for (let k = 1; k <= 10; k++) {
      await page.touchscreen.touchMove(grip.x - k * 4, grip.y - k * 4);  // up and left, away from the bin
      await new Promise((r) => setTimeout(r, 30));
    }
    await page.touchscreen.touchEnd();
    await waitFor(page, () => Module.dressupExit !== undefined, 60000, 'the sticker script to end');
    const draggedSticker = JSON.parse((await readFile(page, '/out/sticker_dragged.json')).toString()).dressup.stickers[0];
    log('sticker', JSON.stringify(placedSticker), '->', JSON.stringify(draggedSticker));
    check(draggedSticker && draggedSticker.x < placedSticker.x - 0.1 && draggedSticker.y > placedSticker.y + 0.1,
          'a touch drag moved the sticker up and left');
    await page.close();

    // Two fingers spread on the character zoom the view (touch points in CSS pixels, through the
    // letterboxed frame: the logical middle of the play area and 60 units either side).
    page = await newPage(browser);
    await page.goto(base + 'index.html?scene=MainGame&slot=0', {waitUntil: 'load'});
    await waitFor(page, () => Module.dressupScene === 'MainGame' && Module.dressupFrames > 60, 60000, 'the dress-up screen');
    const frame = await frameInPage(page);
    const at = (lx, ly, id) => toCss(frame, lx, ly, id);
    const zoomBefore = ((await pageDump(page)).dressup || {}).zoom;
    const touch = (type, spread) => page._client().send('Input.dispatchTouchEvent', {type,
      touchPoints: type === 'touchEnd' ? [] : [at(360 - spread, 430, 0), at(360 + spread, 430, 1)]});
    await touch('touchStart', 60);
    for (let k = 1; k <= 10; k++) {
      await touch('touchMove', 60 + k * 9);
      await new Promise((r) => setTimeout(r, 30));
    }
    await touch('touchEnd', 0);
    await new Promise((r) => setTimeout(r, 300));
    const zoomAfter = ((await pageDump(page)).dressup || {}).zoom;
    log('pinch: zoom', JSON.stringify(zoomBefore), '->', JSON.stringify(zoomAfter));
    check(zoomBefore && zoomAfter && zoomAfter.scale > zoomBefore.scale * 1.3,
          'a two-finger pinch zoomed the dress-up view (' + (zoomBefore && zoomBefore.scale) + ' -> ' + (zoomAfter && zoomAfter.scale) + ')');
    await page.screenshot({path: path.join(outDir, 'phone_dressup_pinched.png')});
    await page.close();

    for (const run of Object.values(sections)) await run(ctx);
  } finally {
    await browser.close();
    server.close();
  }

  // The download: what a phone fetches.
  let plain = 0, gz = 0;
  const parts = [];
  const pack = JSON.parse(fs.readFileSync(path.join(webDir, 'build.json'), 'utf8')).pack;
  for (const f of ['index.html', 'loader.js', 'index.js', 'index.wasm', ...pack.parts.map((p) => p.file)]) {
    const data = fs.readFileSync(path.join(webDir, f));
    const z = zlib.gzipSync(data, {level: 9}).length;
    plain += data.length;
    gz += z;
    parts.push(f + ' ' + (data.length / 1e6).toFixed(2) + ' MB (gzip ' + (z / 1e6).toFixed(2) + ')');
  }
  figures.download = parts.join(', ') + '; total ' + (plain / 1e6).toFixed(2) + ' MB plain, ' + (gz / 1e6).toFixed(2) + ' MB gzip';
  for (const [k, v] of Object.entries(figures)) log('figure', k + ':', typeof v === 'string' ? v : JSON.stringify(v));
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 1));
  log('took', ((Date.now() - started) / 1000).toFixed(1), 's');
  finish();
}

main().then(() => {
  if (!opts.only) return;
  finish();
}).catch((e) => {
  console.log('FAIL ' + (e && e.stack || e));
  process.exit(1);
});
