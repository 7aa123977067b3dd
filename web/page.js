// The page's half of the game: downloads the game with one progress bar over all of its bytes, says
// plainly when the browser cannot run it, keeps the game told whether the network is up, starts it
// only in the one tab that plays (tabs.js), keeps the offline copy up to date (updates.js), and
// gives brState() to tests.
'use strict';
(function () {
  var build = window.brBuild || { version: 'dev', files: {} };
  var status = document.getElementById('status');
  var bar = document.getElementById('bar');
  var phase = 'loading';  // loading, starting, running, failed; moved: another tab or build took over first

  function show(title, text, fraction) {
    if (phase === 'failed') return;  // a failure stays on screen: nothing later may paint over it
    document.getElementById('status-title').textContent = title;
    document.getElementById('status-text').textContent = text;
    var percent = Math.round(100 * Math.max(0, Math.min(1, fraction)));
    bar.firstElementChild.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
  }

  function fail(title, text) {
    if (phase === 'failed') return;
    show(title, text, 0);
    phase = 'failed';
    status.classList.add('failed');
    status.classList.remove('gone');
    bar.classList.add('gone');
    document.getElementById('retry').classList.remove('gone');
    document.body.classList.remove('running');
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  var Module = window.Module = {
    canvas: document.getElementById('canvas'),
    brBuild: build,
    brOnStorage: window.brNotices.storage,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    brOnline: navigator.onLine !== false,
    onFirstFrame: function () {
      phase = 'running';
      window.brUpdates.check();  // the server's build, asked again: a worker registered early may have failed
      status.classList.add('gone');
      document.body.classList.add('running');
    },
    brStartFailed: function (reason) {
      fail('Bottle Range could not start', reason + ' Reload the page to try again; if it keeps ' +
        'happening, update the browser or try another one.');
    },
    onAbort: function (what) {
      fail('Bottle Range stopped', 'Something went wrong inside the game (' + what + '). Reload the page to play on.');
    },
  };
  window.addEventListener('error', function (e) {
    fail('Bottle Range stopped', 'Something went wrong inside the game (' + e.message + '). Reload the page to play on.');
  });

  // The coin video asks whether the network is up: the answer follows the browser's own.
  function onlineChanged() { Module.brOnline = navigator.onLine !== false; }
  window.addEventListener('online', onlineChanged);
  window.addEventListener('offline', onlineChanged);

  // A phone may end a page it hid at any moment: the store is written out before that can happen.
  function flush() { if (Module.brFlushStorage) Module.brFlushStorage(); }
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') flush(); });
  window.addEventListener('pagehide', flush);

  // This page names files of a build the server no longer has (it was open during a deploy): the
  // page itself is fetched again, once, rather than pairing it with another build's files.
  function stale() {
    var key = 'bottle-range-stale-' + build.version;
    if (sessionStorage.getItem(key)) return false;
    sessionStorage.setItem(key, '1');
    location.reload();
    return true;
  }

  // Off the screen (the tab hidden, the page put away, the window blurred) the game stands still
  // and silent; back, a level in play waits on its pause panel. A touch on the page, or the page
  // shown again, means it is in front whatever focus events were missed.
  var kHidden = 0, kBlurred = 1;
  function away(reason, isAway) {
    if (Module.calledRun && Module._br_set_page_away) Module._br_set_page_away(reason, isAway ? 1 : 0);
  }
  function inFront() { away(kHidden, false); away(kBlurred, false); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') away(kHidden, true); else inFront();
  });
  window.addEventListener('pagehide', function () { away(kHidden, true); });
  window.addEventListener('pageshow', function () { if (document.visibilityState !== 'hidden') inFront(); });
  window.addEventListener('blur', function () { away(kBlurred, true); });
  window.addEventListener('focus', function () { away(kBlurred, false); });
  window.addEventListener('pointerdown', function () { away(kBlurred, false); }, true);

  // Reads one file, reporting each chunk's bytes; the answer is the whole body.
  function download(name, onBytes) {
    var file = build.files[name] || {};
    var url = name + (file.v ? '?v=' + file.v : '');
    return fetch(url).then(function (response) {
      if (response.status === 404 && file.v && stale()) return new Promise(function () {});
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (all) { onBytes(all.byteLength); return all; });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var length = 0;
      function next() {
        return reader.read().then(function (part) {
          if (part.done) return;
          chunks.push(part.value);
          length += part.value.byteLength;
          onBytes(part.value.byteLength);
          return next();
        });
      }
      return next().then(function () {
        var all = new Uint8Array(length);
        var at = 0;
        chunks.forEach(function (c) { all.set(c, at); at += c.byteLength; });
        return all.buffer;
      });
    });
  }

  // The script, the wasm and the data, in parallel, under one bar: the sizes come from the build.
  // The game starts once they are here and this tab is the one that plays.
  function loadGame(mayPlay) {
    var names = ['bottle-range.js', 'bottle-range.wasm', 'bottle-range.data'];
    var total = names.reduce(function (sum, n) { return sum + ((build.files[n] || {}).size || 0); }, 0);
    var received = 0;
    function progress(bytes) {
      received += bytes;
      var fraction = total > 0 ? Math.min(1, received / total) : 0;
      show('Bottle Range', 'Loading… ' + Math.floor(100 * fraction) + '%', fraction);
    }
    show('Bottle Range', 'Loading… 0%', 0);
    var downloaded = Promise.all(names.map(function (n) { return download(n, progress); }));
    downloaded.then(function () { window.brUpdates.start(); }, function () {});
    Promise.all([downloaded, mayPlay]).then(function (all) {
      var bodies = all[0];
      if (phase === 'failed' || phase === 'moved') return;
      phase = 'starting';
      show('Bottle Range', 'Starting…', 1);
      Module.wasmBinary = bodies[1];
      Module.getPreloadedPackage = function () { var data = bodies[2]; bodies[2] = null; return data; };
      var script = document.createElement('script');
      script.text = new TextDecoder().decode(bodies[0]);
      document.body.appendChild(script);
    }, function (error) {
      fail('Bottle Range could not be downloaded', 'The connection failed (' + error.message +
        '). Check that the phone is online and try again.');
    });
  }

  function inLevel() {
    var state = phase === 'running' && window.brState();
    return !!state && (state.scene === 'main_scene' || state.scene === 'Scene 01');
  }
  // Everything the game holds goes to the browser's storage, and from then on nothing more: another
  // tab plays now, or this page is about to load a new build.
  function saveAndStop(done) {
    if (Module.brStopStorage) { Module.brStopStorage(done); return; }
    phase = phase === 'failed' ? phase : 'moved';
    done();
  }

  // The offline copy: page, script, wasm and data kept by a service worker under the build's version.
  window.brUpdates.begin(build, inLevel, saveAndStop);

  if (!hasWebGL2()) {
    fail('Bottle Range needs WebGL 2', 'This browser has WebGL 2 turned off or does not offer it, and the ' +
      'game draws its 3D scenes with it. Turn on hardware (graphics) acceleration in the browser\'s ' +
      'settings, update the browser, or open the page in another browser.');
  } else {
    loadGame(new Promise(function (play) { window.brTabs.begin(play, saveAndStop); }));
  }

  // The game's state as an object (null until the game runs), with the page's and storage's beside it.
  window.brState = function () {
    if (!Module.ccall || !Module.calledRun) return null;
    var state = JSON.parse(Module.ccall('br_state', 'string', [], []));
    if (state) {
      state.storage_idle = Module.brStorageIdle();
      state.storage_saves = Module.brStorage.saves;
      state.store_persistent = state.store_persistent && Module.brStorageWritable();
      state.storage = Module.brStorageStatus();
      state.first_frame_ms = Module.firstFrameMs || null;
      state.phase = phase;
      state.build = build.version;
    }
    return state;
  };
  // --- A phone app's manners: the back gesture, a lost drawing context, the goodbye.

  // One history entry of the game's own while it runs: the browser's back (or a phone's back
  // gesture) lands on the entry below it, and the game takes the press as its own back and puts
  // the entry back, so one press never leaves the page mid-level. The entry is made at the
  // player's first touch, as browsers pass over entries a page added before any.
  var holdsHistory = false;
  function holdHistory() {
    if (holdsHistory || phase !== 'running') return;
    holdsHistory = true;
    if (!(history.state && history.state.brGame)) history.pushState({ brGame: true }, '');
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (kind) {
    window.addEventListener(kind, holdHistory, { capture: true, passive: true });
  });
  window.addEventListener('popstate', function (e) {
    if (!holdsHistory || (e.state && e.state.brGame)) return;
    // Once the player has quit, back goes on to wherever they came from.
    if (covered('bye')) { history.back(); return; }
    history.pushState({ brGame: true }, '');
    if (Module._br_back) Module._br_back();
  });

  function cover(id, up) { document.getElementById(id).classList.toggle('gone', !up); }
  function covered(id) { return !document.getElementById(id).classList.contains('gone'); }

  // The game quit (its QUIT dialog said YES): a page cannot close its own tab.
  Module.brGoodbye = function () {
    cover('bye', true);
    document.getElementById('bye-back').focus();
  };
  document.getElementById('bye-back').addEventListener('click', function () {
    cover('bye', false);
    if (Module._br_come_back) Module._br_come_back();
  });

  // A browser may take the GPU back at any time: the loss is cancelled so that the context can be
  // restored, and the game stands still until it is; after 5 s without, only a reload helps.
  var kRestoreWaitMs = 5000;
  var restoreTimer = null;
  Module.canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    if (Module._br_context_lost) Module._br_context_lost();
    clearTimeout(restoreTimer);
    restoreTimer = setTimeout(function () { cover('lost', true); }, kRestoreWaitMs);
  });
  Module.canvas.addEventListener('webglcontextrestored', function () {
    clearTimeout(restoreTimer);
    cover('lost', false);
    if (Module._br_context_restored) Module._br_context_restored();
  });
  Module.brContextUnusable = function () {
    clearTimeout(restoreTimer);
    cover('lost', true);
  };

  window.brPage = function () {
    return { phase: phase, build: build.version, title: document.getElementById('status-title').textContent,
             text: document.getElementById('status-text').textContent, goodbye: covered('bye'),
             reload_asked: covered('lost'), elsewhere: covered('elsewhere'), notices: window.brNotices.state() };
  };
})();
