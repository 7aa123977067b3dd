// One tab of the game plays at a time on this origin, so that no tab's copy of the store ever
// overwrites another's. The playing tab holds a lock (Web Locks, or a lease kept in localStorage
// where the browser has none); any other tab shows "Playing in another tab" with "Play here".
// Pressing it asks the playing tab to save and stop, and starts the game here once the lock is
// free, from what that tab saved.
'use strict';
window.brTabs = (function () {
  var LOCK = 'bottle-range-writer';
  var MOVED = 'bottle-range-moved';        // sessionStorage: this tab handed over, show the cover
  var ANSWER_WAIT_MS = 5000;                // a playing tab that does not answer (frozen) loses the lock
  var me = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var cover = document.getElementById('elsewhere');
  var onStart = null;
  var onYield = null;
  var playing = false;

  // Messages between the tabs of this origin.
  var channel = null;
  var listeners = [];
  function post(message) {
    message.from = me;
    if (channel) { channel.postMessage(message); return; }
    try { localStorage.setItem('bottle-range-message', JSON.stringify({ m: message, t: Date.now() })); } catch (e) { /* no storage */ }
  }
  function heard(message) { if (message && message.from !== me) listeners.forEach(function (f) { f(message); }); }
  if ('BroadcastChannel' in window) {
    channel = new BroadcastChannel('bottle-range-tabs');
    channel.onmessage = function (e) { heard(e.data); };
  } else {
    window.addEventListener('storage', function (e) {
      if (e.key === 'bottle-range-message' && e.newValue) { try { heard(JSON.parse(e.newValue).m); } catch (x) { /* ignore */ } }
    });
  }

  // The lock. acquire(wait, steal) resolves true once held (false when !wait and another holds it);
  // cancel() gives up a wait; lost(fn) is told when another tab took the lock by force.
  var lock = navigator.locks && navigator.locks.request ? webLock() : leaseLock();

  function webLock() {
    var release = null;
    var waiting = null;
    var lostFn = function () {};
    return {
      acquire: function (wait, steal) {
        return new Promise(function (resolve) {
          var options = steal ? { steal: true } : { ifAvailable: !wait };
          var mine = null;
          if (wait && !steal && window.AbortController) { mine = waiting = new AbortController(); options.signal = mine.signal; }
          navigator.locks.request(LOCK, options, function (held) {
            if (!held) { resolve(false); return undefined; }
            resolve(true);
            return new Promise(function (r) { release = r; });
          }).catch(function () {
            if (mine && mine.signal.aborted) return;  // a wait given up, not a lock lost
            release = null;
            lostFn();
          });
        });
      },
      cancel: function () { if (waiting) waiting.abort(); waiting = null; },
      release: function () { if (release) { release(); release = null; } },
      lost: function (fn) { lostFn = fn; },
    };
  }

  // Without Web Locks: a lease in localStorage renewed every second; one not renewed for three
  // seconds belongs to a tab that is gone.
  function leaseLock() {
    var KEY = 'bottle-range-lease';
    var LEASE_MS = 3000;
    var timer = null;
    var lostFn = function () {};
    function read() { try { return JSON.parse(localStorage.getItem(KEY)); } catch (e) { return null; } }
    function write() { localStorage.setItem(KEY, JSON.stringify({ id: me, until: Date.now() + LEASE_MS })); }
    function free() { var l = read(); return !l || l.id === me || l.until < Date.now(); }
    function hold() {
      clearInterval(timer);
      timer = setInterval(function () {
        var l = read();
        if (l && l.id !== me) { clearInterval(timer); timer = null; lostFn(); return; }
        write();
      }, 1000);
    }
    function tryOnce(steal) {
      if (!steal && !free()) return Promise.resolve(false);
      write();
      // Two tabs may write at once: the one whose lease is still there a moment later holds it.
      return new Promise(function (r) { setTimeout(function () { var l = read(); r(!!l && l.id === me); }, 60); });
    }
    window.addEventListener('pagehide', function () { if (timer) { var l = read(); if (l && l.id === me) localStorage.removeItem(KEY); } });
    var cancelled = false;
    return {
      acquire: function (wait, steal) {
        cancelled = false;
        return new Promise(function (resolve) {
          (function again() {
            if (cancelled && !steal) return;
            tryOnce(steal).then(function (held) {
              if (held) { hold(); resolve(true); } else if (!wait) resolve(false); else setTimeout(again, 250);
            });
          })();
        });
      },
      cancel: function () { cancelled = true; },
      release: function () {
        clearInterval(timer);
        timer = null;
        var l = read();
        if (l && l.id === me) localStorage.removeItem(KEY);
      },
      lost: function (fn) { lostFn = fn; },
    };
  }

  function showCover(shown) {
    cover.classList.toggle('gone', !shown);
    document.body.classList.toggle('elsewhere', shown);
  }

  function granted() {
    playing = true;
    showCover(false);
    onStart();
  }

  // This tab stops playing: the page is opened again without the game, under the cover.
  function movedAway() {
    playing = false;
    sessionStorage.setItem(MOVED, '1');
    location.reload();
  }

  function playHere() {
    document.getElementById('play-here').disabled = true;
    post({ type: 'yield' });
    var done = false;
    var force = setTimeout(function () {
      if (done) return;
      lock.cancel();
      lock.acquire(true, true).then(function () { if (!done) { done = true; granted(); } });
    }, ANSWER_WAIT_MS);
    lock.acquire(true, false).then(function () {
      clearTimeout(force);
      if (!done) { done = true; granted(); }
    });
  }

  listeners.push(function (message) {
    if (message.type !== 'yield' || !playing) return;
    playing = false;
    onYield(function () {
      lock.release();
      movedAway();
    });
  });
  lock.lost(function () { if (playing) movedAway(); });  // taken by force: this tab's writes must stop at once

  document.getElementById('play-here').addEventListener('click', playHere);

  return {
    // start(): run once this tab may play; yieldTo(done): save, stop, then call done().
    begin: function (start, yieldTo) {
      onStart = start;
      onYield = yieldTo;
      var moved = sessionStorage.getItem(MOVED) === '1';
      sessionStorage.removeItem(MOVED);
      if (moved) { showCover(true); return; }
      lock.acquire(false, false).then(function (held) { if (held) granted(); else showCover(true); });
    },
    playing: function () { return playing; },
  };
})();
