// The browser build as a phone meets it over a network, served by ./dev web-serve's own server
// (tools/web/serve.py) in headless Chromium:
//   1. the server answers with the brotli or gzip copy the browser's Accept-Encoding takes;
//   2. a first visit on a throttled line (Fast 4G: 9 Mbps down, 60 ms): the loading screen and its
//      one bar, the first drawn frame and the title timed; then a tap on the title's start while
//      the last part of the pack is held back waits on the loading screen, and opens character
//      select once the part is in;
//   3. the manifest and installability as the browser reports them, persistent storage asked;
//   4. a return visit (the service worker's cache) timed to the first frame;
//   5. the server gone: a reload still plays, from the service worker's cache;
//   6. over HTTPS with the certificate the server made (trusted by its key, as a phone trusts the
//      server's authority): a secure context with its service worker;
//   7. a new build on the server: fetched beside the old one while the old one plays, taken whole
//      at the next start, the old cache gone.
//
//   node load.cjs --web DIR --source DIR --out DIR [--chromium PATH]
'use strict';
const fs = require('fs');
const path = require('path');
const http = require('http');
const {spawn, execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const {opts, check, log, sleep, newPhonePage, finish, cssPoint} = require('./harness.cjs');
const webDir = path.resolve(opts.web), sourceDir = path.resolve(opts.source), outDir = path.resolve(opts.out);
const chromium = opts.chromium || '/usr/bin/chromium';
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false};
const fast4g = {offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 / 4};
fs.mkdirSync(outDir, {recursive: true});

// ./dev web-serve's server on free ports, its certificate in the test's folder: made on the
// first start (`fresh`), kept after.
const certDir = path.join(outDir, 'cert');
function startServer(fresh, dir = webDir) {
  if (fresh) fs.rmSync(certDir, {recursive: true, force: true});
  const child = spawn('python3', [path.join(sourceDir, 'tools', 'web', 'serve.py'), dir, '0', '0'],
                      {env: {...process.env, DRESSUP_CERT_DIR: certDir, DRESSUP_SERVE_QUIET: '1'}, stdio: ['ignore', 'pipe', 'pipe']});
  child.stderr.on('data', (d) => process.stderr.write('server: ' + d));
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/localhost:(\d+)\/ and https:\/\/localhost:(\d+)\//.exec(out);
      if (m && out.includes('certificate')) resolve({child, port: +m[1], httpsPort: +m[2], certDir});
    });
    child.on('exit', (code) => reject(new Error('the server ended (' + code + '): ' + out)));
  });
}

// One GET with the given Accept-Encoding: status, coding and the body's length on the wire.
function get(port, file, acceptEncoding) {
  return new Promise((resolve, reject) => {
    http.get({host: '127.0.0.1', port, path: '/' + file, headers: acceptEncoding ? {'Accept-Encoding': acceptEncoding} : {}}, (res) => {
      let n = 0;
      res.on('data', (d) => { n += d.length; });
      res.on('end', () => resolve({status: res.statusCode, coding: res.headers['content-encoding'] || 'identity', bytes: n,
                                   vary: res.headers.vary}));
    }).on('error', reject);
  });
}

const newPage = (context) => newPhonePage(context, phone);
const waitFor = (page, fn, timeout, what, ...args) =>
  page.waitForFunction(fn, {timeout, polling: 50}, ...args).catch(() => {
    throw new Error('timed out after ' + timeout / 1000 + ' s waiting for ' + what);
  });
const sceneAt = (page, name) => page.evaluate((n) => {
  const s = (Module.dressupScenes || []).find((e) => e.scene === n);
  return s ? Math.round(s.at) : null;
}, name);

async function main() {
  const build = JSON.parse(fs.readFileSync(path.join(webDir, 'build.json'), 'utf8'));
  const server = await startServer(true);
  const base = 'http://127.0.0.1:' + server.port + '/';
  const figures = {};

  // 1. Precompressed copies by Accept-Encoding.
  for (const [file, accept, coding] of [
    ['index.wasm', 'gzip, deflate, br', 'br'], ['index.wasm', 'gzip', 'gzip'], ['index.wasm', '', 'identity'],
    ['index.wasm', 'br;q=0, gzip', 'gzip'], ['pack-1.data', 'br', 'br'], ['index.js', '*', 'br'],
    ['icons/icon-192.png', 'gzip, br', 'identity']]) {
    const r = await get(server.port, file, accept);
    const expected = fs.statSync(path.join(webDir, file + (coding === 'br' ? '.br' : coding === 'gzip' ? '.gz' : ''))).size;
    check(r.status === 200 && r.coding === coding && r.bytes === expected && r.vary === 'Accept-Encoding',
          `${file} for Accept-Encoding "${accept}": ${r.coding}, ${r.bytes} bytes (want ${coding}, ${expected})`);
  }

  // The browser trusts the server's certificate by its key, as a phone that installed the
  // server's authority trusts it.
  const spki = execFileSync('bash', ['-c', 'openssl x509 -pubkey -noout -in "$1" | openssl pkey -pubin -outform der | ' +
                                     'openssl dgst -sha256 -binary | base64', '-', path.join(server.certDir, 'server.crt')]).toString().trim();
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, protocolTimeout: 300000,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-certificate-errors-spki-list=' + spki, '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
  try {
    // 2. A first visit on Fast 4G, in the browser's fresh profile (nothing cached; not a private
    // window, where a browser offers no install).
    const context = browser.defaultBrowserContext();
    let page = await newPage(context);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', fast4g);
    // The bar, sampled as the page loads: it must only grow, and reach the end.
    await page.evaluateOnNewDocument(() => {
      window.dressupBarSeen = [];
      const sample = () => {
        const bar = document.getElementById('loading-bar'), screen = document.getElementById('loading');
        if (bar && screen) window.dressupBarSeen.push({pct: parseFloat(bar.style.width) || 0, shown: screen.style.display !== 'none'});
        if (!window.Module || !Module.dressupPackComplete) setTimeout(sample, 100);
        else window.dressupBarDone = true;  // this sample was taken with the whole pack in
      };
      document.addEventListener('DOMContentLoaded', sample);
    });
    await page.goto(base + 'index.html', {waitUntil: 'domcontentloaded'});
    const loadingShown = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none');
    check(loadingShown, 'the loading screen shows while the game downloads');
    await waitFor(page, () => Module.dressupFrames > 0, 60000, 'the first frame');
    await page.screenshot({path: path.join(outDir, 'load_first_frame.png')});
    figures.firstFrameMs = await page.evaluate(() => Math.round(Module.dressupScenes[0].at));
    await waitFor(page, () => Module.dressupScene === 'Title', 60000, 'the title');
    figures.titleMs = await sceneAt(page, 'Title');
    // Where the time went: each download's end, from the navigation's start.
    figures.firstVisitDownloads = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => /index\.(js|wasm)$|pack-\d\.data$|build\.json$/.test(e.name))
      .map((e) => e.name.split('/').pop() + ' ' + Math.round(e.startTime) + '-' + Math.round(e.responseEnd) + ' ms, ' +
                  e.transferSize + ' bytes'));
    const names = figures.firstVisitDownloads.map((d) => d.split(' ')[0]);
    check(names.length === new Set(names).size, 'every file was downloaded once (' + names.join(', ') + ')');
    const arrivedAtTitle = await page.evaluate(() => Module.dressupPartsArrived);
    log('first visit on Fast 4G: first frame', figures.firstFrameMs, 'ms, title', figures.titleMs, 'ms; parts in at the title:',
        arrivedAtTitle, 'of', build.pack.parts.length);
    // Figures, not checks: the goals (first frame under 3 s, title under 6 s) are read off the log,
    // since a loaded machine's timing says nothing of the page's.
    log('figure goals: first frame under 3000 ms, title under 6000 ms');
    await page.screenshot({path: path.join(outDir, 'load_title.png')});
    await waitFor(page, () => Module.dressupScene === 'CharacterSelect' || Module.dressupPackComplete, 60000, 'the rest of the pack');
    figures.packCompleteMs = await page.evaluate(() => Math.round(Module.dressupPackComplete));
    // The sampler's last sample comes up to one period after the pack is complete.
    await waitFor(page, () => window.dressupBarDone, 10000, 'the loading bar\'s sample with the whole pack in');
    const bar = await page.evaluate(() => window.dressupBarSeen);
    const shownPcts = bar.filter((b) => b.shown).map((b) => b.pct);
    let grows = true;
    for (let i = 1; i < bar.length; i++) grows = grows && bar[i].pct >= bar[i - 1].pct;
    log('loading bar seen:', JSON.stringify(shownPcts.filter((p, i) => i % 5 === 0)));
    check(grows && bar.length > 0 && bar[bar.length - 1].pct === 100, 'the loading bar only grows, and ends full');

    // The start tapped while the last part is still on its way (held back here until then): the
    // title stays, under the loading screen, and character select follows once the part is in.
    {
      const holding = await browser.createBrowserContext();
      const p2 = await newPage(holding);
      let release;
      const released = new Promise((r) => { release = r; });
      await p2.setRequestInterception(true);
      const last = build.pack.parts[build.pack.parts.length - 1].file;
      p2.on('request', (r) => (r.url().endsWith('/' + last) ? released.then(() => r.continue()) : r.continue()));
      await p2.goto(base + 'index.html', {waitUntil: 'domcontentloaded'});
      await waitFor(p2, () => Module.dressupScene === 'Title' && Module.dressupFrames > 30, 60000, 'the title (the last part held back)');
      const start = await cssPoint(p2, 'TitleStartButton');
      await p2.touchscreen.tap(start.x, start.y);
      await sleep(1000);
      const held = await p2.evaluate(() => ({scene: Module.dressupScene, parts: Module.dressupPartsArrived,
        loading: getComputedStyle(document.getElementById('loading')).display !== 'none' &&
                 document.getElementById('loading').classList.contains('over-game')}));
      await p2.screenshot({path: path.join(outDir, 'load_waiting_for_the_rest.png')});
      check(held.scene === 'Title' && held.loading && held.parts === build.pack.parts.length - 1,
            'a start tapped before the last part arrived waits on the title under the loading screen (' + JSON.stringify(held) + ')');
      release();
      await waitFor(p2, () => Module.dressupScene === 'CharacterSelect', 60000, 'character select once the last part is in');
      check(await p2.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none'),
            'once the last part arrived character select opened and the loading screen went away');
      // Its music came with the last part, after the sound manager had asked for it.
      await sleep(500);
      const sound = await p2.evaluate(() => JSON.parse(Module.UTF8ToString(Module.ccall('dressup_dump', 'number', [], []))).sound);
      check(sound && sound.musicPlaying && /ingame_music/.test(sound.music),
            'the music of a later screen, which arrived with the last part, plays (' + JSON.stringify(sound) + ')');
      await p2.close();
      await holding.close();
    }

    // 3. The browser's own word on the manifest and on installing it, and persistent storage.
    await waitFor(page, () => Module.dressupWorker === 'ready' && navigator.serviceWorker.controller, 60000, 'the service worker');
    const manifest = await cdp.send('Page.getAppManifest');
    const installable = await cdp.send('Page.getInstallabilityErrors');
    log('manifest errors', JSON.stringify(manifest.errors), '; installability errors', JSON.stringify(installable.installabilityErrors));
    check(manifest.errors.length === 0 && JSON.parse(manifest.data).display === 'fullscreen',
          'the browser reads the manifest without errors (' + manifest.url + ')');
    check(installable.installabilityErrors.length === 0, 'the browser finds the game installable');
    const persisted = await page.evaluate(() => Module.dressupPersisted);
    log('persistent storage asked; the browser answered', JSON.stringify(persisted));
    check(persisted === true || persisted === false, 'persistent storage was asked for');
    await page.close();

    // 4. A return visit: the service worker's copy, still on Fast 4G.
    page = await newPage(context);
    const cdp2 = await page.createCDPSession();
    await cdp2.send('Network.enable');
    await cdp2.send('Network.emulateNetworkConditions', fast4g);
    await page.goto(base + 'index.html', {waitUntil: 'domcontentloaded'});
    await waitFor(page, () => Module.dressupFrames > 0, 60000, 'the first frame of a return visit');
    figures.returnFirstFrameMs = await page.evaluate(() => Math.round(Module.dressupScenes[0].at));
    log('a return visit drew its first frame at', figures.returnFirstFrameMs, 'ms (goal under 1000 ms)');
    await page.close();

    // The figure of a frame at pixel ratio 3 (the frame drawn 1170 pixels across): the dress-up
    // screen's world update, and the time between animation frames (no threshold: a figure).
    page = await newPage(context);
    await page.goto(base + 'index.html?scene=MainGame&slot=0&frame-stats&frames=420', {waitUntil: 'load'});
    await waitFor(page, () => Module.dressupScene === 'MainGame' && Module.dressupFrames > 60, 60000, 'the dress-up screen');
    const gaps = await page.evaluate(() => new Promise((resolve) => {
      const t = [];
      const f = (now) => { t.push(now); if (t.length < 301) requestAnimationFrame(f); else resolve(t); };
      requestAnimationFrame(f);
    }));
    const d = gaps.slice(1).map((x, i) => x - gaps[i]).sort((a, b) => a - b);
    await waitFor(page, () => Module.dressupExit !== undefined, 300000, 'the dress-up screen to run its frames');
    figures.ratio3Frame = {canvas: await page.evaluate(() => Module.canvas.width + ' x ' + Module.canvas.height),
      animationFrameMedianMs: +d[150].toFixed(1), animationFrameMeanMs: +(d.reduce((a, b) => a + b, 0) / d.length).toFixed(1),
      update: (await page.evaluate(() => Module.dressupStatsLines)).filter((l) => l.includes('MainGame'))};
    await page.close();

    // 5. The server gone: the game still starts.
    server.child.kill();
    await new Promise((r) => server.child.once('exit', r));
    page = await newPage(context);
    await page.goto(base + 'index.html', {waitUntil: 'domcontentloaded'}).catch((e) => log('offline load:', e.message));
    await waitFor(page, () => window.Module && Module.dressupScene === 'Title', 60000, 'the title with the server gone');
    await page.screenshot({path: path.join(outDir, 'load_offline_title.png')});
    check(true, 'with the server gone a reload played to the title from the service worker\'s cache');
    await page.close();

    // 6. HTTPS, as a phone on the network opens it; the certificate of the first start is kept.
    const certBefore = fs.readFileSync(path.join(certDir, 'server.crt'));
    const again = await startServer(false);
    check(Buffer.compare(certBefore, fs.readFileSync(path.join(certDir, 'server.crt'))) === 0,
          'a second start of the server keeps the certificate it made on the first');
    const secure = await browser.createBrowserContext();
    page = await newPage(secure);
    await page.goto('https://127.0.0.1:' + again.httpsPort + '/index.html', {waitUntil: 'domcontentloaded'});
    await waitFor(page, () => window.Module && Module.dressupScene === 'Title', 60000, 'the title over HTTPS');
    await waitFor(page, () => Module.dressupWorker === 'ready' || String(Module.dressupWorker).startsWith('error'), 60000,
                  'the service worker over HTTPS');
    const secureState = await page.evaluate(() => ({secure: window.isSecureContext, worker: Module.dressupWorker,
                                                    share: typeof navigator.share, storage: !!navigator.storage}));
    check(secureState.secure && secureState.worker === 'ready' && secureState.storage,
          'over HTTPS the page is a secure context with its service worker (' + JSON.stringify(secureState) + ')');
    await page.close();
    await secure.close();
    again.child.kill();

    // 7. A new build replaces the old one cleanly. A copy of the build is served; after a first
    // visit its worker and build.json change (as a rebuild changes them).
    const copy = path.join(outDir, 'served-build');
    fs.rmSync(copy, {recursive: true, force: true});
    fs.mkdirSync(path.join(copy, 'icons'), {recursive: true});
    for (const f of fs.readdirSync(webDir)) if (fs.statSync(path.join(webDir, f)).isFile() && !/\.(a|ninja.*|txt|cmake)$|^\./.test(f)) fs.copyFileSync(path.join(webDir, f), path.join(copy, f));
    for (const f of fs.readdirSync(path.join(webDir, 'icons'))) fs.copyFileSync(path.join(webDir, 'icons', f), path.join(copy, 'icons', f));
    const copied = await startServer(false, copy);
    const updating = await browser.createBrowserContext();
    const at = 'http://127.0.0.1:' + copied.port + '/index.html';
    page = await newPage(updating);
    await page.goto(at, {waitUntil: 'domcontentloaded'});
    await waitFor(page, () => Module.dressupWorker === 'ready' && navigator.serviceWorker.controller, 60000, 'the first build\'s worker');
    const oldVersion = await page.evaluate(() => Module.dressupBuild);
    const newVersion = 'next' + oldVersion.slice(4);
    for (const f of ['sw.js', 'build.json']) {
      const file = path.join(copy, f);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(oldVersion).join(newVersion));
      for (const z of ['.br', '.gz']) fs.rmSync(file + z, {force: true});
    }
    await page.goto(at, {waitUntil: 'domcontentloaded'});
    await waitFor(page, () => window.Module && Module.dressupScene === 'Title', 60000, 'the title while the new build installs');
    const during = await page.evaluate(() => Module.dressupBuild);
    await waitFor(page, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), 60000,
                  'the new build\'s worker to be installed and waiting');
    check(during === oldVersion, 'while the new build installs, the page plays the old one whole (' + during + ')');
    await page.close();
    page = await newPage(updating);
    await page.goto(at, {waitUntil: 'domcontentloaded'});
    let now = null;
    for (const t0 = Date.now(); Date.now() - t0 < 60000 && now !== newVersion; await sleep(200)) {
      now = await page.evaluate(() => window.Module && Module.dressupScene === 'Title' ? Module.dressupBuild : null).catch(() => null);
    }
    const cachesLeft = await page.evaluate(() => caches.keys());
    check(now === newVersion && cachesLeft.length === 1 && cachesLeft[0] === 'dressup-' + newVersion,
          'the next start plays the new build, and only its cache is left (' + now + '; ' + JSON.stringify(cachesLeft) + ')');
    await page.close();
    await updating.close();
    copied.child.kill();
  } finally {
    await browser.close();
    try { server.child.kill(); } catch (e) { /* gone already */ }
  }
  for (const [k, v] of Object.entries(figures)) log('figure', k + ':', v);
  fs.writeFileSync(path.join(outDir, 'load_figures.json'), JSON.stringify(figures, null, 1));
  finish();
}

main().catch((e) => {
  console.log('FAIL ' + (e && e.stack || e));
  process.exit(1);
});
