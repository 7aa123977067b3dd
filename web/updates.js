// A new build reaches the player in order: the page asks for a new offline copy (its worker) when
// it starts and whenever it comes back to the screen; once a newer build's worker is in charge,
// the page moves to it at once if no level is in play, else as soon as the level is left, never
// in the middle of one. Everything waiting is saved first.
'use strict';
window.brUpdates = (function () {
  var RELOADED = 'bottle-range-reloaded-for';  // sessionStorage: one reload per build, never a loop
  var mine = { version: 'dev', serial: 0 };
  var inLevel = function () { return false; };
  var saveAll = function (done) { done(); };
  var moving = false;
  var supported = 'serviceWorker' in navigator && window.isSecureContext;

  // The worker is registered under its build's address (sw.js?build=VERSION): a new address makes
  // the browser fetch and install it at once, where registration.update() may be put off.
  function register(version) {
    return navigator.serviceWorker.register('sw.js?build=' + encodeURIComponent(version))
      .catch(function (e) { console.warn('offline copy unavailable: ' + e); });
  }

  // Which build the server has now, read from its worker script.
  function check() {
    if (!supported || navigator.onLine === false) return;
    fetch('sw.js', { cache: 'no-store' }).then(function (r) { return r.ok ? r.text() : ''; }).then(function (text) {
      var found = /const VERSION = '([^']+)'/.exec(text);
      if (found) register(found[1]);
    }).catch(function (e) { console.warn('no check for a new build: ' + e); });
  }

  // The worker's build, asked over a message channel; null when it does not answer.
  function workerBuild(worker) {
    return new Promise(function (resolve) {
      if (!worker) return resolve(null);
      var channel = new MessageChannel();
      var timer = setTimeout(function () { resolve(null); }, 2000);
      channel.port1.onmessage = function (e) { clearTimeout(timer); resolve(e.data); };
      worker.postMessage({ type: 'build' }, [channel.port2]);
    });
  }

  function moveWhenFree(build) {
    if (moving) return;
    if (inLevel()) { setTimeout(function () { moveWhenFree(build); }, 1000); return; }
    moving = true;
    sessionStorage.setItem(RELOADED, build.version);
    saveAll(function () { location.reload(); });
  }

  function consider() {
    workerBuild(navigator.serviceWorker.controller).then(function (build) {
      if (!build || !(build.serial > mine.serial) || build.version === mine.version) return;
      if (sessionStorage.getItem(RELOADED) === build.version) return;
      moveWhenFree(build);
    });
  }

  return {
    // Starts watching for new builds; `level()` says whether a level is in play,
    // `save(done)` writes everything waiting and stops the game's writes.
    begin: function (build, level, save) {
      mine = { version: String(build.version), serial: Number(build.serial) || 0 };
      inLevel = level;
      saveAll = save;
      if (!supported) return;
      navigator.serviceWorker.addEventListener('controllerchange', consider);
      document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'visible') check(); });
      window.addEventListener('online', check);
      consider();
    },
    // The page's start, once the game's own download is done (the two never compete): this build's
    // worker, which is a new one when the page came from the network after a deploy.
    start: function () { if (supported) register(mine.version); },
    check: check,
  };
})();
