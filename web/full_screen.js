// Alt+Enter and the Full screen button: the screen's frame goes full screen
// (page.css centres the screen in it at 4:3, with the key strip under it on
// a touch screen), and comes back.
(function (page) {
  'use strict';

  // `canvas`: the screen; `say(text, kind)`: a message. Returns the
  // toggle, which the module calls for Alt+Enter.
  function fullScreen(canvas, say) {
    function toggle() {
      const frame = canvas.closest('.pc');
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (frame.requestFullscreen) {
        frame.requestFullscreen().then(function () { canvas.focus(); }, function (e) {
          say('The browser did not show the screen full screen: ' + e.message, 'error');
        });
      }
    }
    document.getElementById('full-screen').addEventListener('click', toggle);
    return toggle;
  }

  page.fullScreen = fullScreen;
})(window.orbiPage = window.orbiPage || {});
