// The page around the browser build: the address becomes the game's command line, the player's
// data folder is mounted on IndexedDB and read back before the game starts (once this tab is the
// store's one writer, web/lifecycle.js), the canvas fills the screen through every resize and
// rotation (a phone held sideways is asked to turn upright), the browser's back navigation is the
// back key until the player quits, and sound starts on the first touch.
//
//   index.html                                  play
//   index.html?script=scripts/tour.script&headless&shot-dir=/out
//                                               a script (fetched beside the page), as on the desktop
// Every other parameter passes through as an option: ?scene=MainGame&slot=0 is --scene MainGame --slot 0.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  const params = new URLSearchParams(location.search);
  const args = ['--data-dir', '/data'];
  let script = null;
  const headless = params.has('headless');
  // (Plain loops and no destructuring: Emscripten's optimizer of this age mangles them.)
  params.forEach(function (value, key) {
    if (key === 'script') script = value;
    else if (key !== 'window') {
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
  });
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');

  // A scripted run under the fixed clock draws the 720 x 1280 frame itself, shown scaled down.
  // Play gives the game the viewport (the game letterboxes its frame in it, maps input through it
  // and takes its unsafe bands as the screen's safe area) at start and after every change.
  function fitCanvas() {
    if (!headless) {
      // Sized by the page, SDL reads the canvas's size back on every resize and gives the window
      // (and the drawing buffer, at the pixel ratio) that size.
      canvas.style.width = '100%';
      canvas.style.height = '100%';
      return;
    }
    const s = Math.min(innerWidth / 720, innerHeight / 1280);
    canvas.style.width = 720 * s + 'px';
    canvas.style.height = 1280 * s + 'px';
    canvas.style.left = (innerWidth - 720 * s) / 2 + 'px';
    canvas.style.top = (innerHeight - 1280 * s) / 2 + 'px';
  }
  // The notch and the gesture bar, as the browser reports them to CSS.
  const insets = document.createElement('div');
  insets.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
                         'padding-top:env(safe-area-inset-top,0px);padding-bottom:env(safe-area-inset-bottom,0px)';
  document.body.appendChild(insets);
  // A phone held sideways: the frame would be a strip with cells too small to tap, so the player is
  // asked to turn it. Tablets and desktops letterbox the frame either way.
  const turn = document.createElement('div');
  turn.id = 'dressup-turn';
  turn.innerHTML = '<svg viewBox="0 0 120 120" width="120" height="120" aria-hidden="true">' +
    '<rect x="38" y="14" width="44" height="80" rx="8" fill="none" stroke="#fff" stroke-width="6"/>' +
    '<circle cx="60" cy="84" r="4" fill="#fff"/>' +
    '<path d="M20 70 A44 44 0 0 1 30 30" fill="none" stroke="#ff8fc0" stroke-width="6" stroke-linecap="round"/>' +
    '<path d="M22 24 L32 28 L28 38" fill="none" stroke="#ff8fc0" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>' +
    '</svg><p></p>';
  turn.style.display = 'none';
  document.body.appendChild(turn);
  function viewport() {
    const cs = getComputedStyle(insets);
    return {width: innerWidth, height: innerHeight, ratio: devicePixelRatio || 1,
            top: parseFloat(cs.paddingTop) || 0, bottom: parseFloat(cs.paddingBottom) || 0};
  }
  let told = '', following = false;
  function follow() {
    fitCanvas();
    const v = viewport();
    const touch = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
    const sideways = touch && v.width > v.height && Math.min(v.width, v.height) < 600;
    if (sideways) turn.querySelector('p').textContent = Module.dressupTexts().turn;
    turn.style.display = sideways ? '' : 'none';
    Module.dressupSideways = sideways;
    if (headless || !following) return;  // the game asks once it runs
    const key = [v.width, v.height, v.ratio, v.top, v.bottom].join();
    if (key === told) return;
    told = key;
    Module._dressup_viewport(v.width, v.height, v.ratio, v.top, v.bottom);
    Module.dressupViewport = v;
  }
  Module.dressupFollowViewport = () => { following = true; told = ''; follow(); };
  addEventListener('resize', follow);
  addEventListener('orientationchange', follow);
  if (window.visualViewport) visualViewport.addEventListener('resize', follow);
  follow();
  if (!headless) args.push('--window', Math.max(100, innerWidth) + 'x' + Math.max(100, innerHeight));

  Module.canvas = canvas;
  Module.dressupLoadStart = performance.now();
  Module.dressupStatsLines = [];
  Module.print = (text) => {
    if (text.indexOf('frame update on') >= 0) Module.dressupStatsLines.push(text);
    console.log(text);
  };
  Module.printErr = (text) => console.error(text);
  Module.setStatus = (text) => { status.textContent = text || ''; status.style.display = text ? '' : 'none'; };
  // Pushed, not assigned: the content pack's loader is already waiting in the list.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.mkdir('/out');
    FS.mkdir('/scripts');
    // Read only once no other tab writes it (and that one's last writes are in).
    addRunDependency('dressup-storage');
    Module.dressupClaimStore(() => FS.syncfs(true, (err) => {
      if (err) console.error('dressup: the browser storage cannot be read (' + err + '); starting without it');
      Module.dressupStoreRead();
      removeRunDependency('dressup-storage');
    }));
    if (script) {
      addRunDependency('dressup-script');
      fetch(script).then((r) => {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then((text) => {
        const name = '/scripts/' + script.split('/').pop();
        FS.writeFile(name, text);
        args.push('--script', name);
        removeRunDependency('dressup-script');
      }).catch((e) => {
        console.error('dressup: cannot fetch the script ' + script + ': ' + e);
        Module.dressupExit = 2;
      });
    }
  });
  // Play ends with status 0 only when the player quits (a script or --frames ends a test's run).
  const played = !headless && !script && !params.has('frames');
  Module.onDressupExit = (rc) => {
    if (Module.dressupReleaseStore) Module.dressupReleaseStore();
    if (rc === 0 && played) {
      quit();
      return;
    }
    Module.setStatus(rc === 0 ? 'The game has ended. Reload the page to play again.'
                              : 'The game stopped (status ' + rc + '); the console says why.');
  };
  Module.onRuntimeInitialized = function () {
    Module.setStatus('');
    Module.dressupArgs = args;
    const rc = Module.callMain(args);
    // main returns only when the game could not start (the frames run on after it otherwise).
    if (!Module.dressupLooping && Module.dressupExit === undefined) {
      Module.dressupExit = typeof rc === 'number' ? rc : 1;
      Module.setStatus('The game could not start (status ' + Module.dressupExit + '); the console says why.');
    }
  };

  // The browser's back (the phone's back gesture) is the game's back key while the game runs: an
  // entry of ours stands in front of the page's own, and each back that takes it is put back as
  // the key. Quitting goes back past both, to the page before the game; where there is none, the
  // player is left on a page that says the game is over, with a way to play again.
  const isOurs = (kind) => history.state && history.state.dressup === kind;
  if (!isOurs('front')) {  // (a reload finds ours in front already)
    history.replaceState({dressup: 'page'}, '');
    history.pushState({dressup: 'front'}, '');
  }
  // Should ours be gone while the game runs (a browser may refuse a push with no touch behind it),
  // the next touch puts it back.
  const keepFront = () => { if (Module.dressupExit === undefined && isOurs('page')) history.pushState({dressup: 'front'}, ''); };
  for (const t of ['pointerup', 'keydown']) addEventListener(t, keepFront, true);
  addEventListener('popstate', () => {
    if (Module.dressupExit !== undefined || !isOurs('page')) return;
    history.pushState({dressup: 'front'}, '');
    const key = (type) => {
      const e = new KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true, cancelable: true});
      // The legacy key codes cannot be given to the constructor; SDL reads them.
      for (const p of ['keyCode', 'which']) Object.defineProperty(e, p, {get: () => 27});
      window.dispatchEvent(e);
    };
    // Down and up at once: a second back before a late up would be a key held, which the game
    // takes as a repeat.
    key('keydown');
    key('keyup');
  });
  function quit() {
    Module.dressupQuit = true;
    Module.setStatus('');
    const t = Module.dressupTexts();
    Module.dressupShowCard('ended', t.ended, t.again, () => location.reload());
    // Our two entries, and the page before them if there is one.
    if (isOurs('front') && history.length > 2) history.go(-2);
  }

  // Browsers start sound only from a touch or a key: resume SDL's audio context on the first one.
  const unlock = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (ctx && ctx.state !== 'suspended') {
      for (const t of ['touchend', 'pointerup', 'keydown']) removeEventListener(t, unlock, true);
      Module.dressupSoundUnlocked = true;
    }
  };
  for (const t of ['touchend', 'pointerup', 'keydown']) addEventListener(t, unlock, true);

  // Long-press menus and double-tap zoom have no place in a game.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  // The game reads the touches themselves: the browser's mouse copies of them would tap twice.
  for (const t of ['touchstart', 'touchmove', 'touchend'])
    canvas.addEventListener(t, (e) => e.preventDefault(), {passive: false});
})();
