// The browser build's frame that handles an item tap, in the tab's own CPU time, at pixel ratio 1
// and 3 (the frame drawn 720 and 1170 pixels across). Headless Chromium with a phone's viewport
// and touch opens the dress-up screen and taps items of the open category, the page traced as it
// goes: a frame's figure is the thread time (tdur) of its animation-frame callback on the
// renderer's main thread, which is where the game's wasm, its WebGL calls and their uploads run;
// the GPU process (SwiftShader here, a phone's GPU there) is not counted. For each ratio: the
// idle frame's median, every tap frame (the slowest of the ten frames after the finger's lift),
// and what inside the slowest tap frame took the thread's time.
//
//   node web_tap.cjs --web DIR [--taps N] [--ratios 1,3] [--trace-dir DIR] [--chromium PATH]
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const {opts, log, sleep, newPhonePage, serveFolder, cssPoint} = require('../tests/web/harness.cjs');
const webDir = path.resolve(opts.web || 'build-web');
const chromium = opts.chromium || '/usr/bin/chromium';
const taps = +(opts.taps || 8);
const ratios = (opts.ratios || '1,3').split(',').map(Number);

const serve = () => serveFolder(webDir);

async function waitFor(page, fn, ms, what) {
  try {
    await page.waitForFunction(fn, {timeout: ms, polling: 100});
  } catch (e) {
    throw new Error('timed out waiting for ' + what);
  }
}


const median = (a) => (a.length ? [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)] : NaN);
const ms = (us) => +(us / 1000).toFixed(2);

async function measure(browser, base, ratio) {
  const page = await newPhonePage(browser, {width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
  await page.goto(base + 'index.html?scene=MainGame&slot=0', {waitUntil: 'load'});
  await waitFor(page, () => window.Module && Module.dressupScene === 'MainGame' && Module.dressupFrames > 90, 120000,
                'the dress-up screen');
  const canvas = await page.evaluate(() => Module.canvas.width + ' x ' + Module.canvas.height);
  // The first category's grid, settled.
  const menu = await cssPoint(page, 'Menu1');
  if (menu) await page.touchscreen.tap(menu.x, menu.y);
  await sleep(1500);
  const items = [];
  for (let uid = 1002; uid < 1020 && items.length < 4; uid++) {
    const p = await cssPoint(page, 'Item' + uid);
    if (p) items.push(p);
  }
  if (items.length < 2) throw new Error('fewer than two items of the first category on screen');
  await page.tracing.start({categories: ['devtools.timeline', 'toplevel', 'v8', 'gpu', 'disabled-by-default-devtools.timeline']});
  await sleep(1000);  // idle frames
  const lifts = [];
  for (let i = 0; i < taps; i++) {
    const p = items[i % items.length];
    await page.touchscreen.touchStart(p.x, p.y);
    await sleep(60);
    lifts.push(await page.evaluate(() => performance.timeOrigin + performance.now()));
    await page.touchscreen.touchEnd();
    await sleep(700);
  }
  const raw = Buffer.from(await page.tracing.stop());
  if (opts['trace-dir']) fs.writeFileSync(path.join(opts['trace-dir'], 'tap_ratio' + ratio + '.json'), raw);
  const trace = JSON.parse(raw.toString());
  await page.close();

  const events = trace.traceEvents || trace;
  // The renderer's main thread: where the animation frames fire.
  const frames = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X' && e.tdur !== undefined);
  if (!frames.length) throw new Error('no animation frames in the trace');
  const {pid, tid} = frames[0];
  const mine = frames.filter((e) => e.pid === pid && e.tid === tid);
  // Trace time is microseconds on the browser's monotonic clock; the page's clock is matched to it
  // through the first frame's start against its own performance.now() at the first lift.
  const marks = events.filter((e) => e.name === 'EventDispatch' && e.pid === pid && e.args && e.args.data &&
                                     e.args.data.type === 'touchend').map((e) => e.ts);
  // The item is put on a few frames after the finger's lift (the cell's press plays first): the
  // slowest of the ten frames that follow it.
  const tapFrames = marks.map((t) => mine.filter((f) => f.ts >= t).slice(0, 10)
                                        .reduce((a, f) => (!a || f.tdur > a.tdur ? f : a), null)).filter(Boolean);
  const tapSet = new Set(tapFrames);
  const idle = mine.filter((f) => !tapSet.has(f) && !marks.some((t) => f.ts >= t - 100000 && f.ts < t + 600000));
  // Inside the slowest tap frame: the thread's time by event name, each event's own time (less its
  // children's) on that thread.
  const worst = tapFrames.reduce((a, f) => (!a || f.tdur > a.tdur ? f : a), null);
  const inside = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.tdur !== undefined &&
                                      e.ts >= worst.ts && e.ts + e.dur <= worst.ts + worst.dur && e !== worst);
  const self = new Map();
  for (const e of inside) {
    const children = inside.filter((c) => c !== e && c.ts >= e.ts && c.ts + c.dur <= e.ts + e.dur);
    // Only the direct children count against it.
    const direct = children.filter((c) => !children.some((d) => d !== c && c.ts >= d.ts && c.ts + c.dur <= d.ts + d.dur));
    const own = e.tdur - direct.reduce((a, c) => a + c.tdur, 0);
    self.set(e.name, (self.get(e.name) || 0) + own);
  }
  const top = [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 6).map(([n, t]) => n + ' ' + ms(t));
  const tapMs = tapFrames.map((f) => ms(f.tdur)).sort((a, b) => a - b);
  return {ratio, canvas, taps: tapMs.length, idleFrameMedianMs: ms(median(idle.map((f) => f.tdur))),
          tapFrameMedianMs: ms(median(tapFrames.map((f) => f.tdur))), tapFrameRangeMs: [tapMs[0], tapMs[tapMs.length - 1]],
          tapFrameWallMedianMs: ms(median(tapFrames.map((f) => f.dur))), slowestTapInside: top};
}

async function main() {
  if (!fs.existsSync(path.join(webDir, 'index.html'))) throw new Error('no browser build in ' + webDir + ' (./dev web)');
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, protocolTimeout: 600000,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
           '--disable-backgrounding-occluded-windows'],
  });
  try {
    for (const ratio of ratios) {
      const f = await measure(browser, base, ratio);
      log('pixel ratio ' + f.ratio + ' (' + f.canvas + '): tap frame ' + f.tapFrameMedianMs + ' ms of tab CPU (median of ' +
          f.taps + ', ' + f.tapFrameRangeMs.join('-') + '; wall ' + f.tapFrameWallMedianMs + '), idle frame ' +
          f.idleFrameMedianMs + ' ms; inside the slowest: ' + f.slowestTapInside.join(', '));
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error('web:', e.message);
  process.exit(1);
});
