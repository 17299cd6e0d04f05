// Runs inside zevora.js before the game: the data folder in IndexedDB, and the calls the
// game makes into the page (saves mirrored, the first frame, the end of a run).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  FS.mkdir('/out');
  addRunDependency('zevora-data');
  Module.zvLoadData('/data', function (err) {
    if (err) console.error('PREFS: cannot read the saved data from the browser: ' + err);
    if (Module.zvBeforeMain) Module.zvBeforeMain(FS);
    removeRunDependency('zevora-data');
  });
});

// One mirror at a time; a commit during one queues the next.
Module.zvPersisting = null;
Module.zvPersistAgain = false;
Module.zvPersist = function () {
  if (Module.zvPersisting) { Module.zvPersistAgain = true; return Module.zvPersisting; }
  Module.zvPersisting = new Promise(function (resolve) {
    FS.syncfs(false, function (err) {
      if (err) console.error('PREFS: the save did not reach the browser storage: ' + err);
      resolve();
    });
  }).then(function () {
    Module.zvPersisting = null;
    if (Module.zvPersistAgain) { Module.zvPersistAgain = false; return Module.zvPersist(); }
  });
  return Module.zvPersisting;
};
Module.zvSettled = function () { return Module.zvPersisting || Promise.resolve(); };

// A page may start sound only after the player's first gesture: resume the audio then.
['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
    }
  }, true);
});

// Lines the services appended since the last save (analytics, attribution) reach the
// browser's storage when the page goes out of sight too.
document.addEventListener('visibilitychange', function () {
  if (document.hidden && Module.zvPersist) Module.zvPersist();
});
