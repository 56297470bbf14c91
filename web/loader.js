// The page's first script: the loading screen, the game's files fetched in the order its screens
// need them with one progress bar over all of them, persistent storage and the service worker.
//
// build.json (written with the build) gives every file's size and the pack's parts in download
// order, each with the scenes it is enough for. The program and the first part come together; the
// game starts on them while the other parts follow, one at a time, written into /assets as each
// arrives. A screen whose part is still on its way is held (the game asks
// Module.dressupPackReadyFor before it switches) and the loading screen shows over the game until
// it is here. A scripted run, or an address that opens a later screen directly, starts once every
// part has arrived.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const waitForAll = params.has('script') || params.has('scene') || params.has('view');
  const screen = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const words = document.getElementById('loading-text');
  const lang = (navigator.language || 'en').slice(0, 2);
  const kLoading = {en: 'Loading', id: 'Memuat', ja: '読み込み中'}[lang] || 'Loading';
  const kFailed = {en: 'The game could not be downloaded. Check the connection and reload.',
                   id: 'Game tidak dapat diunduh. Periksa koneksi lalu muat ulang.',
                   ja: 'ゲームをダウンロードできませんでした。接続を確認して再読み込みしてください。'}[lang] ||
                  'The game could not be downloaded. Check the connection and reload.';

  // Bytes of every file the game needs, as they arrive (decoded bytes: a file's size is what the
  // bar counts, whatever the wire carried).
  const received = {};
  let total = 0;
  function show(fraction) {
    const pct = Math.max(0, Math.min(100, Math.floor(fraction * 100)));
    bar.style.width = pct + '%';
    words.textContent = kLoading + '… ' + pct + ' %';
  }
  function count(name, bytes) {
    received[name] = bytes;
    if (!total) return;  // shown once build.json has given the sizes
    let sum = 0;
    for (const k in received) sum += received[k];
    Module.dressupLoadProgress = Math.min(1, sum / total);
    show(Module.dressupLoadProgress);
  }
  function fail(what, e) {
    console.error('dressup: cannot download ' + what + ': ' + e);
    Module.dressupLoadError = what + ': ' + e;
    screen.classList.add('failed');
    words.textContent = kFailed;
    screen.style.display = '';
  }

  // A response read to its end, its bytes counted as they come.
  function readCounted(response, name) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then((b) => { count(name, b.byteLength); return new Uint8Array(b); });
    }
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    const next = () => reader.read().then((r) => {
      if (r.done) {
        const out = new Uint8Array(got);
        let at = 0;
        for (let i = 0; i < chunks.length; i++) { out.set(chunks[i], at); at += chunks[i].length; }
        return out;
      }
      chunks.push(r.value);
      got += r.value.length;
      count(name, got);
      return next();
    });
    return next();
  }

  const build = fetch('build.json').then((r) => {
    if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
    return r.json();
  });
  build.then((b) => {
    Module.dressupBuild = b.version;
    for (const f in b.sizes) total += b.sizes[f];
    count('build.json', 0);
  }).catch((e) => fail('build.json', e));

  // The program: compiled as it streams in, its bytes counted on the way. The parts after the
  // first wait until it is in, so as not to take bandwidth from it.
  let programDownloaded;
  const programIn = new Promise((resolve) => { programDownloaded = resolve; });
  Module.instantiateWasm = function (imports, done) {
    fetch('index.wasm').then((response) => {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      if (WebAssembly.instantiateStreaming && response.body && typeof TransformStream !== 'undefined') {
        let got = 0;
        const counted = response.body.pipeThrough(new TransformStream({
          transform(chunk, c) { got += chunk.length; count('index.wasm', got); c.enqueue(chunk); },
          flush() { programDownloaded(); },
        }));
        return WebAssembly.instantiateStreaming(
          new Response(counted, {headers: {'Content-Type': 'application/wasm'}}), imports);
      }
      return readCounted(response, 'index.wasm').then((bytes) => {
        programDownloaded();
        return WebAssembly.instantiate(bytes, imports);
      });
    }).then((r) => done(r.instance, r.module)).catch((e) => { programDownloaded(); fail('index.wasm', e); });
    return {};
  };

  // The parts, one after another; each is written into the file system once that is up.
  let fsReady;
  const fsUp = new Promise((resolve) => { fsReady = resolve; });
  let arrived = 0;
  let parts = [];
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    build.then((b) => count('index.js', b.sizes['index.js'] || 0)).catch(() => {});
    // Before main: the first part always; every part for a run that needs them all.
    Module.addRunDependency('dressup-pack');
    fsReady();
  });
  function writePart(part, bytes) {
    const FS = Module.FS;
    for (let i = 0; i < part.files.length; i++) {
      const f = part.files[i];
      const path = '/assets/' + f[0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(f[1], f[1] + f[2]));
    }
  }
  // The part that has to be here (with all before it) for a scene: the first that names it, or
  // the last.
  function partFor(scene) {
    for (let i = 0; i < parts.length; i++) if (parts[i].scenes.indexOf(scene) >= 0) return i;
    return parts.length - 1;
  }
  // Whether a file of the pack is in a part still on its way (the game then reads it when it is
  // first needed, a later screen's sound clip say).
  Module.dressupFileArriving = function (file) {
    for (let i = arrived; i < parts.length; i++)
      for (let k = 0; k < parts[i].files.length; k++) if (parts[i].files[k][0] === file) return true;
    return false;
  };
  let waitingFor = null;
  Module.dressupPackReadyFor = function (scene) {
    if (arrived >= partFor(scene) + 1) return true;
    if (waitingFor !== scene) {
      waitingFor = scene;
      console.log('dressup: ' + scene + ' waits for the rest of the pack');
      screen.classList.add('over-game');
      screen.style.display = '';
    }
    return false;
  };
  build.then((b) => {
    parts = b.pack.parts;
    // The first part comes alongside the program (the first frame needs both); each later one
    // once the program and the part before it are in, so that it never slows what is needed
    // sooner. A part is
    // written into the file system in order, once that is up; the downloads do not wait for it.
    let download = Promise.resolve(), written = Promise.resolve();
    parts.forEach((part, i) => {
      const data = (i === 0 ? download : Promise.all([download, programIn]))
        .then(() => fetch(part.file)).then((r) => readCounted(r, part.file));
      download = data;
      written = Promise.all([data, written, fsUp]).then((got) => {
        writePart(part, got[0]);
        arrived = i + 1;
        Module.dressupPartsArrived = arrived;
        if (i === 0 && !waitForAll) Module.removeRunDependency('dressup-pack');
        if (arrived === parts.length) {
          if (waitForAll) Module.removeRunDependency('dressup-pack');
          Module.dressupPackComplete = performance.now();
          registerWorker();
        }
        if (waitingFor && arrived >= partFor(waitingFor) + 1) {
          waitingFor = null;
          screen.style.display = 'none';
        }
      });
      data.catch((e) => fail(part.file, e));
      written.catch(() => {});  // said by the download's own failure
    });
  }).catch(() => {});

  // The loading screen goes with the first frame the game draws.
  (function watch() {
    if (Module.dressupFrames > 0) {
      if (!waitingFor && !Module.dressupLoadError) screen.style.display = 'none';
      askPersistentStorage();
      return;
    }
    requestAnimationFrame(watch);
  })();

  // The player's saves live in IndexedDB: asked to be kept when the browser clears storage.
  function askPersistentStorage() {
    const s = navigator.storage;
    if (!s || !s.persist) { Module.dressupPersisted = 'unsupported'; return; }
    s.persisted().then((already) => already || s.persist()).then((kept) => {
      Module.dressupPersisted = kept;
    }).catch((e) => { Module.dressupPersisted = 'error: ' + e; });
  }

  // The service worker keeps the build for offline starts. A newer build's worker, waiting since
  // it was installed on an earlier visit, takes over at this start, before anything is loaded
  // from the old one: the page then starts again on the new build, whole.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
      Module.dressupWorker = 'unavailable';
      return;
    }
    navigator.serviceWorker.register('sw.js').then((reg) => {
      Module.dressupWorker = 'registered';
      return navigator.serviceWorker.ready;
    }).then(() => { Module.dressupWorker = 'ready'; })
      .catch((e) => { Module.dressupWorker = 'error: ' + e; console.error('dressup: no service worker: ' + e); });
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.getRegistration().then((reg) => {
      if (!reg || !reg.waiting || !navigator.serviceWorker.controller) return;
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
      reg.waiting.postMessage('take-over');
    }).catch(() => {});
  }
})();
