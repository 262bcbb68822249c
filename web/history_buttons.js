// Undo and Redo are the host's: the program takes them at its command loop
// and nowhere else, so the buttons act only while it waits there.
(function (page) {
  'use strict';

  // `Module`: the module; `running()`: whether the program runs;
  // `say(text, kind)`: a message; `canvas`: the screen.
  function HistoryButtons(Module, running, say, canvas) {
    const undo = document.getElementById('undo');
    const redo = document.getElementById('redo');
    // What the program said of its history, and whether it waits for a
    // command.
    const state = { canUndo: false, canRedo: false, atCommand: false };

    function show() {
      const can = running() && state.atCommand;
      undo.disabled = !(can && state.canUndo);
      redo.disabled = !(can && state.canRedo);
    }
    this.show = show;

    // Whether Undo and Redo can act is known when the program waits; while
    // it works they stay as they were, so they do not flicker.
    this.waiting = function (atCommand) {
      state.atCommand = atCommand;
      show();
    };

    this.changed = function (canUndo, canRedo) {
      state.canUndo = canUndo;
      state.canRedo = canRedo;
      show();
    };

    // 'undo' or 'redo': whether the program took it.
    function act(which) {
      if (!running() || !Module._orbi_host_action) return false;
      const taken = !!Module._orbi_host_action(which === 'redo' ? 1 : 0);
      if (!taken) say((which === 'redo' ? 'Redo' : 'Undo') + ' works when ORBILANE waits for a command.', 'error');
      return taken;
    }
    this.act = act;

    // A click hands the keyboard back to the screen, which shows what the
    // click did; from the keyboard the focus stays on the button.
    undo.addEventListener('click', function (e) {
      act('undo');
      if (e.detail > 0) canvas.focus();
    });
    redo.addEventListener('click', function (e) {
      act('redo');
      if (e.detail > 0) canvas.focus();
    });
  }

  page.HistoryButtons = HistoryButtons;
})(window.orbiPage = window.orbiPage || {});
