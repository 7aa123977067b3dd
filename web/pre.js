// Runs inside the game's module before main(): the browser's persistent storage (IndexedDB)
// mounted where the game keeps its store, read back before the game opens it, and written back
// whenever the game asks (after each commit of the store).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('br-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('storage: cannot read the saved progress: ' + err);
    removeRunDependency('br-storage');
  });
});

// One write at a time; a request during a write runs once that one has ended.
Module.brStorage = { busy: false, again: false, saves: 0, error: null };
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
