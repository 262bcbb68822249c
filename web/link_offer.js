// A page opened with keys in its address (a link anyone may send) works on
// a copy of the kept folder: the keys, and the person after them, save
// there, and nothing reaches the kept folder until the person keeps it.
// This panel lists what was made or changed in the copy and keeps a file
// at a click: a new name is added; a file that would replace a kept one is
// kept only after a question.
(function () {
  'use strict';

  // `keeper`: the copy's KeptFolder (kept_folder.js), or null when the
  // browser keeps no folder; `say(text, kind)`: a message; `shownName`: a
  // name as a message can show it.
  function LinkOffer(keeper, say, shownName) {
    const box = document.getElementById('offer');
    const about = document.getElementById('offer-about');
    const list = document.getElementById('offer-files');
    let shown = null;
    let busy = false;
    box.hidden = false;
    document.getElementById('files-hint').textContent = 'A copy of the programs\' kept folder, for this page ' +
      'alone. Drop chemical files (.DAT) on the page to bring them in.';
    say('This page was opened with keys in its address, so it works on a copy of the kept folder: what it saves ' +
        'is kept only if you keep it under Files.', 'note');
    if (!keeper) about.textContent = 'This page was opened with keys in its address. This browser keeps no folder, ' +
      'so what it makes lasts until the page is closed.';

    function pending() {
      return keeper ? keeper.pending() : [];
    }

    function done(name, answer) {
      busy = false;
      if (answer.kept) say(shownName(name) + ' is kept in the folder.');
      else if (answer.exists) {
        say(shownName(name) + ' was not kept: the kept folder has ' + shownName(answer.exists) +
            ' already. Nothing was changed.', 'error');
      } else {
        say(shownName(name) + ' could not be kept (' + window.OrbiKeptFolder.reason(answer.error) + '). ' +
            'Nothing was changed.', 'error');
      }
      render();
    }

    function keep(name, replace) {
      if (busy) return;
      if (replace && !confirm('Replace the kept ' + name + ' with the one this page made? The kept one cannot be ' +
          'brought back.')) return;
      busy = true;
      keeper.keep(name, replace).then(function (answer) { done(name, answer); });
    }

    function row(item) {
      const li = document.createElement('li');
      const label = document.createElement('span');
      label.className = 'name';
      label.textContent = item.name;
      const state = document.createElement('span');
      state.className = 'state';
      state.textContent = item.replaces ? 'the kept folder has another file of this name' : 'new here';
      const button = document.createElement('button');
      button.type = 'button';
      if (item.replaces) {
        button.textContent = 'Replace the kept one…';
        button.setAttribute('aria-label', 'Replace the kept ' + item.name + ' with this page\'s');
      } else {
        button.textContent = 'Keep';
        button.setAttribute('aria-label', 'Keep ' + item.name);
      }
      button.onclick = function () { keep(item.name, item.replaces); };
      li.append(label, ' ', state, ' ', button);
      return li;
    }

    // Brought up to date when the folder may have changed; left as it is
    // when nothing did, so the focus stays on its buttons.
    function render() {
      if (!keeper) return;
      const items = pending();
      const key = JSON.stringify(items);
      if (key === shown) return;
      shown = key;
      if (items.length === 0) {
        const li = document.createElement('li');
        li.className = 'hint';
        li.textContent = 'Nothing made here is waiting to be kept.';
        list.replaceChildren(li);
        return;
      }
      list.replaceChildren.apply(list, items.map(row));
    }

    this.render = render;
    // How many files made here are not kept.
    this.unkept = function () { return pending().length; };
  }

  window.OrbiLinkOffer = LinkOffer;
})();
