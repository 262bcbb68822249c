// The page printed is a worksheet, not the interface: the model's name and
// file, its picture on white with each atom's symbol and number (the
// numbers the measurement tables name the atoms by), and those tables
// whole. page.css lays it out (@media print); here the heading follows the
// model after every command, and the picture is drawn just before the
// browser prints. Without a picture (no model yet, or Save picture busy
// drawing) the screen itself is printed.
(function () {
  'use strict';

  // host: modelFile() -> the model's file or null, measurements() -> the
  // panel's last measurements or null, pictureNow(options) -> a canvas or
  // null.
  function OrbiPrintSheet(host) {
    const title = document.getElementById('print-title');
    const about = document.getElementById('print-about');
    const holder = document.getElementById('print-picture');

    this.update = function () {
      const m = host.measurements() || {};
      const file = host.modelFile();
      const shortFile = file ? file.split('/').pop() : '';
      const chemical = (m.name || '').trim();
      const heading = chemical || shortFile.replace(/\.dat$/i, '') || 'ORBILANE model';
      if (title.textContent !== heading) title.textContent = heading;
      const line = [m.formula, shortFile && 'file ' + shortFile].filter(Boolean).join(' · ');
      if (about.textContent !== line) about.textContent = line;
    };

    window.addEventListener('beforeprint', () => {
      this.update();
      const picture = host.pictureNow({ scale: 2, white: true, labels: true, numbers: true });
      if (picture) {
        picture.setAttribute('role', 'img');
        picture.setAttribute('aria-label', 'The model, as printed');
        holder.replaceChildren(picture);
      }
      document.body.classList.toggle('print-picture', !!picture);
    });
    // The drawn picture is the model as it was then; it is not kept.
    window.addEventListener('afterprint', function () {
      holder.replaceChildren();
      document.body.classList.remove('print-picture');
    });
  }

  window.OrbiPrintSheet = OrbiPrintSheet;
})();
