// Runs inside zevora.js: the data folder's load from IndexedDB (IDBFS), kept going past a
// damaged record. IDBFS stops its load at the first record it cannot turn into a file or a
// folder and reports an error while its other reads still land; the game would then start
// without the rest, and the next save would delete every record it had not loaded. Here a
// damaged record is moved aside instead, under NAME.damaged-N (its bytes as far as they can
// be read, and the record itself as `original`), it is logged, and the rest loads: the
// game starts on the defaults for what that record held.
(function () {
  'use strict';
  var FILE_MODE = 0x81b6;  // a regular file, rw-rw-rw-, as IDBFS stores one

  // Why IDBFS could not load this record, or '' when it can.
  function damage(entry) {
    if (entry === null || typeof entry !== 'object') return 'not a file record';
    if (!(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime())) return 'no valid time';
    if (typeof entry.mode !== 'number') return 'no file mode';
    if (FS.isDir(entry.mode)) return '';
    if (!FS.isFile(entry.mode)) return 'neither a file nor a folder';
    if (typeof entry.contents === 'string' || ArrayBuffer.isView(entry.contents)) return '';
    return 'the file has no bytes';
  }

  // The record's bytes, as far as there are any; else the record written out as text.
  function bytesOf(entry) {
    var c = entry && typeof entry === 'object' ? entry.contents : undefined;
    if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer.slice(c.byteOffset, c.byteOffset + c.byteLength));
    if (c instanceof ArrayBuffer) return new Uint8Array(c.slice(0));
    if (Array.isArray(c)) return Uint8Array.from(c, function (v) { return Number(v) & 255; });
    var text;
    try { text = typeof c === 'string' ? c : JSON.stringify(entry); } catch (e) { text = undefined; }
    return new TextEncoder().encode(text === undefined ? String(entry) : text);
  }

  function log(line) {
    (Module.printErr || console.warn)(line);
  }

  function moveAside(mountpoint, damaged, done) {
    IDBFS.getDB(mountpoint, function (failure, db) {
      if (failure) return done(failure);
      var moved = [];
      var stamp = Date.now();
      var tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return done(e);
      }
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      var keys = store.getAllKeys();
      keys.onsuccess = function () {
        var taken = {};
        keys.result.forEach(function (k) { taken[k] = true; });
        damaged.forEach(function (d) {
          var n = 1;
          while (taken[d.path + '.damaged-' + n]) n++;
          var aside = d.path + '.damaged-' + n;
          taken[aside] = true;
          var bytes = bytesOf(d.entry);
          store.put({ timestamp: new Date(stamp), mode: FILE_MODE, contents: bytes, original: d.entry }, aside);
          store.delete(d.path);
          moved.push({ from: d.path, to: aside, why: d.why, bytes: bytes });
        });
      };
      tx.oncomplete = function () {
        moved.forEach(function (m) {
          // In the folder too, with the stored time: the next save keeps it as it is.
          FS.writeFile(m.to, m.bytes);
          FS.utime(m.to, stamp, stamp);
          log('[error] PREFS: the browser\'s saved record ' + m.from + ' is damaged (' + m.why + '); moved it to ' +
              m.to + ' and started without it');
        });
        done(null);
      };
      tx.onerror = function (e) {
        e.preventDefault();
        done(tx.error || new Error('the damaged records could not be moved aside'));
      };
    });
  }

  Module.zvLoadData = function (mountpoint, done) {
    var damaged = [];
    var storeLocal = IDBFS.storeLocalEntry;
    IDBFS.storeLocalEntry = function (path, entry, callback) {
      var why = damage(entry);
      if (!why) return storeLocal(path, entry, callback);
      damaged.push({ path: path, entry: entry, why: why });
      callback(null);
    };
    FS.syncfs(true, function (err) {
      IDBFS.storeLocalEntry = storeLocal;
      if (err || !damaged.length) return done(err);
      moveAside(mountpoint, damaged, done);
    });
  };
})();
