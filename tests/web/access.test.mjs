// The page for tablets and screen readers: the touch key strip (keys,
// the device's keyboard, long-press repeat), the screen mirrored as text
// into the accessibility tree, and the strip kept out of a page without
// touch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { browserForTests, openPage, untilWaiting, sourceDir } from './support.mjs';

const env = browserForTests();

// A 10-inch tablet held upright: touch, no keyboard.
const tablet = { width: 800, height: 1280, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

async function openTablet(path = 'index.html?fresh', viewport = tablet) {
  const page = await env.browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.setViewport(viewport);
  await page.goto(env.site.url + path);
  await untilWaiting(page);
  // Every keyboard event the page sees, wherever it lands.
  await page.evaluate(() => {
    window.keyEvents = 0;
    for (const type of ['keydown', 'keypress', 'keyup'])
      document.addEventListener(type, () => { window.keyEvents += 1; }, true);
  });
  return page;
}

// The first bond of the tutorial, then saved as STEP.DAT, as a key script.
const firstBond = '<cr>A<down><right*13><cr><up><left*13><cr*4><esc>H<cr><down*9><cr>B<cr><down><cr><cr><cr>FWSTEP<cr>Step<cr>';

function scriptKeys(script) {
  const names = { cr: 'Enter', esc: 'Escape', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight' };
  const keys = [];
  for (const [, name, count, ch] of script.matchAll(/<(\w+)(?:\*(\d+))?>|(.)/g)) {
    if (ch) keys.push({ ch });
    else for (let i = 0; i < Number(count || 1); ++i) keys.push({ key: names[name] });
  }
  return keys;
}

const savedStep = async (page) => Buffer.from(await page.evaluate(() => Array.from(window.orbilane.read('STEP.DAT') || [])));

// The accessibility tree's names, flattened; or only those of one role.
async function treeNames(page, role) {
  const names = [];
  const walk = (n) => {
    if (n.name && (!role || n.role === role)) names.push(n.name);
    for (const c of n.children || []) walk(c);
  };
  walk(await page.accessibility.snapshot());
  return names;
}

test('taps on the strip and the device\'s keyboard alone build the first bond, and save the file the keyboard saves', async () => {
  const page = await openTablet();
  for (const k of scriptKeys(firstBond)) {
    if (k.key) {
      await (await page.$(`#keystrip [data-key="${k.key}"]`)).tap();
    } else {
      if (await page.evaluate(() => document.activeElement.id !== 'typed')) await (await page.$('#keyboard-open')).tap();
      // What a soft keyboard sends: text put in, no key events.
      await page.keyboard.sendCharacter(k.ch);
    }
    await untilWaiting(page);
  }
  assert.equal(await page.evaluate(() => window.keyEvents), 0, 'no keyboard event was used');
  const tapped = await savedStep(page);
  assert.match(tapped.toString('latin1'), /a\(1,"C ",o\("sp3~",1,"\xe5",2\)\)/, 'carbon\'s sp3 lobe holds the sigma bond');
  assert.deepEqual(page.errors, []);
  await page.close();

  const keyboard = await openPage(env.browser, env.site.url);
  for (const k of scriptKeys(firstBond)) {
    if (k.key) await keyboard.keyboard.press(k.key);
    else await keyboard.keyboard.type(k.ch);
    await untilWaiting(keyboard);
  }
  assert.deepEqual(tapped, await savedStep(keyboard), 'the keyboard\'s file, byte for byte');
  await keyboard.close();
});

test('a held strip key repeats as a held key does and stops when let go; a tap, or Space on the focused key, is one key', async () => {
  const page = await openTablet();
  const highlighted = () => page.$eval('#reader-highlight', (e) => e.textContent.replace(/\s+/g, ' '));
  assert.match(await highlighted(), /^Highlighted: 12 VGA 640 x 480/, 'the display mode menu, VGA marked');
  const up = await (await page.$('#keystrip [data-key="ArrowUp"]')).boundingBox();
  await page.touchscreen.touchStart(up.x + up.width / 2, up.y + up.height / 2);
  await new Promise((ok) => setTimeout(ok, 1100));
  await page.touchscreen.touchEnd();
  await untilWaiting(page);
  const held = Number((await highlighted()).match(/^Highlighted: (\d+)/)[1]);
  assert.ok(held <= 9, `held for a second, the bar moved on by itself (to row ${held})`);
  await new Promise((ok) => setTimeout(ok, 400));
  await untilWaiting(page);
  assert.equal(Number((await highlighted()).match(/^Highlighted: (\d+)/)[1]), held, 'let go, it stops');

  await (await page.$('#keystrip [data-key="ArrowDown"]')).tap();
  await untilWaiting(page);
  assert.equal(Number((await highlighted()).match(/^Highlighted: (\d+)/)[1]), held + 1, 'a tap is one key');
  // A keyboard beside the touch screen works the strip's buttons too.
  await page.focus('#keystrip [data-key="ArrowDown"]');
  await page.keyboard.press('Space');
  await untilWaiting(page);
  assert.equal(Number((await highlighted()).match(/^Highlighted: (\d+)/)[1]), held + 2, 'Space on the focused key is one key');
  await page.close();
});

test('the accessibility tree holds the highlighted row of the command bar, the Files menu and the Hybrid List, and the atoms of a view', async () => {
  const page = await openPage(env.browser, env.site.url);
  const press = async (...keys) => {
    for (const k of keys) {
      if (k.length === 1) await page.keyboard.type(k);
      else await page.keyboard.press(k);
      await untilWaiting(page);
    }
  };
  // The row the screen marks with its '>', as the canvas shows it.
  const markedRow = async () => {
    const line = (await page.evaluate(() => window.orbilane.screenText())).split('\n').reverse()
      .find((l) => /[│|]>/.test(l));
    return line.slice(line.search(/[│|]>/) + 2).replace(/[│]+.*$/, '').replace(/\s+/g, ' ').trim();
  };
  const names = async () => (await treeNames(page)).map((n) => n.replace(/\s+/g, ' '));

  await press('Enter', 'ArrowRight');
  assert.ok((await names()).includes('Highlighted: Bond'), 'the command bar');
  await press('ArrowRight');
  assert.ok((await names()).includes('Highlighted: Hybrd'), 'the command bar, one more');

  await press('F', 'ArrowDown');
  let tree = await names();
  assert.ok(tree.includes('Highlighted: System'), 'the Files menu after Down');
  for (const row of ['Animate', 'Buffer View', 'Read Chemical File', 'Write Chemical File'])
    assert.ok(tree.some((n) => n.includes(row)), `the Files menu's ${row}`);
  assert.ok(tree.includes('Prompt: File Directory - use escape for main menu'), 'the prompt line');
  await press('Escape');

  await press('A', 'ArrowDown', ...Array(13).fill('ArrowRight'), 'Enter', 'Escape');
  await press('H', 'Enter', 'ArrowDown');
  const hybrid = await markedRow();
  assert.match(hybrid, /^\d+ \S+/, 'a Hybrid List row is marked');
  tree = await names();
  assert.ok(tree.includes('Highlighted: ' + hybrid), `the Hybrid List's marked row "${hybrid}"`);
  assert.ok(tree.some((n) => n.includes('Hybrid List')), 'the list\'s title');
  await press('ArrowDown');
  const next = await markedRow();
  assert.notEqual(next, hybrid);
  assert.ok((await names()).includes('Highlighted: ' + next), 'and the next after Down');
  assert.deepEqual(page.errors, []);
  await page.close();

  const water = readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/water.DAT'));
  const view = await openPage(env.browser, env.site.url);
  await view.evaluate((bytes) => window.orbilane.write('TEMP.DAT', new Uint8Array(bytes)), Array.from(water));
  for (const k of ['Enter', 'R', 'V']) {
    await view.keyboard.press(k.length === 1 ? 'Key' + k : k);
    await untilWaiting(view);
  }
  const seen = async () => {
    const t = await treeNames(view);
    return { face: t.find((n) => n.startsWith('Graphics view')), atoms: t.filter((n) => /^[A-Z][a-z]? \d+$/.test(n)) };
  };
  // The symbol column (rows 2 to 23 of the screen's first two columns)
  // lists the last atoms in the order drawn.
  const column = async () => (await view.evaluate(() => window.orbilane.screenText())).split('\n').slice(2, 24)
    .map((l) => l.slice(0, 2).trim()).filter(Boolean);
  let got = await seen();
  assert.equal(got.face, 'Graphics view, face Front.');
  assert.deepEqual(got.atoms.slice().sort(), ['H 2', 'H 3', 'O 1'], 'every atom, symbol and number');
  assert.deepEqual(got.atoms.map((a) => a.split(' ')[0]), await column(), 'in the order drawn');
  await view.keyboard.press('ArrowDown');
  await untilWaiting(view);
  await view.keyboard.press('KeyV');
  await untilWaiting(view);
  got = await seen();
  assert.equal(got.face, 'Graphics view, face Top.');
  assert.deepEqual(got.atoms.map((a) => a.split(' ')[0]), await column(), 'from the top, in the order drawn');
  await view.close();
});

test('without touch the strip is neither laid out nor in the accessibility tree; with touch it is, and the screen and the strip fit', async () => {
  const stripNames = ['Esc', 'Enter', 'Space', 'Left', 'Up', 'Down', 'Right', 'Home', 'End', 'Keyboard'];
  const desktop = await openPage(env.browser, env.site.url);
  assert.equal(await desktop.$eval('#keystrip', (e) => e.getClientRects().length), 0, 'no box');
  const desktopTree = await treeNames(desktop, 'button');
  for (const n of stripNames) assert.ok(!desktopTree.includes(n), `no "${n}" key in the tree`);
  await desktop.close();

  for (const viewport of [tablet, { ...tablet, width: 1280, height: 800 }]) {
    const page = await openTablet('index.html?fresh', viewport);
    const where = `${viewport.width}x${viewport.height}`;
    const tree = await treeNames(page, 'button');
    for (const n of stripNames) assert.ok(tree.includes(n), `${where}: the "${n}" key in the tree`);
    const boxes = await page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, w: r.width, h: r.height }; };
      return { screen: box(document.getElementById('screen')),
        keys: Array.from(document.querySelectorAll('#keystrip button, #typed')).map(box),
        scrollY: window.scrollY, height: window.innerHeight };
    });
    assert.equal(boxes.scrollY, 0);
    assert.ok(boxes.screen.top >= 0 && boxes.screen.bottom <= boxes.height, `${where}: the whole screen shows`);
    for (const k of boxes.keys) {
      assert.ok(k.bottom <= boxes.height, `${where}: the strip shows without scrolling`);
      assert.ok(k.w >= 44 && k.h >= 44, `${where}: a key of ${k.w}x${k.h} is large enough for a finger`);
    }
    await page.close();
  }
});
