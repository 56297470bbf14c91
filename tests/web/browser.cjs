// The browser build in headless Chromium with a phone's viewport and touch:
//   1. the tour script under the fixed clock, its state dump and last screenshot set against the
//      desktop build's for the same script (same selection and stored record; the picture close);
//   2. a reload of the page keeps what the tour saved (the store lives in IndexedDB);
//   3. real touches and the browser's back: the title's start button, the character select's
//      slot list dragged, back to the quit panel, and its yes button ends the game; on the
//      dress-up screen a drag of the menu, a tap on a category and a two-finger pinch zoom;
//   4. the photo the tour saved reaches the player as a download, byte for byte, and its share
//      goes to the browser's share sheet (or, where the browser cannot share files, the download).
// Then the figures: download size, page load to the first title frame, one dress-up frame's update.
//
//   node browser.cjs --web DIR --native BUILD_DIR --source DIR --out DIR [--chromium PATH]
'use strict';
const fs = require('fs');
const path = require('path');
const http = require('http');
const zlib = require('zlib');
const {execFile} = require('child_process');
const puppeteer = require('puppeteer-core');

const opts = {};
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const webDir = path.resolve(opts.web), nativeDir = path.resolve(opts.native), sourceDir = path.resolve(opts.source);
const outDir = path.resolve(opts.out);
const chromium = opts.chromium || '/usr/bin/chromium';
const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false};
const testScripts = path.join(sourceDir, 'tests', 'web');
fs.rmSync(outDir, {recursive: true, force: true});
fs.mkdirSync(outDir, {recursive: true});

let failures = 0;
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
};
const log = (...a) => console.log('web:', ...a);

// Serves the browser build at / and this folder's scripts at /test/.
function serve() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    const file = url.startsWith('/test/') ? path.join(testScripts, url.slice(6))
                                          : path.join(webDir, url === '/' ? 'index.html' : url);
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

async function newPage(browser) {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/150.0 Mobile Safari/537.36'});
  page.on('console', (m) => { if (m.type() === 'error') log('page:', m.text()); });
  page.on('pageerror', (e) => log('page error:', e.message));
  return page;
}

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
  try {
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
    // The tour's last dump, after the photo's outfit went into slot 2: what a reload must find.
    const webLast = JSON.parse((await readFile(page, '/out/19_character_select.json')).toString());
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
    const sharedFile = shares.length && shares[0].files.length ? path.basename(shares[0].files[0]) : '';
    const handed = await page.evaluate(() => Module.dressupOffered || []);
    log('shared', JSON.stringify(shares.map((r) => r.files)), '; offered', JSON.stringify(handed));
    check(sharedFile !== '' && handed.some((o) => o.name === sharedFile && (o.how === 'share' || o.how === 'download')),
          'sharing the photo handed ' + (sharedFile || 'nothing') + ' to the browser (' +
          (handed.find((o) => o.name === sharedFile) || {how: 'not at all'}).how + ')');
    if (handed.some((o) => o.name === sharedFile && o.how === 'download')) {
      const file = path.join(downloads, sharedFile);
      check(await waitForFile(file) && Buffer.compare(fs.readFileSync(file), await readFile(page, shares[0].files[0])) === 0,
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
    await page.touchscreen.tap(p.x, p.y);
    await waitFor(page, () => Module.dressupExit !== undefined, 15000, 'the quit panel\'s yes to end the game');
    check(true, 'a tap on the quit panel\'s yes ended the game');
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
  console.log((failures ? failures + ' failed' : 'all passed'));
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.log('FAIL ' + (e && e.stack || e));
  process.exit(1);
});
