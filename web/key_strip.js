// The key strip of a touch screen: each key goes to the program as the
// same key pressed on the screen would; held down, it repeats as a held key
// does (the PC's typematic delay, then its rate). Keyboard brings up the
// device's own keyboard: what is typed there goes to the program key by
// key, named keys as themselves, characters as typed.
(function (page) {
  'use strict';

  const k_repeat_delay_ms = 500;
  const k_repeat_every_ms = 92;  // about 10.9 a second

  // `Module`, `bytes`: the module and its moduleBytes; `running()`: whether
  // the program takes keys now.
  function KeyStrip(Module, bytes, running) {
    const strip = document.getElementById('keystrip');
    const typed = document.getElementById('typed');
    const touch = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
    if (touch) {
      document.body.classList.add('touch');
      strip.hidden = false;
    }

    function pressKey(key) {
      if (!running() || !Module._orbi_press_key) return false;
      return !!bytes.passString(Module._orbi_press_key, key).result;
    }

    // Whether the module's one key table has a key of this DOM name. A single
    // character is typed, not named: it comes as input.
    function named(key) {
      if (key.length <= 1) return false;
      return !!bytes.passString(Module._orbi_key_named, key).result;
    }

    strip.querySelectorAll('button[data-key]').forEach(function (button) {
      const key = button.dataset.key;
      let timer = null;
      const stop = function () {
        clearTimeout(timer);
        clearInterval(timer);
        timer = null;
      };
      button.addEventListener('pointerdown', function (e) {
        if (e.button !== 0) return;
        stop();
        pressKey(key);
        timer = setTimeout(function () {
          timer = setInterval(function () { pressKey(key); }, k_repeat_every_ms);
        }, k_repeat_delay_ms);
      });
      ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (type) { button.addEventListener(type, stop); });
      // The focus stays where it was (the device's keyboard stays up).
      button.addEventListener('touchstart', function (e) { e.preventDefault(); }, { passive: false });
      button.addEventListener('mousedown', function (e) { e.preventDefault(); });
      // Enter or Space on the focused button (a keyboard beside the touch
      // screen) presses the key once; a tap or a click was taken at
      // pointerdown.
      button.addEventListener('click', function (e) {
        if (e.detail === 0) pressKey(key);
      });
    });

    document.getElementById('keyboard-open').addEventListener('click', function () {
      typed.focus();
    });
    typed.addEventListener('keydown', function (e) {
      if (e.isComposing || e.metaKey || e.ctrlKey || e.altKey) return;
      if (named(e.key)) {
        e.preventDefault();
        pressKey(e.key);
      }
    });
    // Characters come as input, with or without a keydown before them (a
    // soft keyboard often sends none); a composed word goes when it is done.
    const sendTyped = function () {
      const text = typed.value;
      typed.value = '';
      for (const ch of text) pressKey(ch);
    };
    typed.addEventListener('input', function (e) {
      if (!e.isComposing) sendTyped();
    });
    typed.addEventListener('compositionend', sendTyped);
  }

  page.KeyStrip = KeyStrip;
})(window.orbiPage = window.orbiPage || {});
