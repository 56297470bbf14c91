// The page's life around the game: one tab of the origin writes the player's store, what the game
// commits reaches IndexedDB at once (and again when the page is hidden or left), and a hidden page
// neither plays sound nor runs frames.
//
// One writer: each tab copies the whole data folder, so two tabs writing would have the last one
// wipe what the other saved. The tab that holds the Web Lock "dressup-store" (or, where the page is
// not a secure context and there are no Web Locks, the one that answers on the BroadcastChannel of
// the same name) is the writer; the store is read from IndexedDB only once a tab is the writer. A
// second tab says the game is open elsewhere and offers to play here: the first tab then copies its
// last writes, stops, says so and lets go; the second one reads the store and starts.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  const kName = 'dressup-store';
  const kWho = 250, kHandOver = 3000;  // ms: an owner's answer; an owner's hand-over, before we take it
  const texts = {
    en: {elsewhere: 'The game is open in another tab.', here: 'Play here',
         moved: 'The game is now open in another tab. This one has stopped.',
         ended: 'Thanks for playing!', again: 'Play again', turn: 'Turn your phone upright to play'},
    id: {elsewhere: 'Game ini sedang terbuka di tab lain.', here: 'Main di sini',
         moved: 'Game ini sekarang terbuka di tab lain. Tab ini berhenti.',
         ended: 'Terima kasih sudah bermain!', again: 'Main lagi', turn: 'Putar ponselmu tegak untuk bermain'},
    ja: {elsewhere: 'ゲームは別のタブで開いています。', here: 'ここで遊ぶ',
         moved: 'ゲームは別のタブで開かれました。\nこのタブは止まっています。',
         ended: '遊んでくれてありがとう！', again: 'もう一度遊ぶ', turn: 'スマホを縦にして遊んでね'},
  };
  // The player's language in the game once it runs; before that, the browser's.
  const lang = (navigator.language || 'en').slice(0, 2);
  const text = () => texts[Module.dressupLocale] || texts[lang] || texts.en;
  Module.dressupTexts = text;

  // ---- A card over the game (a line of text and at most one button), and the picture that asks
  // for a phone held sideways to be turned (web/page.js shows it): dark, opaque, large type.
  const style = document.createElement('style');
  style.textContent =
    '#dressup-card, #dressup-turn { position: fixed; inset: 0; z-index: 10; display: flex; flex-direction: column;' +
    ' align-items: center; justify-content: center; background: #2a1f2b; color: #fff; font: 20px/1.4 sans-serif;' +
    ' text-align: center; padding: 24px; box-sizing: border-box; }' +
    '#dressup-card .box { max-width: 22em; }' +
    '#dressup-card p, #dressup-turn p { margin: 0 0 24px; font-size: 22px; white-space: pre-line; }' +
    '#dressup-card button { font: bold 22px sans-serif; color: #2a1f2b; background: #ffd1e6; border: 0;' +
    ' border-radius: 32px; padding: 16px 40px; min-width: 200px; }';
  document.head.appendChild(style);
  let card = null;
  function showCard(kind, message, button, onButton) {
    if (!card) {
      card = document.createElement('div');
      card.id = 'dressup-card';
      card.innerHTML = '<div class="box"><p></p><button type="button"></button></div>';
      document.body.appendChild(card);
    }
    card.dataset.kind = kind;
    card.querySelector('p').textContent = message;
    const b = card.querySelector('button');
    b.textContent = button || '';
    b.style.display = button ? '' : 'none';
    b.onclick = onButton || null;
    card.style.display = '';
  }
  function hideCard() { if (card) card.style.display = 'none'; }
  Module.dressupShowCard = showCard;

  // ---- Pausing: the frame loop and the sound stop while any reason holds.
  const pausedFor = new Set();
  let soundWasRunning = false, loopPaused = false;
  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }
  function pause(reason) {
    const first = pausedFor.size === 0;
    pausedFor.add(reason);
    Module.dressupPaused = true;
    if (!first) return;
    // (Before the game runs there is no loop to pause; a page hidden then shows no frames anyway.)
    if (Module.dressupLooping && Module.pauseMainLoop) {
      Module.pauseMainLoop();
      loopPaused = true;
    }
    const ctx = audio();
    soundWasRunning = !!ctx && ctx.state === 'running';
    if (soundWasRunning) ctx.suspend();
  }
  function resume(reason) {
    if (!pausedFor.delete(reason) || pausedFor.size) return;
    Module.dressupPaused = false;
    if (Module.dressupExit !== undefined) return;
    if (loopPaused) {
      loopPaused = false;
      Module.resumeMainLoop();
    }
    const ctx = audio();
    if (ctx && soundWasRunning) ctx.resume();
  }
  Module.dressupPause = pause;
  Module.dressupResume = resume;

  // ---- Persisting: the data folder's changes go to IDBFS's own database in one transaction that
  // starts before this task ends, diffed against what that database holds (known once the store
  // was read; this tab is the only writer, so nobody else changes it).
  let known = null;  // path -> mtime (ms) of what IndexedDB holds; null: unknown, reconcile in full
  let pending = 0;
  Module.dressupWriter = false;
  Module.dressupSyncs = 0;
  function mount() { return FS.lookupPath('/data').node.mount; }
  function localSet() {
    let set = null;
    IDBFS.getLocalSet(mount(), (err, s) => { if (err) throw err; set = s.entries; });  // it answers at once
    const out = {};
    for (const p in set) out[p] = set[p].timestamp.getTime();
    return out;
  }
  function settle() {
    pending--;
    Module.dressupSyncing = pending > 0;
    if (pending === 0 && flushed.length) flushed.splice(0).forEach((f) => f());
  }
  // The whole folder against the database, by Emscripten's own reconcile; one at a time, and once
  // more after it when writes came meanwhile.
  let fullSync = false, fullAgain = false;
  function reconcile() {
    if (fullSync) { fullAgain = true; return; }
    fullSync = true;
    fullAgain = false;
    pending++;
    Module.dressupSyncing = true;
    const before = localSet();
    FS.syncfs(false, (err) => {
      fullSync = false;
      if (err) console.error('dressup: cannot save to the browser storage: ' + err);
      else {
        known = before;
        Module.dressupSyncs++;
      }
      settle();
      if (fullAgain) persist('again');
    });
  }
  // `why` is 'commit' when the game has just committed to its store: then every file goes, for a
  // file's time is in milliseconds and two frames' writes can share one.
  function persist(why) {
    if (why === 'commit') Module.dressupCommits = (Module.dressupCommits || 0) + 1;
    if (!Module.dressupWriter) return;
    const db = IDBFS.dbs['/data'];
    if (!db || !known || fullSync) return reconcile();
    const now = localSet();
    const isFile = (p) => FS.isFile(FS.stat(p).mode);
    const put = Object.keys(now).filter((p) => known[p] !== now[p] || (why === 'commit' && isFile(p))).sort();
    const gone = Object.keys(known).filter((p) => !(p in now)).sort().reverse();
    if (!put.length && !gone.length) return;
    let tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      for (const p of put) IDBFS.loadLocalEntry(p, (err, entry) => { if (err) throw err; store.put(entry, p); });
      for (const p of gone) store.delete(p);
    } catch (e) {
      console.error('dressup: cannot save to the browser storage (' + e + '); copying the whole folder');
      known = null;
      if (tx) try { tx.abort(); } catch (ignored) { /* already over */ }
      return reconcile();
    }
    // What the next call diffs against: this write, in the order the database applies them.
    known = now;
    pending++;
    Module.dressupSyncing = true;
    tx.oncomplete = () => { Module.dressupSyncs++; Module.dressupLastSync = why; settle(); };
    tx.onabort = () => {
      console.error('dressup: a save to the browser storage failed (' + tx.error + '); copying the whole folder');
      known = null;
      settle();
      persist('retry');
    };
    // Sent now, not at the end of the task: a page closed right after still has it committed.
    if (tx.commit) tx.commit();
  }
  const flushed = [];
  // Calls `done` once every write this tab started has reached the database.
  function whenFlushed(done) {
    persist('flush');
    if (pending === 0) done();
    else flushed.push(done);
  }
  Module.dressupPersist = persist;
  Module.dressupStoreRead = () => { known = localSet(); };

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      persist('hidden');
      pause('hidden');
    } else {
      resume('hidden');
    }
  });
  addEventListener('pagehide', () => persist('pagehide'));
  addEventListener('freeze', () => persist('freeze'));

  // ---- The one writer.
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(kName) : null;
  const locks = navigator.locks;
  let letGo = null;  // releases the held lock
  let onOwned = null;
  function becomeWriter() {
    if (Module.dressupWriter) return;
    Module.dressupWriter = true;
    Module.dressupElsewhere = false;
    hideCard();
    const go = onOwned;
    onOwned = null;
    if (go) go();
  }
  // Another tab took the game: no more writes from here, and the player is told.
  function stopWriting(how) {
    if (!Module.dressupWriter) return;
    Module.dressupWriter = false;
    Module.dressupMovedAway = how;
    pause('elsewhere');
    showCard('moved', text().moved, text().here, () => location.reload());
  }
  // Copies the last writes, then stops and lets the other tab have the store.
  function handOver() {
    if (!Module.dressupWriter) return;
    whenFlushed(() => {
      stopWriting('handed over');
      if (channel) channel.postMessage({type: 'released'});
      if (letGo) { letGo(); letGo = null; }
    });
  }
  function holdLock(options, onRefused) {
    let held = false;  // this request made us the writer (an aborted queued one did not)
    return locks.request(kName, options, (lock) => {
      if (!lock) return onRefused && onRefused();
      if (Module.dressupWriter) return undefined;  // a queued request granted after a steal: let go
      held = true;
      becomeWriter();
      return new Promise((r) => { letGo = r; });
    }).catch((e) => {
      // Stolen (the other tab waited for a hand-over that never came): stop at once.
      if (e && e.name === 'AbortError') {
        if (held) stopWriting('taken');
      } else {
        console.error('dressup: the store\'s lock: ' + e);
      }
    });
  }
  function offerTakeOver() {
    Module.dressupElsewhere = true;
    showCard('elsewhere', text().elsewhere, text().here, takeOver);
  }
  function takeOver() {
    showCard('elsewhere', text().elsewhere, '');
    if (channel) channel.postMessage({type: 'take-over'});
    if (locks) {
      const queued = new AbortController();
      holdLock({signal: queued.signal});
      setTimeout(() => {
        if (Module.dressupWriter) return;
        queued.abort();
        holdLock({steal: true});
      }, kHandOver);
    } else {
      const t = setTimeout(becomeWriter, kHandOver);
      waitingRelease = () => { clearTimeout(t); becomeWriter(); };
    }
  }
  let waitingRelease = null;
  if (channel) {
    channel.onmessage = (e) => {
      const m = e.data || {};
      if (m.type === 'take-over') handOver();
      else if (m.type === 'who' && Module.dressupWriter) channel.postMessage({type: 'here'});
      else if (m.type === 'here' && whoAnswered) whoAnswered();
      else if (m.type === 'released' && waitingRelease) { const w = waitingRelease; waitingRelease = null; w(); }
    };
  }
  let whoAnswered = null;
  // Runs `start` once this tab is the store's writer.
  Module.dressupClaimStore = (start) => {
    onOwned = start;
    if (locks) {
      holdLock({ifAvailable: true}, offerTakeOver);
    } else if (channel) {
      const t = setTimeout(() => { whoAnswered = null; becomeWriter(); }, kWho);
      whoAnswered = () => { whoAnswered = null; clearTimeout(t); offerTakeOver(); };
      channel.postMessage({type: 'who'});
    } else {
      becomeWriter();
    }
  };
  // The game is over: its last writes copied, the store is free for another tab.
  Module.dressupReleaseStore = () => {
    whenFlushed(() => {
      Module.dressupWriter = false;
      if (letGo) { letGo(); letGo = null; }
    });
  };
})();
