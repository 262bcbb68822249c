// The tutorial panel: ORBI.TUT one step at a time, its "Keys:" and
// "Screen:" lines set apart, a button that types the step's keys into the
// program, the step it shows kept in the browser across a reload, and the
// program brought to that step when it is not there.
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

  // A step the person asked the page to bring the program to: the page
  // starts the program afresh (a reload) and types the steps before it
  // once the program waits. Kept for this tab alone.
  const bringKey = 'orbilane.tutorial.bring';

  function takeBring() {
    try {
      const n = Number(sessionStorage.getItem(bringKey)) || 0;
      sessionStorage.removeItem(bringKey);
      return n;
    } catch (e) {
      return 0;
    }
  }

  // `text`: the tutorial as UTF-8. `host`: typeKeys(script), null when the
  // program took the keys, else why not; say(text, kind), a message;
  // focusScreen(), the focus back to the program's screen; restart(), the
  // program started afresh (null when this page cannot: a link's keys
  // would play again).
  //
  // The steps' keys assume the program as a fresh start leaves it, then
  // each step before: the panel knows which step's keys it typed last since
  // the program started, and when that is not the step before the one
  // shown, it says so and offers to bring the program there.
  function TutorialPanel(text, host) {
    const tutorial = window.orbiTutorial.parseTutorial(text);
    const where = document.getElementById('tutorial-where');
    const body = document.getElementById('tutorial-step');
    const previous = document.getElementById('tutorial-previous');
    const next = document.getElementById('tutorial-next');
    const type = document.getElementById('tutorial-type');
    const drift = document.getElementById('tutorial-drift');
    const driftText = document.getElementById('tutorial-drift-text');
    const bring = document.getElementById('tutorial-bring');
    const steps = tutorial.steps;
    let current = readStep(steps.length);
    // The step whose keys were typed last since the program started (0:
    // none), and whether keys the panel typed are still being played.
    let typedLast = 0;
    let typing = false;
    let ended = false;
    let bringTo = takeBring();

    document.getElementById('tutorial-intro-text').replaceChildren.apply(
      document.getElementById('tutorial-intro-text'), tutorial.introduction.map(itemElement));

    function show() {
      const step = steps[current - 1];
      if (!step) {
        where.textContent = 'The tutorial has no steps.';
        body.replaceChildren();
        previous.disabled = next.disabled = type.disabled = true;
        drift.hidden = true;
        return;
      }
      where.textContent = 'Step ' + current + ' of ' + steps.length + ': ' + step.section;
      body.replaceChildren.apply(body, step.items.map(itemElement));
      previous.disabled = current <= 1;
      next.disabled = current >= steps.length;
      type.disabled = typing || ended || !window.orbiTutorial.stepScript(step);
      const there = !ended && typedLast === current - 1;
      drift.hidden = there || typing;
      if (!there) {
        const before = current > 2 ? 'steps 1 to ' + (current - 1) : 'step 1';
        driftText.textContent = ended
          ? 'The program has ended. ' + (host.restart && current > 1 ? 'The page can start it afresh and type ' + before +
            ' for you.' : 'Start it again to go on.')
          : 'The program may not be where this step starts: since it started, the page has typed ' +
            (typedLast ? 'the keys of step ' + typedLast + ' last' : 'no step\'s keys') +
            '. If you typed the steps before this one yourself, go on. ' +
            (!host.restart ? 'To start afresh, open the page without keys in its address.'
              : current > 1 ? 'Otherwise the page can start the program afresh and type ' + before + ' for you.'
                : 'Otherwise the page can start the program afresh.');
      }
      bring.hidden = !host.restart;
      bring.disabled = typing;
    }

    function go(n) {
      current = Math.min(Math.max(1, n), steps.length);
      keepStep(current);
      show();
    }

    // Types steps `from` to `to` as one script.
    function typeSteps(from, to) {
      let script = '';
      for (let n = from; n <= to; ++n) script += window.orbiTutorial.stepScript(steps[n - 1]);
      if (!script) {
        typedLast = to;
        show();
        return;
      }
      const why = host.typeKeys(script);
      if (why) {
        host.say('The keys of ' + (from === to ? 'step ' + to : 'steps ' + from + ' to ' + to) + ' were not typed: ' +
          why + '.', 'error');
        return;
      }
      typedLast = to;
      typing = true;
      show();
      host.focusScreen();
    }

    // Navigation by pointer hands the keyboard back to the screen (a Space
    // meant for the program would press the button again); from the
    // keyboard it stays in the panel.
    function navigated(e) {
      if (e.detail > 0) host.focusScreen();
    }
    previous.addEventListener('click', function (e) { go(current - 1); navigated(e); });
    next.addEventListener('click', function (e) { go(current + 1); navigated(e); });
    type.addEventListener('click', function () {
      if (!typing) typeSteps(current, current);
    });
    bring.addEventListener('click', function () {
      if (typing || !host.restart) return;
      try {
        sessionStorage.setItem(bringKey, String(current));
      } catch (e) {
        host.say('The program could not be brought to this step: this browser keeps nothing for the page.', 'error');
        return;
      }
      host.restart();
    });
    show();

    this.step = function () { return { number: current, of: steps.length }; };
    this.go = go;
    // The program waits for a key: what the panel typed has been played
    // (and a step asked for before a restart is typed now).
    this.programWaiting = function () {
      if (bringTo) {
        const to = Math.min(bringTo, current) - 1;
        bringTo = 0;
        if (to >= 1) {
          typeSteps(1, to);
          return;
        }
      }
      if (!typing) return;
      typing = false;
      show();
    };
    this.programEnded = function () {
      ended = true;
      typing = false;
      show();
    };
  }

  window.OrbiTutorialPanel = TutorialPanel;
})();
