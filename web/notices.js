// What the page tells the player about saving: once, when progress stops reaching the browser's
// storage, a notice for a few seconds; while it does not, a strip on the bottom edge (clear of the
// game's buttons, never in the way of a tap), gone once everything waiting is written.
'use strict';
window.brNotices = (function () {
  var NOTICE = 'Progress can\'t be saved on this device right now';
  var NEWER = 'A newer version saved your progress \u2014 reload to update';
  var UNSAVED = 'Progress is not being saved';
  var NOTICE_MS = 6000;
  var strip = document.getElementById('unsaved');
  var notice = document.getElementById('notice');
  var told = false;

  function storage(status) {
    var text = status.stopped ? '' : status.newer ? NEWER : status.failing ? UNSAVED : '';
    strip.textContent = text;
    strip.classList.toggle('gone', !text);
    if (status.failing && !status.newer && !status.stopped && !told) {
      told = true;
      notice.textContent = NOTICE;
      notice.classList.remove('gone');
      setTimeout(function () { notice.classList.add('gone'); }, NOTICE_MS);
    }
  }

  return {
    storage: storage,
    // For the page's state: the strip's text ('' when none) and whether the notice was shown.
    state: function () { return { strip: strip.classList.contains('gone') ? '' : strip.textContent, told: told ? NOTICE : '' }; },
  };
})();
