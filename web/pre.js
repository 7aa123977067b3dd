// Runs inside the game's module before main(): the browser's persistent storage (IndexedDB)
// mounted where the game keeps its store, read back before the game opens it, and written back
// when the game asks (its rule for when is in the store's sync rule).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('br-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('storage: cannot read the saved progress: ' + err);
    removeRunDependency('br-storage');
  });
  // Counts what each write hands to the browser's storage: whole files, as IDBFS copies them.
  var store = IDBFS.storeRemoteEntry;
  IDBFS.storeRemoteEntry = function (objectStore, path, entry, callback) {
    Module.brStorage.bytes += entry.contents ? entry.contents.byteLength : 0;
    Module.brStorage.files++;
    return store.apply(this, arguments);
  };
});

// One write at a time; a request during a write runs once that one has ended.
Module.brStorage = { busy: false, again: false, saves: 0, bytes: 0, files: 0, error: null };
Module.brSaveStorage = function () {
  var s = Module.brStorage;
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  FS.syncfs(false, function (err) {
    s.busy = false;
    if (err) s.error = String(err); else s.saves++;
    if (s.again) { s.again = false; Module.brSaveStorage(); }
  });
};
Module.brStorageIdle = function () { return !Module.brStorage.busy && !Module.brStorage.again; };
// The page calls this when it is hidden or closed: whatever the store holds goes out now.
Module.brFlushStorage = function () {
  if (Module.calledRun && Module._br_flush_storage) Module._br_flush_storage();
};
