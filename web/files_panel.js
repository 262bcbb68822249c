// The Files panel: every file of the folder with its size and, for a
// chemical file, the chemical name it holds (read by the programs' own
// code, once per version of the file), with Download, Delete and, where the
// page offers them, Copy link (model_link.js) and Spin in ROTASKOP.
(function (page) {
  'use strict';

  // `list`: the panel's <ul>; `folder`: the PageFolder; `chemicalName(path)`:
  // the module's answer for a file ({ text } or { error }); `download(name)`;
  // `spin(name, button)`, or null where the page offers no spin;
  // `copyLink(name)`, or null where the page makes no links.
  function FilesPanel(list, folder, chemicalName, download, spin, copyLink) {
    // File name, size and time of change -> chemical name, read once.
    const chemicalNames = new Map();

    // The chemical name a .DAT file holds: { name } or { error }; null for
    // other files, or when the module could not say.
    function chemical(name, stat) {
      if (!/\.dat$/i.test(name)) return null;
      const key = name + '\0' + stat.size + '\0' + stat.mtime.getTime();
      if (!chemicalNames.has(key)) {
        const got = chemicalName(folder.path(name));
        if (got.error || got.text === null) return null;
        const text = got.text;
        chemicalNames.set(key, text[0] === '+' ? { name: text.slice(1).trim() } : { error: text.slice(1) });
      }
      return chemicalNames.get(key);
    }

    function button(text, label, act) {
      const b = document.createElement('button');
      b.textContent = text;
      b.setAttribute('aria-label', label);
      b.onclick = function () { act(b); };
      return b;
    }

    function row(name) {
      const stat = folder.stat(name);
      const li = document.createElement('li');
      const about = document.createElement('div');
      about.className = 'about';
      const label = document.createElement('span');
      label.className = 'name';
      label.textContent = name;
      const size = document.createElement('span');
      size.className = 'size';
      size.textContent = stat.size + ' bytes';
      about.append(label, size);
      const c = chemical(name, stat);
      if (c) {
        const s = document.createElement('span');
        s.className = c.error ? 'chemical error' : 'chemical';
        s.textContent = c.error ? 'not readable: ' + c.error : c.name || '(no name)';
        about.append(s);
      }
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      buttons.append(
        button('Download', 'Download ' + name, function () { download(name); }),
        button('Delete', 'Delete ' + name, function () {
          if (confirm('Delete ' + name + ' from the folder? It cannot be brought back.')) folder.remove(name);
        }));
      if (c && !c.error && copyLink) {
        buttons.append(button('Copy link', 'Copy link to this model, ' + name, function () { copyLink(name); }));
      }
      if (c && !c.error && spin) {
        buttons.append(button('Spin in ROTASKOP', 'Spin ' + name + ' in ROTASKOP', function (b) { spin(name, b); }));
      }
      li.append(about, buttons);
      return li;
    }

    this.show = function () {
      list.replaceChildren.apply(list, folder.names().map(row));
    };
  }

  page.FilesPanel = FilesPanel;
})(window.orbiPage = window.orbiPage || {});
