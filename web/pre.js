// Runs inside the game's module before the game starts (emcc --pre-js): the data folder on the
// browser's persistent storage, the saves copied there, the page's events passed to the game.
(function () {
  'use strict';
  var dataDir = '/save';
  Module.arguments = ['--data-dir', dataDir].concat(Module.arguments || []);
  Module.preRun = [].concat(Module.preRun || []);

  // The game finds its data where --preload-file put it.
  Module.preRun.push(function () {
    ENV.REEFBITE_ASSETS = '/assets';
  });

  // The saved progress: the data folder is an IndexedDB file system, read in full before the game
  // starts (the game opens its store at once), and written back after every save (see below).
  // Each tab keeps its own copy of the folder and writes all of it back, so a second tab of the game
  // would overwrite the first one's progress: only the tab holding the lock plays, the others say so.
  Module.preRun.push(function () {
    FS.mkdirTree(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('reefbite-saves');
    var load = function () {
      FS.syncfs(true, function (err) {
        if (err) console.error('reefbite: cannot read the saved progress from browser storage: ' + err);
        Module.reefbiteLoaded = true;
        removeRunDependency('reefbite-saves');
      });
    };
    if (!navigator.locks) { load(); return; }
    navigator.locks.request('reefbite-saves', { ifAvailable: true }, function (lock) {
      if (!lock) {
        Module.reefbiteOtherTab = true;
        if (Module.onOtherTab) Module.onOtherTab();
        return undefined;  // the game does not start here
      }
      load();
      return new Promise(function () {});  // held while this page lives
    });
  });

  // Called by the game (engine::Host::FilesChanged) after a save that wrote something. One copy runs
  // at a time; saves made meanwhile are copied by one more pass when it ends.
  var copying = false, again = false, waiting = [];
  Module.reefbiteSaves = 0;
  Module.reefbiteFilesChanged = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('reefbite: cannot write the saved progress to browser storage: ' + err);
      else Module.reefbiteSaves++;
      if (again) { again = false; Module.reefbiteFilesChanged(); return; }
      var done = waiting; waiting = [];
      done.forEach(function (resolve) { resolve(Module.reefbiteSaves); });
    });
  };
  // A promise that settles once every save so far is in browser storage (for a page's scripts).
  Module.reefbiteStored = function () {
    return new Promise(function (resolve) {
      if (!copying) resolve(Module.reefbiteSaves); else waiting.push(resolve);
    });
  };

  // A hidden page (another tab, a locked phone) pauses the game as a window that lost the focus does:
  // it saves, and sounds hold. Shown again, it resumes. No ad is shown for it.
  document.addEventListener('visibilitychange', function () {
    if (Module.calledRun && Module._reefbite_page_hidden) Module._reefbite_page_hidden(document.hidden ? 1 : 0);
  });

  // Browsers start sound only from a player's gesture: the first touch (or click, or key) resumes the
  // audio context SDL made when the game opened its sound device.
  function startSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running' && ctx.resume) ctx.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, startSound, true);
  });

  // What the game answers about itself (app/PageQuery): state, screen points of fish and buttons.
  Module.reefbiteQuery = function (question) {
    var answer = Module.ccall('reefbite_page_query', 'number', ['string'], [question]);
    return JSON.parse(UTF8ToString(answer));
  };
})();
