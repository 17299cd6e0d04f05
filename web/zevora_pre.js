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

// The content that comes after the start (cmake/web/site_content.py): the files listed in
// /content/later.json, fetched from later/ a few at a time from the game's first frame on
// (begin), each written whole under its name (a half-written file is never seen). Until then
// the game treats such a file as arriving (src/engine_web/platform/web/web_content.h) and
// asks for it first when a frame waits for it. A file that cannot be fetched after a few tries is given up: the
// game then logs it as missing and goes on without it.
Module.zvLater = (function () {
  var waiting = {};  // path -> tries so far, while not written
  var queue = [];
  var running = 0;
  var parallel = 3;
  var started = false;
  function finished(path) {
    delete waiting[path];
    pump();
  }
  function fetchOne(path) {
    running++;
    var url = 'later/' + path.substring('/content/'.length);
    fetch(url).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function (buffer) {
      FS.writeFile(path + '.part', new Uint8Array(buffer));
      FS.rename(path + '.part', path);
      running--;
      finished(path);
    }).catch(function (e) {
      running--;
      if (++waiting[path] < 4) {
        setTimeout(function () { queue.unshift(path); pump(); }, 500 * waiting[path]);
      } else {
        console.error('CONTENT: gave up fetching ' + url + ': ' + e.message);
        finished(path);
      }
    });
  }
  function pump() {
    while (started && running < parallel && queue.length) fetchOne(queue.shift());
  }
  return {
    // Reads the list (the first package is in place).
    read: function () {
      var list;
      try {
        list = JSON.parse(new TextDecoder().decode(FS.readFile('/content/later.json'))).files || [];
      } catch (e) {
        console.error('CONTENT: no list of the content fetched later: ' + e.message);
        list = [];
      }
      list.forEach(function (f) {
        if (typeof f.path !== 'string' || !/^[A-Za-z0-9_\/.-]+$/.test(f.path) || f.path.indexOf('..') >= 0) return;
        var path = '/content/' + f.path;
        waiting[path] = 0;
        queue.push(path);
      });
    },
    // Starts fetching (the game is up: the download no longer holds up its start).
    begin: function () {
      started = true;
      pump();
    },
    arriving: function (path) {
      return Object.prototype.hasOwnProperty.call(waiting, path.replace(/\/\/+/g, '/'));
    },
    want: function (path) {
      path = path.replace(/\/\/+/g, '/');
      var i = queue.indexOf(path);
      if (i > 0) { queue.splice(i, 1); queue.unshift(path); }
      if (!started) this.begin();
    },
    pending: function () { return Object.keys(waiting).length; },
  };
})();
// Before main: the first package is unpacked by then, and the game asks about later files
// from its first frame on.
(function () {
  var before = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    Module.zvLater.read();
    if (before) before();
  };
})();

// The content's images decoded by the browser for the game's page cache
// (src/engine_web/platform/web/web_image.h): a job per decode, polled by the game, its bitmap
// uploaded into the bound WebGL texture with the file's own bytes (no premultiplied alpha,
// no colour management), then let go.
Module.zvImages = (function () {
  var jobs = {};
  var next = 1;
  return {
    start: function (path) {
      var id = next++;
      var job = jobs[id] = { state: 0, error: '' };
      var fail = function (e) {
        job.state = -1;
        job.error = String(e && e.message ? e.message : e);
      };
      try {
        var bytes = FS.readFile(path);
        var ext = path.substring(path.lastIndexOf('.') + 1).toLowerCase();
        var type = ext === 'webp' ? 'image/webp' : ext === 'jpg' || ext === 'jpeg' ? 'image/jpeg' : 'image/png';
        createImageBitmap(new Blob([bytes], { type: type }), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
          .then(function (bitmap) {
            if (job.dropped) { bitmap.close(); return; }
            job.bitmap = bitmap;
            job.state = 1;
          }, fail);
      } catch (e) {
        fail(e.errno === 44 ? 'no such file' : e);
      }
      return id;
    },
    poll: function (id, width, height, error) {
      var job = jobs[id];
      if (!job) return -1;
      if (job.state === 1) {
        HEAP32[width >> 2] = job.bitmap.width;
        HEAP32[height >> 2] = job.bitmap.height;
      } else if (job.state === -1) {
        var n = lengthBytesUTF8(job.error) + 1;
        var p = _malloc(n);
        stringToUTF8(job.error, p, n);
        HEAP32[error >> 2] = p;
      }
      return job.state;
    },
    upload: function (id) {
      var job = jobs[id];
      if (!job || !job.bitmap) return;
      var gl = GLctx;
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, job.bitmap);
      job.bitmap.close();
      job.bitmap = null;
    },
    drop: function (id) {
      var job = jobs[id];
      if (!job) return;
      if (job.bitmap) job.bitmap.close();
      job.dropped = true;
      delete jobs[id];
    },
  };
})();
