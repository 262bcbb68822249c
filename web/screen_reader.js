// The screen as text, for screen readers: the 80 x 25 text after every key
// (a graphics view says its face and the atoms drawn instead of the
// picture), and the highlighted row and the prompt line announced when
// they change.
(function (page) {
  'use strict';

  function paragraph(text) {
    const p = document.createElement('p');
    p.textContent = text;
    return p;
  }

  function ScreenReader() {
    const readerLines = document.getElementById('reader-lines');
    const readerView = document.getElementById('reader-view');
    const readerHighlight = document.getElementById('reader-highlight');
    const readerPrompt = document.getElementById('reader-prompt');
    let screenText = '';
    // What the module says of the screen beside its text (the highlighted
    // row, the prompt line, a graphics view's face and atoms).
    let reading = null;
    let shown = null;

    function show() {
      const r = reading || { graphics: false, textShown: true, highlight: '', prompt: '', face: '', atoms: [] };
      // Window frames are drawing, not text: a reader would spell out every
      // line of them. Their titles stay.
      const lines = !r.textShown ? [] : screenText.split('\n').map(function (l) {
        return l.replace(/[\u2500-\u259f]+/g, ' ').replace(/ {2,}/g, '  ').trim();
      }).filter(Boolean);
      const view = [];
      if (r.graphics) {
        view.push(paragraph('Graphics view' + (r.face ? ', face ' + r.face : '') + '.'));
        if (r.atoms.length > 0) {
          view.push(paragraph(r.atoms.length + (r.atoms.length === 1 ? ' atom' : ' atoms') + ' drawn, back to front:'));
          const list = document.createElement('ul');
          list.append.apply(list, r.atoms.map(function (a) {
            const li = document.createElement('li');
            li.textContent = a.symbol + ' ' + a.number;
            return li;
          }));
          view.push(list);
        } else {
          view.push(paragraph('No atoms drawn.'));
        }
      }
      const key = JSON.stringify([lines, r]);
      if (key === shown) return;
      shown = key;
      readerView.replaceChildren.apply(readerView, view);
      readerLines.replaceChildren.apply(readerLines, lines.map(paragraph));
      const highlight = r.highlight ? 'Highlighted: ' + r.highlight : '';
      if (readerHighlight.textContent !== highlight) readerHighlight.textContent = highlight;
      const prompt = r.prompt ? 'Prompt: ' + r.prompt : '';
      if (readerPrompt.textContent !== prompt) readerPrompt.textContent = prompt;
    }

    // The screen's text, as the module hands it over.
    this.text = function (text) {
      screenText = text;
      show();
    };

    // The module's JSON reading of the screen; one that does not parse is
    // passed over.
    this.reading = function (json) {
      try {
        reading = JSON.parse(json);
      } catch (e) {
        return;
      }
      show();
    };

    this.screenText = function () { return screenText; };
  }

  page.ScreenReader = ScreenReader;
})(window.orbiPage = window.orbiPage || {});
