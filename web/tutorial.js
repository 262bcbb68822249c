// The tutorial panel's reading of ORBI.TUT: the text cut into steps a
// person takes one at a time, and a step's key notation ("A Down Right*13
// Enter \"METHANE\"") as a key script the program plays as it plays keys=.
//
// A step is the prose that leads to a run of "Keys:" lines and that run,
// with the "Screen:" lines among them. Prose and "Screen:" lines that come
// after a step's keys and lead to no keys of their own (what the keys
// brought up) stay with that step. The text before the first numbered
// section says how keys are written; it is kept apart as the introduction.
(function (exports) {
  'use strict';

  const sectionHeading = /^(\d+)\.\s+\S/;
  const ruleLine = /^-{3,}\s*$/;
  const blockLine = /^\s+(Keys|Screen):\s?(.*)$/;

  function paragraphs(lines) {
    const out = [];
    let current = [];
    for (const line of lines) {
      if (line.trim() === '') {
        if (current.length) out.push(current);
        current = [];
      } else {
        current.push(line);
      }
    }
    if (current.length) out.push(current);
    return out;
  }

  // Prose as one line per paragraph; an indented table (lines that start
  // with blanks) keeps its lines.
  function proseItem(lines) {
    if (lines.every(function (l) { return /^\s/.test(l); }))
      return { kind: 'table', text: lines.map(function (l) { return l.replace(/^\s{2}/, ''); }).join('\n') };
    return { kind: 'text', text: lines.map(function (l) { return l.trim(); }).join(' ') };
  }

  function sectionSteps(title, body) {
    const steps = [];
    let pending = [];
    for (const para of paragraphs(body)) {
      if (!para.every(function (l) { return blockLine.test(l); })) {
        pending.push(proseItem(para));
        continue;
      }
      const items = para.map(function (l) {
        const m = blockLine.exec(l);
        return { kind: m[1] === 'Keys' ? 'keys' : 'screen', text: m[2].trim() };
      });
      const unit = pending.concat(items);
      pending = [];
      if (items.some(function (i) { return i.kind === 'keys'; }) || steps.length === 0)
        steps.push({ section: title, items: unit });
      else
        steps[steps.length - 1].items.push.apply(steps[steps.length - 1].items, unit);
    }
    if (pending.length) {
      if (steps.length) steps[steps.length - 1].items.push.apply(steps[steps.length - 1].items, pending);
      else steps.push({ section: title, items: pending });
    }
    // A first step of only "Screen:" lines takes the keys step after it.
    if (steps.length > 1 && !steps[0].items.some(function (i) { return i.kind === 'keys'; })) {
      steps[1].items = steps[0].items.concat(steps[1].items);
      steps.shift();
    }
    return steps;
  }

  // { title, introduction: [items], steps: [{ section, items }] }; an item
  // is { kind: 'text' | 'table' | 'keys' | 'screen', text }.
  function parseTutorial(text) {
    const lines = text.replace(/\r/g, '').split('\n');
    const starts = [];
    for (let i = 0; i + 1 < lines.length; ++i)
      if (sectionHeading.test(lines[i]) && ruleLine.test(lines[i + 1])) starts.push(i);
    const head = lines.slice(0, starts.length ? starts[0] : lines.length);
    let title = '';
    if (head.length > 1 && /^=+\s*$/.test(head[1])) {
      title = head[0].trim();
      head.splice(0, 2);
    }
    const introduction = paragraphs(head).map(proseItem);
    const steps = [];
    starts.forEach(function (start, n) {
      const end = n + 1 < starts.length ? starts[n + 1] : lines.length;
      steps.push.apply(steps, sectionSteps(lines[start].trim(), lines.slice(start + 2, end)));
    });
    return { title: title, introduction: introduction, steps: steps };
  }

  const scriptKeys = {
    enter: 'cr', esc: 'esc', space: 'space', up: 'up', down: 'down', left: 'left', right: 'right',
    home: 'home', end: 'end', pgup: 'pgup', pgdn: 'pgdn', ins: 'ins', del: 'del', tab: 'tab', backspace: 'bs',
  };
  for (let f = 1; f <= 10; ++f) scriptKeys['f' + f] = 'f' + f;

  function typed(text) {
    return text.replace(/</g, '<lt>');
  }

  // The key script for one "Keys:" line. A quoted text is typed as it
  // stands; a key name (any letter case) is that key, "*N" N times; any
  // other word is typed as its characters.
  function keyScript(line) {
    const tokens = line.match(/"[^"]*"|\S+/g) || [];
    return tokens.map(function (token) {
      if (token.length >= 2 && token[0] === '"' && token[token.length - 1] === '"') return typed(token.slice(1, -1));
      const m = /^(.+?)\*(\d+)$/.exec(token);
      const word = m ? m[1] : token;
      const count = m ? Number(m[2]) : 1;
      const name = scriptKeys[word.toLowerCase()];
      if (name && word.length > 1) return '<' + name + (count !== 1 ? '*' + count : '') + '>';
      return typed(word).repeat(count);
    }).join('');
  }

  // Every key of a step, in order.
  function stepScript(step) {
    return step.items.filter(function (i) { return i.kind === 'keys'; })
      .map(function (i) { return keyScript(i.text); }).join('');
  }

  exports.parseTutorial = parseTutorial;
  exports.keyScript = keyScript;
  exports.stepScript = stepScript;
})(typeof module !== 'undefined' ? module.exports : (window.orbiTutorial = {}));
