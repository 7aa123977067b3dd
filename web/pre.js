// Runs inside the game's module before main(): the browser's persistent storage (IndexedDB)
// mounted where the game keeps its store, read back before the game opens it, and written back
// when the game asks (its rule for when is in the store's sync rule). A write the browser refuses
// (full storage, private mode, an evicted database) keeps everything in memory and is tried again
// later; a store that could not be read, or that a newer build wrote, is never written over.
var BR_DATA = '/data';
var BR_BUILD_FILE = BR_DATA + '/build.json';  // the newest build that wrote the store
var BR_RETRY_MS = [1000, 2000, 4000, 8000, 15000];
var BR_WRITE_WAIT_MS = 20000;  // a write the browser neither finishes nor ends is taken as failed

Module.brStorage = {
  busy: false, again: false, saves: 0, bytes: 0, files: 0, error: null,
  failures: 0,        // writes failed in a row
  readFailed: false,  // the saved progress could not be read: writing would replace it unseen
  newer: null,        // the build record of a newer build that wrote the store
  stopped: false,     // another tab plays now: this one writes nothing more
  retry: null,
};

function brStorageChanged() {
  if (Module.brOnStorage) Module.brOnStorage(Module.brStorageStatus());
}

// What the page shows about saving: whether progress reaches the browser's storage, and why not.
Module.brStorageStatus = function () {
  var s = Module.brStorage;
  return { failing: s.failures > 0 || s.readFailed, newer: !!s.newer, error: s.error, stopped: s.stopped };
};
Module.brStorageWritable = function () {
  var s = Module.brStorage;
  return s.failures === 0 && !s.readFailed && !s.newer && !s.stopped;
};

function brThisBuild() {
  var build = Module.brBuild || {};
  return { serial: Number(build.serial) || 0, version: String(build.version || 'dev') };
}

function brReadBuildRecord() {
  try {
    var record = JSON.parse(FS.readFile(BR_BUILD_FILE, { encoding: 'utf8' }));
    return record && typeof record.serial === 'number' ? record : null;
  } catch (e) {
    return null;
  }
}

// Written beside the store and copied in the same transaction, only when it changes.
function brRecordThisBuild() {
  var mine = JSON.stringify(brThisBuild());
  var stored = null;
  try { stored = FS.readFile(BR_BUILD_FILE, { encoding: 'utf8' }); } catch (e) { /* not yet written */ }
  if (stored !== mine) FS.writeFile(BR_BUILD_FILE, mine);
}

// IDBFS listens only for a transaction's `error` and `complete`: a transaction the browser aborts
// (a full quota ends in `abort`) would leave its caller waiting for ever, and an error it reports
// as success. Every transaction's end is routed to the operation that opened it.
var brCurrent = null;  // the answer of the storage operation running now

function brGuardDatabase(db) {
  if (db.brGuarded) return;
  db.brGuarded = true;
  db.transaction = function () {
    var tx = IDBDatabase.prototype.transaction.apply(db, arguments);
    var report = brCurrent;
    tx.addEventListener('abort', function () { if (report) report(tx.error || new Error('the browser ended the write')); });
    tx.addEventListener('error', function (e) {
      if (report) report((e.target && e.target.error) || tx.error || new Error('the write failed'));
    });
    return tx;
  };
  db.onclose = function () { if (IDBFS.dbs[BR_DATA] === db) delete IDBFS.dbs[BR_DATA]; };
}

function brGuardWrites() {
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    getDB(name, function (err, db) {
      if (!err && !db) err = new Error('the browser refused to open its storage');
      if (!err) brGuardDatabase(db);
      callback(err, db);
    });
  };
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    if (!src || !dst) return callback(new Error('the browser could not list the saved files'));
    return reconcile.call(this, src, dst, callback);
  };
}

// One answer for a storage operation, whatever the browser does: done, failed, aborted or never
// finished. `run` starts it and is handed the function that answers.
function brOnce(run, done) {
  var answered = false;
  var timer = setTimeout(function () { finish(new Error('the browser did not finish the write')); }, BR_WRITE_WAIT_MS);
  function finish(err, value) {
    if (answered) return;
    answered = true;
    clearTimeout(timer);
    if (brCurrent === finish) brCurrent = null;
    done(err, value);
  }
  brCurrent = finish;
  try {
    run(finish);
  } catch (e) {
    finish(e);
  }
}

function brSync(populate, done) {
  brOnce(function (finish) { FS.syncfs(populate, finish); }, done);
}

// A database the browser closed (storage cleared, evicted) is never asked again: the next write opens it anew.
function brForgetDatabase() {
  var db = IDBFS.dbs[BR_DATA];
  delete IDBFS.dbs[BR_DATA];
  try { if (db) db.close(); } catch (e) { /* already closed */ }
}

function brLoadSaved(triesLeft) {
  brSync(true, function (err) {
    if (err && triesLeft > 0) {
      brForgetDatabase();
      setTimeout(function () { brLoadSaved(triesLeft - 1); }, 300);
      return;
    }
    var s = Module.brStorage;
    if (err) {
      s.readFailed = true;
      s.error = String(err);
      console.warn('storage: cannot read the saved progress, playing from memory: ' + err);
    } else {
      var record = brReadBuildRecord();
      if (record && record.serial > brThisBuild().serial) {
        s.newer = record;
        console.warn('storage: a newer build (' + record.version + ') saved this progress: playing from memory');
      }
    }
    removeRunDependency('br-storage');
    brStorageChanged();
  });
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(BR_DATA);
  FS.mount(IDBFS, {}, BR_DATA);
  brGuardWrites();
  addRunDependency('br-storage');
  brLoadSaved(2);
  // Counts what each write hands to the browser's storage: whole files, as IDBFS copies them.
  var store = IDBFS.storeRemoteEntry;
  IDBFS.storeRemoteEntry = function (objectStore, path, entry, callback) {
    Module.brStorage.bytes += entry.contents ? entry.contents.byteLength : 0;
    Module.brStorage.files++;
    return store.apply(this, arguments);
  };
});

// A store that could not be read may be written once the browser shows it holds nothing.
function brProbeEmpty(done) {
  var mount = FS.lookupPath(BR_DATA).node.mount;
  brOnce(function (finish) { IDBFS.getRemoteSet(mount, finish); }, function (err, remote) {
    done(!err && !!remote && Object.keys(remote.entries).length === 0, err);
  });
}

function brWrite(done) {
  var s = Module.brStorage;
  if (!s.readFailed) {
    brRecordThisBuild();
    brSync(false, done);
    return;
  }
  brProbeEmpty(function (empty, err) {
    if (!empty) return done(err || new Error('the saved progress could not be read'));
    s.readFailed = false;
    brRecordThisBuild();
    brSync(false, done);
  });
}

function brScheduleRetry() {
  var s = Module.brStorage;
  if (s.retry) return;
  var wait = BR_RETRY_MS[Math.min(s.failures, BR_RETRY_MS.length) - 1];
  s.retry = setTimeout(function () {
    s.retry = null;
    Module.brSaveStorage(true);
  }, wait);
}

// One write at a time; a request during a write runs once that one has ended. While writes fail,
// requests wait for the next retry, which writes everything changed since the last good write.
Module.brSaveStorage = function (retrying) {
  var s = Module.brStorage;
  if (s.stopped || s.newer) return;
  if (s.busy || (s.retry && !retrying)) { s.again = true; return; }
  s.busy = true;
  s.again = false;
  brWrite(function (err) {
    s.busy = false;
    if (err) {
      s.failures++;
      s.error = String(err);
      brForgetDatabase();
      console.warn('storage: progress not saved (' + s.error + '); trying again');
      brScheduleRetry();
    } else {
      s.saves++;
      s.failures = 0;
      s.error = null;
      if (s.again) Module.brSaveStorage();
    }
    brStorageChanged();
  });
};
Module.brStorageIdle = function () {
  var s = Module.brStorage;
  return !s.busy && !s.again && !s.retry;
};
// The page calls this when it is hidden or closed: whatever the store holds goes out now.
Module.brFlushStorage = function () {
  if (Module.calledRun && Module._br_flush_storage) Module._br_flush_storage();
};
// Another tab takes over: whatever waits is written, then nothing more. `done` runs once the last
// write has ended (or at once when writes fail: another try could only come after the hand-over).
Module.brStopStorage = function (done) {
  Module.brFlushStorage();
  var s = Module.brStorage;
  if (s.retry) {  // one last try now: after the hand-over nothing here is written
    clearTimeout(s.retry);
    s.retry = null;
    Module.brSaveStorage(true);
  }
  (function wait() {
    if (s.busy || (s.again && !s.retry)) return setTimeout(wait, 50);
    s.stopped = true;
    clearTimeout(s.retry);
    s.retry = null;
    brStorageChanged();
    done();
  })();
};
