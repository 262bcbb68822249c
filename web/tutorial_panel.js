// The tutorial panel: ORBI.TUT one step at a time, its "Keys:" and
// "Screen:" lines set apart, a button that types the step's keys into the
// program, and the step it shows kept in the browser across a reload.
(function () {
  'use strict';

  const storageKey = 'orbilane.tutorial.step';

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function itemElement(item) {
    if (item.kind === 'text') return element('p', null, item.text);
    if (item.kind === 'table') return element('pre', 'table', item.text);
    const line = element('p', item.kind);
    line.append(element('span', 'label', item.kind === 'keys' ? 'Keys:' : 'Screen:'), ' ');
    line.append(element(item.kind === 'keys' ? 'kbd' : 'samp', null, item.text));
    return line;
  }

  function readStep(count) {
    let n = 1;
    try {
      n = Number(localStorage.getItem(storageKey)) || 1;
    } catch (e) { /* a browser that keeps nothing starts at the first step */ }
    return Math.min(Math.max(1, Math.floor(n)), Math.max(1, count));
  }

  function keepStep(n) {
    try {
      localStorage.setItem(storageKey, String(n));
    } catch (e) { /* the step is then not kept */ }
  }

  // `text`: the tutorial as UTF-8; `typeKeys(script)`: null when the
  // program took the keys, else why not; `say(text, kind)`: a message.
  function TutorialPanel(text, typeKeys, say) {
    const tutorial = window.orbiTutorial.parseTutorial(text);
    const where = document.getElementById('tutorial-where');
    const body = document.getElementById('tutorial-step');
    const previous = document.getElementById('tutorial-previous');
    const next = document.getElementById('tutorial-next');
    const type = document.getElementById('tutorial-type');
    const steps = tutorial.steps;
    let current = readStep(steps.length);

    document.getElementById('tutorial-intro-text').replaceChildren.apply(
      document.getElementById('tutorial-intro-text'), tutorial.introduction.map(itemElement));

    function show() {
      const step = steps[current - 1];
      if (!step) {
        where.textContent = 'The tutorial has no steps.';
        body.replaceChildren();
        previous.disabled = next.disabled = type.disabled = true;
        return;
      }
      where.textContent = 'Step ' + current + ' of ' + steps.length + ': ' + step.section;
      body.replaceChildren.apply(body, step.items.map(itemElement));
      previous.disabled = current <= 1;
      next.disabled = current >= steps.length;
      type.disabled = !window.orbiTutorial.stepScript(step);
    }

    function go(n) {
      current = Math.min(Math.max(1, n), steps.length);
      keepStep(current);
      show();
    }

    previous.addEventListener('click', function () { go(current - 1); });
    next.addEventListener('click', function () { go(current + 1); });
    type.addEventListener('click', function () {
      const script = window.orbiTutorial.stepScript(steps[current - 1]);
      const why = typeKeys(script);
      if (why) say('The keys of step ' + current + ' were not typed: ' + why + '.', 'error');
    });
    show();

    this.step = function () { return { number: current, of: steps.length }; };
    this.go = go;
  }

  window.OrbiTutorialPanel = TutorialPanel;
})();
