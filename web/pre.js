// Runs inside the game's module before the game starts (emcc --pre-js): the data folder on the
// browser's persistent storage, one tab at a time, the saves copied there, and the page's state (shown
// or hidden, held upright or sideways, its covered edges) passed to the game.
(function () {
  'use strict';
  var dataDir = '/save';
  var canvas = Module.canvas;
  var ratio = function () { return window.devicePixelRatio || 1; };
  Module.arguments = ['--data-dir', dataDir].concat(Module.arguments || []);
  // A test harness may start the game on another level or mode (window.reefbiteTestArguments).
  if (Array.isArray(window.reefbiteTestArguments)) Module.arguments = Module.arguments.concat(window.reefbiteTestArguments);
  Module.preRun = [].concat(Module.preRun || []);
  var gameRuns = function () { return !!(Module.calledRun && Module._reefbite_page_hidden); };

  // The game finds its data where --preload-file put it.
  Module.preRun.push(function () {
    ENV.REEFBITE_ASSETS = '/assets';
  });

  // ---- The canvas's size: whole CSS pixels ------------------------------------------------------
  // SDL makes the canvas its size on the page times the pixel ratio, and counts the window in whole
  // CSS pixels: a letterboxed canvas 555.75 pixels wide got a backing one pixel wider than the
  // picture drawn. Rounded down to whole pixels, the two are the same.
  function fitCanvas() {
    var w = window.innerWidth, h = window.innerHeight;
    canvas.style.width = Math.floor(Math.min(w, h * 0.75)) + 'px';
    canvas.style.height = Math.floor(Math.min(h, w * 21 / 9)) + 'px';
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);  // before SDL's own listener, which reads the size

  // ---- The picture's pixels: the render scale -------------------------------------------------------
  // A phone's screen has more pixels than its CPU fills every frame. The game keeps laying out and
  // reading touches in the canvas's full pixels (its size on the page times the pixel ratio), but
  // draws the picture into a backing with fewer of them, which the page stretches over the canvas:
  // at most about a million pixels and 1.5 pixels a point, less while its frames run over budget
  // (engine::RenderScale). ?render-scale=off in the address draws every pixel; =0 to =3 holds a step.
  var scaleAsked = /[?&]render-scale=([a-z0-9]+)/.exec(location.search);
  Module.reefbiteRenderScale = scaleAsked ? scaleAsked[1] : 'auto';
  // The screen, the backing and the step in use: { scaled, screen, backing, step, factor, pinned, changes }.
  Module.reefbiteRenderState = function () {
    return JSON.parse(UTF8ToString(Module.ccall('reefbite_page_render_scale', 'number', [], [])));
  };
  // Holds a step (0 to 3), or lets the scale adapt again (-1).
  Module.reefbitePinRenderStep = function (step) { Module.ccall('reefbite_page_pin_render_step', null, ['number'], [step]); };

  // ---- What the device covers: env(safe-area-inset-*) in the game's pixels -----------------------
  var probe = document.getElementById('insets');
  function safeArea() {
    var style = probe ? getComputedStyle(probe) : null;
    var px = function (v) { var n = parseFloat(v); return isFinite(n) ? n : 0; };
    var r = canvas.getBoundingClientRect(), k = ratio();
    // Only what reaches over the canvas: a letterboxed canvas may sit clear of a notch.
    var inset = function (covered, gap) { return Math.min(4096, Math.round(Math.max(0, covered - gap) * k)); };
    return {
      top: inset(style ? px(style.paddingTop) : 0, r.top),
      bottom: inset(style ? px(style.paddingBottom) : 0, window.innerHeight - r.bottom),
      left: inset(style ? px(style.paddingLeft) : 0, r.left),
      right: inset(style ? px(style.paddingRight) : 0, window.innerWidth - r.right)
    };
  }
  var start = safeArea();
  Module.arguments.push('--safe-area', [start.top, start.bottom, start.left, start.right].join(','));
  Module.reefbiteSafeArea = start;
  function passSafeArea() {
    var s = safeArea();
    Module.reefbiteSafeArea = s;
    if (gameRuns() && Module._reefbite_page_safe_area) Module._reefbite_page_safe_area(s.top, s.bottom, s.left, s.right);
  }
  window.addEventListener('resize', passSafeArea);
  window.addEventListener('orientationchange', passSafeArea);
  // env() changes without a resize too (a notch's side as the phone turns): the probe's padding shows it.
  if (probe && window.ResizeObserver) new ResizeObserver(passSafeArea).observe(probe, { box: 'border-box' });

  // Offline the game plays as the desktop build does on a machine with no network: its ads and remote
  // configuration are the stand-ins, which need none. (It is not told the browser is offline: the
  // game counts a tap without a connection as refused, as --offline shows, and would not play.)

  // ---- One tab at a time -------------------------------------------------------------------------
  // Each tab keeps its own copy of the data folder and writes all of it back, so a second tab of the
  // game would write its copy over the first one's progress. Only one tab plays; another shows a
  // screen saying so and starts by itself once the first one closes.
  //   With Web Locks (https, localhost): the tab holding the lock "reefbite-saves" plays.
  //   Without them (plain http on a network address): a lease in IndexedDB. The tab playing renews it
  //   every second; a lease not renewed in time (the tab closed, or was frozen in the background)
  //   may be taken by another tab. A tab checks it still holds the lease before every copy of the
  //   saves and when shown again: one that lost it stops and never writes its copy.
  var LEASE_DB = 'reefbite-tab', LEASE_KEY = 'holder';
  var LEASE_SHOWN_MS = 4000;    // a shown tab renews every second
  var LEASE_HIDDEN_MS = 90000;  // browsers run a hidden tab's timers as rarely as once a minute
  var RENEW_MS = 1000;
  var tabId = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  var leaseDb = null;

  function withLease(change, done) {  // one read-write transaction over the lease record
    var run = function (db) {
      var tx = db.transaction('lease', 'readwrite');
      var store = tx.objectStore('lease');
      var result;
      var get = store.get(LEASE_KEY);
      get.onsuccess = function () { result = change(get.result, store); };
      tx.oncomplete = function () { done(result); };
      tx.onerror = tx.onabort = function () { done(undefined, tx.error); };
    };
    if (leaseDb) return run(leaseDb);
    var open = indexedDB.open(LEASE_DB, 1);
    open.onupgradeneeded = function () { open.result.createObjectStore('lease'); };
    open.onsuccess = function () { leaseDb = open.result; run(leaseDb); };
    open.onerror = function () { done(undefined, open.error); };
  }
  function leaseUntil() { return Date.now() + (document.hidden ? LEASE_HIDDEN_MS : LEASE_SHOWN_MS); }
  // Takes the lease when it is free, ours or run out; `done(true)` when this tab holds it.
  function takeLease(done) {
    withLease(function (held, store) {
      if (held && held.id !== tabId && held.until > Date.now()) return false;
      store.put({ id: tabId, until: leaseUntil() }, LEASE_KEY);
      return true;
    }, function (ours, err) {
      if (err) console.error('reefbite: cannot read the tab lease from browser storage: ' + err);
      done(!!ours);
    });
  }
  // Renews the lease; `done(false)` when another tab took it.
  function renewLease(done) {
    withLease(function (held, store) {
      if (!held || held.id !== tabId) return false;
      store.put({ id: tabId, until: leaseUntil() }, LEASE_KEY);
      return true;
    }, function (ours, err) { done(err ? true : !!ours); });  // a storage error is not another tab
  }

  var mode = navigator.locks ? 'lock' : window.indexedDB ? 'lease' : 'none';
  var lost = false;  // this tab's copy is out of date: it must never be written back
  Module.reefbiteTabGuard = mode;
  function otherTab(shown) {
    Module.reefbiteOtherTab = shown;
    if (Module.onOtherTab) Module.onOtherTab(shown);
  }
  function loseTab() {
    if (lost) return;
    lost = true;
    otherTab(true);
    if (gameRuns()) Module._reefbite_page_hidden(1);  // paused, as a hidden page
    // The other tab's progress is newer: once it closes, this page starts again from it.
    var wait = function () { takeLease(function (ours) { if (ours) location.reload(); else setTimeout(wait, RENEW_MS); }); };
    setTimeout(wait, RENEW_MS);
  }
  // Calls `go` once this tab may play (now, or when the other tab closes).
  function claimTab(go) {
    if (mode === 'lock') {
      var granted = function (lock) {
        if (!lock) return undefined;
        otherTab(false);
        go();
        return new Promise(function () {});  // held while this page lives
      };
      navigator.locks.request('reefbite-saves', { ifAvailable: true }, function (lock) {
        if (lock) return granted(lock);
        otherTab(true);
        navigator.locks.request('reefbite-saves', granted);  // queued until the other tab lets go
        return undefined;
      });
      return;
    }
    if (mode === 'none') { go(); return; }
    var attempt = function () {
      takeLease(function (ours) {
        if (!ours) { otherTab(true); setTimeout(attempt, RENEW_MS); return; }
        otherTab(false);
        var renew = function () {
          if (lost) return;
          renewLease(function (still) { if (!still) loseTab(); else setTimeout(renew, RENEW_MS); });
        };
        setTimeout(renew, RENEW_MS);
        window.addEventListener('pagehide', function () {
          if (!lost) withLease(function (held, store) { if (held && held.id === tabId) store.delete(LEASE_KEY); }, function () {});
        });
        go();
      });
    };
    attempt();
  }
  // Calls `go(true)` when this tab may write its saves (it still holds the lease).
  function stillOurs(go) {
    if (lost) return go(false);
    if (mode !== 'lease') return go(true);
    renewLease(function (still) { if (!still) loseTab(); go(still); });
  }

  // ---- The saved progress ------------------------------------------------------------------------
  // The data folder is an IndexedDB file system, read in full before the game starts (the game opens
  // its store at once), and written back after every save (see below).
  Module.preRun.push(function () {
    FS.mkdirTree(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('reefbite-saves');
    claimTab(function () {
      FS.syncfs(true, function (err) {
        if (err) console.error('reefbite: cannot read the saved progress from browser storage: ' + err);
        Module.reefbiteLoaded = true;
        removeRunDependency('reefbite-saves');
      });
    });
  });

  // Asks the browser to keep the saves when it runs short of space (it may say no; Chromium decides
  // from how the site is used, an installed one is kept).
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (kept) { Module.reefbitePersisted = kept; }, function () { Module.reefbitePersisted = false; });
  }

  // Called by the game (engine::Host::FilesChanged) after a save that wrote something. One copy runs
  // at a time; saves made meanwhile are copied by one more pass when it ends.
  var copying = false, again = false, waiting = [];
  Module.reefbiteSaves = 0;
  Module.reefbiteFilesChanged = function () {
    if (copying) { again = true; return; }
    copying = true;
    stillOurs(function (ours) {
      if (!ours) { copying = false; again = false; settle(); return; }
      FS.syncfs(false, function (err) {
        copying = false;
        if (err) console.error('reefbite: cannot write the saved progress to browser storage: ' + err);
        else Module.reefbiteSaves++;
        if (again) { again = false; Module.reefbiteFilesChanged(); return; }
        settle();
      });
    });
  };
  function settle() {
    var done = waiting; waiting = [];
    done.forEach(function (resolve) { resolve(Module.reefbiteSaves); });
  }
  // A promise that settles once every save so far is in browser storage (for a page's scripts).
  Module.reefbiteStored = function () {
    return new Promise(function (resolve) {
      if (!copying) resolve(Module.reefbiteSaves); else waiting.push(resolve);
    });
  };

  // ---- Hidden, or held sideways --------------------------------------------------------------------
  // A hidden page (another tab, a locked phone) pauses the game as a window that lost the focus does:
  // it saves, and its sound stops (the audio context is suspended, so the browser plays nothing).
  // A phone held sideways shows "Turn your phone upright" (index.html) and pauses the same way.
  // Shown again, the game runs again; in a level its pause dialog waits for the player's Resume.
  var sideways = window.matchMedia ? window.matchMedia('(orientation: landscape) and (hover: none) and (pointer: coarse)') : null;
  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }
  var soundWasOn = false;
  function passCovered() {
    var covered = document.hidden || !!(sideways && sideways.matches) || lost;
    var ctx = audio();
    if (ctx && covered && ctx.state === 'running') { soundWasOn = true; ctx.suspend(); }
    if (ctx && !covered && soundWasOn && ctx.state !== 'running') { soundWasOn = false; ctx.resume(); }
    if (gameRuns()) Module._reefbite_page_hidden(covered ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () {
    // Hidden: the lease is renewed for longer. Shown again: had another tab taken it meanwhile (this
    // one frozen in the background)?
    if (mode === 'lease' && !lost) renewLease(function (still) { if (!still) loseTab(); });
    passCovered();
  });
  // A tab the browser froze in the background and lets run again: did another take the lease meanwhile?
  document.addEventListener('resume', function () {
    if (mode === 'lease' && !lost) renewLease(function (still) { if (!still) loseTab(); });
  });
  if (sideways) {
    if (sideways.addEventListener) sideways.addEventListener('change', passCovered);
    else if (sideways.addListener) sideways.addListener(passCovered);
  }
  // The game's first frame comes after its start: the page's state then is passed once.
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(function () { passSafeArea(); if (document.hidden || (sideways && sideways.matches)) passCovered(); });

  // Browsers start sound only from a player's gesture: the first touch (or click, or key) resumes the
  // audio context SDL made when the game opened its sound device.
  function startSound() {
    var ctx = audio();
    if (ctx && ctx.state !== 'running' && ctx.resume && !document.hidden) ctx.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, startSound, true);
  });

  // What the game answers about itself (app/PageQuery): state, screen points of fish and buttons.
  Module.reefbiteQuery = function (question) {
    var answer = Module.ccall('reefbite_page_query', 'number', ['string'], [question]);
    return JSON.parse(UTF8ToString(answer));
  };
  // The game's own work of each frame since the last call, in milliseconds (engine::Host).
  Module.reefbiteFrameWork = function () {
    return JSON.parse(UTF8ToString(Module.ccall('reefbite_page_frame_work', 'number', [], [])));
  };
})();
