// A file from the person's computer (Bring in files, or dropped on the
// page) goes into the folder only whole, only as a new name, and only when
// it is a chemical file the programs read. The name is looked at again
// when the file is written, after what other tabs kept has come in: the
// program or another tab may have saved that name while the file was being
// read, and an upload replaces nothing.
(function (page) {
  'use strict';

  // `Module`: the module (its upload limit and refusal); `bytes`: its
  // moduleBytes; `folder`: the PageFolder; `run`: { started };
  // `say(text, kind)`: a message. Returns upload(file).
  function uploads(Module, bytes, folder, run, say) {
    const names = page.fileNames;

    async function upload(file) {
      const name = String(file.name);
      const refuse = function (why) {
        say(names.shown(name) + ' was not brought in: ' + why + ' Nothing was changed.', 'error');
      };
      const taken = function () {
        return folder.names().some(function (n) { return n.toLowerCase() === name.toLowerCase(); });
      };
      const alreadyThere = 'the folder has a file of that name already; delete it first or rename the upload.';
      if (!run.started) return refuse('the program has not started yet.');
      const odd = names.unshowableIn(name);
      if (odd) return refuse('its name holds ' + odd + ', which the programs\' file list cannot show.');
      if (!names.valid(name)) return refuse('that is not a name a file can have here.');
      if (!/\.dat$/i.test(name)) return refuse('only chemical files (.DAT) can be brought in.');
      const limit = Module._orbi_upload_limit();
      if (file.size > limit) return refuse('it is larger than the programs read (' + limit / 1048576 + ' MB).');
      if (taken()) return refuse(alreadyThere);
      let content;
      try {
        content = new Uint8Array(await file.arrayBuffer());
      } catch (e) {
        return refuse('it could not be read (' + e + ').');
      }
      const looked = bytes.callWithBytes(Module._orbi_upload_refusal, content);
      if (looked.error) return refuse(looked.error + ' to look at it.');
      if (looked.text !== null) return refuse('it is not a chemical file: ' + looked.text);
      await folder.sync();
      // The name again, at the moment of writing.
      if (taken()) return refuse(alreadyThere);
      folder.bringIn(name, content);
      const result = await folder.sync();
      // Refused when another tab kept that name first (the folder said so).
      if ((result.refused || []).indexOf(name) >= 0) return;
      say(names.shown(name) + ' was brought into the folder.');
    }

    const input = document.getElementById('upload');
    input.addEventListener('change', async function () {
      for (const f of Array.from(input.files)) await upload(f);
      input.value = '';
    });
    document.addEventListener('dragover', function (e) {
      e.preventDefault();
      document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', function () { document.body.classList.remove('dropping'); });
    document.addEventListener('drop', async function (e) {
      e.preventDefault();
      document.body.classList.remove('dropping');
      for (const f of Array.from(e.dataTransfer.files)) await upload(f);
    });

    return upload;
  }

  page.uploads = uploads;
})(window.orbiPage = window.orbiPage || {});
