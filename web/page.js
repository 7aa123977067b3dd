// The page's half of the game: the module's settings, the loading line, and brState() for tests.
'use strict';
(function () {
  var status = document.getElementById('status');
  function say(text) { status.textContent = text; status.classList.remove('gone'); }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m) say('Loading Bottle Range… ' + Math.round(100 * m[1] / Math.max(1, m[2])) + '%');
    },
    onFirstFrame: function () { status.classList.add('gone'); },
    onAbort: function (what) { say('The game stopped: ' + what); },
  };
  window.addEventListener('error', function (e) { say('The game stopped: ' + e.message); });
  if (!document.createElement('canvas').getContext('webgl2')) {
    say('This browser has no WebGL 2, which the game needs.');
  }

  // The game's state as an object (null until the game runs), with the storage's state beside it.
  window.brState = function () {
    if (!window.Module.ccall || !window.Module.calledRun) return null;
    var state = JSON.parse(window.Module.ccall('br_state', 'string', [], []));
    if (state) {
      state.storage_idle = window.Module.brStorageIdle();
      state.storage_saves = window.Module.brStorage.saves;
      state.first_frame_ms = window.Module.firstFrameMs || null;
    }
    return state;
  };
})();
