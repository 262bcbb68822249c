// Save picture: the form (size, white, labels, crop), a progress note
// while the module draws, and the PNG offered as a download named after
// the model (picture_name.js).
(function (page) {
  'use strict';

  // `pictures`: the Pictures; `name(options)`: the PNG's file name;
  // `offerDownload(bytes, name, type)`; `say(text, kind)`: a message.
  function PicturePanel(pictures, name, offerDownload, say) {
    const form = document.getElementById('picture');
    const open = document.getElementById('picture-open');
    const save = document.getElementById('picture-save');
    const note = document.createElement('p');
    note.id = 'picture-progress';
    note.className = 'note orbilane-only';
    note.setAttribute('role', 'status');
    note.hidden = true;
    form.after(note);

    function showProgress(thousandths) {
      note.textContent = 'Drawing the picture…' + (thousandths > 0 ? ' ' + Math.floor(thousandths / 10) + ' %' : '');
    }

    const ui = {
      start: function () {
        save.disabled = true;
        showProgress(0);
        note.hidden = false;
      },
      progress: showProgress,
      end: function () {
        save.disabled = false;
        note.hidden = true;
      },
    };

    // The PNG's bytes, with the progress shown while it is drawn.
    function picture(options) {
      return pictures.png(options, ui);
    }
    this.picture = picture;

    function showForm(shown) {
      form.hidden = !shown;
      open.setAttribute('aria-expanded', String(shown));
      if (shown) form.querySelector('input').focus();
      else open.focus();
    }
    open.addEventListener('click', function () { showForm(form.hidden); });
    // A white picture is for a worksheet, cropped unless asked otherwise:
    // Crop follows White until it is set by hand.
    let cropSetByHand = false;
    form.elements.crop.addEventListener('change', function () { cropSetByHand = true; });
    form.elements.white.addEventListener('change', function () {
      if (!cropSetByHand) form.elements.crop.checked = form.elements.white.checked;
    });
    document.getElementById('picture-cancel').addEventListener('click', function () { showForm(false); });
    form.addEventListener('submit', function (e) {
      e.preventDefault();
      const f = form.elements;
      const options = {
        scale: Number(f.scale.value), white: f.white.checked, labels: f.labels.checked || f.numbers.checked,
        numbers: f.numbers.checked, crop: f.crop.checked,
      };
      // Named after the model as it was when Save was pressed, as drawn.
      const file = name(options);
      picture(options).then(function (png) {
        offerDownload(png, file, 'image/png');
        say('The picture was saved as ' + file + '.');
        showForm(false);
      }, function (err) {
        say('No picture was saved: ' + err.message + '.', 'error');
      });
    });
  }

  page.PicturePanel = PicturePanel;
})(window.orbiPage = window.orbiPage || {});
