// ROTASKOP spins a file in a frame over the page: a module of its own with
// a folder of its own holding a copy of the file, so nothing it does
// reaches the running ORBILANE or its folder. Both sides are here: the
// page that opens the frame, and the page in the frame, which copies the
// file from the page around it.
(function (page) {
  'use strict';

  // `canvas`: the page's screen, which gets the keys back when the frame
  // closes; `adapter`: the display adapter the page was asked for, or null.
  function SpinFrame(canvas, adapter) {
    const dialog = document.getElementById('spin');
    const frame = document.getElementById('spin-frame');
    let opener = null;

    this.open = function (name, button) {
      opener = button;
      const query = new URLSearchParams({ spin: name });
      if (adapter) query.set('adapter', adapter);
      frame.src = 'rotaskop.html?' + query.toString();
      document.getElementById('spin-heading').textContent = 'ROTASKOP: ' + name;
      dialog.showModal();
      frame.focus();
    };

    function close() {
      if (!dialog.open) return;
      dialog.close();
    }
    this.close = close;

    if (!dialog) return;
    dialog.addEventListener('close', function () {
      frame.src = 'about:blank';
      if (opener && opener.isConnected) opener.focus();
      else canvas.focus();
      opener = null;
    });
    document.getElementById('spin-close').addEventListener('click', close);
    frame.addEventListener('load', function () {
      // The frame's screen takes the keys at once.
      try {
        const inner = frame.contentDocument && frame.contentDocument.getElementById('screen');
        if (inner) inner.focus();
      } catch (e) { /* not our page */ }
    });
  }

  // In the frame: the file to spin, copied from the page around it into
  // the module's folder. `say(text, kind)`: a message.
  SpinFrame.bringSpunFile = function (Module, name, say) {
    let bytes = null;
    try {
      bytes = window.parent.orbilane.read(name);
    } catch (e) { /* said below */ }
    if (!bytes || !page.fileNames.valid(name)) {
      say(name + ' could not be had from the page.', 'error');
      return;
    }
    Module.FS.writeFile(Module.orbiFolder + '/' + name, bytes);
  };

  page.SpinFrame = SpinFrame;
})(window.orbiPage = window.orbiPage || {});
