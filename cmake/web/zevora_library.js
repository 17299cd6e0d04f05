// Library functions of our own for the browser build (linked with --js-library).
mergeInto(LibraryManager.library, {
  // fsync as without Asyncify. With it, emscripten's fsync waits for IndexedDB on a mounted
  // folder, handing the page its turn in the middle of a save; the store mirrors /data itself
  // (Module.zvPersist in web/zevora_pre.js), and the game never waits on that.
  fd_sync__deps: ['$SYSCALLS', '$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      if (stream.stream_ops && stream.stream_ops.fsync) return -stream.stream_ops.fsync(stream);
      return 0;
    } catch (e) {
      if (typeof FS === 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
