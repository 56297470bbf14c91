// The page around the browser build: the address becomes the game's command line, the player's
// data folder is mounted on IndexedDB and read back before the game starts, the canvas fills the
// screen, the browser's back navigation is the back key, and sound starts on the first touch.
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

  // A scripted run under the fixed clock draws the 720 x 1280 frame itself, shown scaled down;
  // play takes the screen's size (the game letterboxes in it, and follows rotation and resizes).
  function fitCanvas() {
    if (!headless) return;
    const s = Math.min(innerWidth / 720, innerHeight / 1280);
    canvas.style.width = 720 * s + 'px';
    canvas.style.height = 1280 * s + 'px';
    canvas.style.left = (innerWidth - 720 * s) / 2 + 'px';
    canvas.style.top = (innerHeight - 1280 * s) / 2 + 'px';
  }
  fitCanvas();
  addEventListener('resize', fitCanvas);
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
    addRunDependency('dressup-storage');
    FS.syncfs(true, (err) => {
      if (err) console.error('dressup: the browser storage cannot be read (' + err + '); starting without it');
      removeRunDependency('dressup-storage');
    });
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
  Module.onDressupExit = (rc) => {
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

  // The browser's back (the phone's back gesture) is the game's back key: a history entry is kept
  // in front so that leaving the page takes a deliberate second back from the quit panel's side.
  history.pushState({dressup: true}, '');
  addEventListener('popstate', () => {
    history.pushState({dressup: true}, '');
    const key = (type) => {
      const e = new KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true, cancelable: true});
      // The legacy key codes cannot be given to the constructor; SDL reads them.
      for (const p of ['keyCode', 'which']) Object.defineProperty(e, p, {get: () => 27});
      window.dispatchEvent(e);
    };
    key('keydown');
    setTimeout(() => key('keyup'), 30);
  });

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
