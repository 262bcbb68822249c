// The tutorial panel's reading of ORBI.TUT, without a browser: steps,
// what each holds, and the keys each types.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { sourceDir, nativeBuildDir, tutorialKeyLines, tutorialScript } from './support.mjs';

const require = createRequire(import.meta.url);
const { parseTutorial, keyScript, stepScript } = require(join(sourceDir, 'web/tutorial.js'));

test('key notation becomes the key script the keys= parameter takes', () => {
  const cases = [
    ['Enter', '<cr>', 'a named key'],
    ['A Down Right*13 Enter Up Left*13 Enter*4 Esc', 'A<down><right*13><cr><up><left*13><cr*4><esc>', 'repeats stay one item'],
    ['F W "METHANE" Enter "Methane" Enter', 'FWMETHANE<cr>Methane<cr>', 'quoted text typed as it stands'],
    ['"Sodium chloride"', 'Sodium chloride', 'a blank inside quotes is typed'],
    ['M X "30" Enter', 'MX30<cr>', 'digits in quotes'],
    ['"a<b" Space', 'a<lt>b<space>', 'a < in the text is typed, not read as a key name'],
    ['enter DOWN*2 f1 Backspace', '<cr><down*2><f1><bs>', 'key names in any letter case'],
    ['Y*3 V', 'YYYV', 'a letter repeated is typed that often'],
  ];
  for (const [notation, script, why] of cases) assert.equal(keyScript(notation), script, why);
});

test('ORBI.TUT reads as steps that together type every key line once, in order', async () => {
  // The UTF-8 copy the build makes through the program's code page table.
  const t = parseTutorial(readFileSync(join(nativeBuildDir, 'utf8/ORBI.TUT'), 'utf8'));
  assert.equal(t.title, 'ORBILANE TUTORIAL');
  assert.match(t.introduction.map((i) => i.text).join('\n'), /Right\*13 +press Right thirteen times/, 'the key notation is the introduction');
  const lines = await tutorialKeyLines();
  assert.equal(t.steps.map(stepScript).join(''), lines.map(tutorialScript).join(''), 'no key lost, none twice');
  for (const [n, step] of t.steps.entries())
    assert.ok(step.items.some((i) => i.kind === 'keys'), `step ${n + 1} has keys to type`);
  const first = t.steps.slice(0, 4).map(stepScript);
  assert.deepEqual(first, ['<cr>', 'A<down><right*13><cr><up><left*13><cr*4><esc>', 'H<cr><down*9><cr>', 'B<cr><down><cr><cr><cr>'],
    'start, the atoms, the hybrid, the first bond');
  const screens = t.steps[3].items.filter((i) => i.kind === 'screen').map((i) => i.text);
  assert.deepEqual(screens, ['Bond Selection', 'σ bond   1(sp3~1) and   2( 1s1)'], 'the first bond\'s screen lines, sigma as itself');
  assert.equal(t.steps[0].items.at(-1).text, 'Select Command  (FH for Help)', 'what the keys bring up stays with them');
  assert.ok(t.steps.some((s) => s.items.some((i) => i.kind === 'screen' && i.text.startsWith('π bond'))), 'pi as itself');
});

test('prose leads to its keys; what follows the keys without keys of its own stays with them', () => {
  const text = [
    'T', '=', '', 'Intro.', '',
    '1. ONE', '-----', '', 'About the section.', '', 'Do this:', '', '  Keys: A', '  Screen: Shown', '',
    'What A brought up.', '', '  Screen: More', '', 'Then:', '', '  Keys: B', '', 'The end of it.', '',
    '2. TWO', '-----', '', 'Nothing to press here.', '',
  ].join('\n');
  const t = parseTutorial(text);
  const shape = t.steps.map((s) => [s.section, s.items.map((i) => i.kind + ':' + i.text)]);
  assert.deepEqual(shape, [
    ['1. ONE', ['text:About the section.', 'text:Do this:', 'keys:A', 'screen:Shown', 'text:What A brought up.', 'screen:More']],
    ['1. ONE', ['text:Then:', 'keys:B', 'text:The end of it.']],
    ['2. TWO', ['text:Nothing to press here.']],
  ]);
});
