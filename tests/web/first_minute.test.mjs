// A new person's first minute with the page, following the Tutorial panel
// with a mouse or a finger: the click that gives the screen the focus, the
// panel and the program kept in step, where the focus and the messages go,
// full screen, and ROTASKOP steered by touch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  browserForTests, openPage, untilWaiting, pressTutorialKeys, tutorialScript, tutorialKeyLines, nativeFile,
  sourceDir, nativeBuildDir,
} from './support.mjs';

const env = browserForTests();

// A 10-inch tablet held upright: touch, no keyboard.
const tablet = { width: 800, height: 1280, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

const screen = (page) => page.evaluate(() => window.orbilane.screenText());
const highlighted = (page) => page.$eval('#reader-highlight', (e) => e.textContent);

async function openTablet(path = 'index.html?fresh') {
  const page = await env.browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('dialog', (d) => d.accept());
  await page.setViewport(tablet);
  await page.goto(env.site.url + path);
  await untilWaiting(page);
  return page;
}

async function screenCentre(page) {
  const box = await (await page.$('#screen')).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2, box };
}

test('the click or tap that gives the screen the focus is the page\'s; a pointer passing an unfocused screen moves nothing', async () => {
  const lines = await tutorialKeyLines();
  const steps = lines.slice(0, lines.findIndex((l) => l.includes('"METHANE"')) + 1);
  const page = await openPage(env.browser, env.site.url);
  const first = await highlighted(page);
  assert.match(first, /^Highlighted: .*VGA/, 'the display-mode menu, its first choice');
  const { x, y, box } = await screenCentre(page);

  // Onto the screen from beside it, and a click: the page's.
  await page.mouse.move(box.x + box.width + 40, y);
  await page.mouse.move(x, y, { steps: 8 });
  await page.mouse.move(x, y + 100, { steps: 8 });
  await page.mouse.click(x, y + 100);
  await untilWaiting(page);
  assert.equal(await highlighted(page), first, 'moving onto the screen and clicking chose nothing');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');

  // The screen's mouse is the program's from now on: 100 px down is a step down.
  await page.mouse.move(x, y + 200, { steps: 8 });
  await untilWaiting(page);
  assert.notEqual(await highlighted(page), first, 'the mouse moves the highlight once the screen is clicked');
  await page.keyboard.press('ArrowUp');
  await untilWaiting(page);
  assert.equal(await highlighted(page), first);

  // Away from the screen, across it, and back with a click: nothing moves.
  await page.click('#tutorial-heading');
  await page.mouse.move(x, y - 150, { steps: 8 });
  await page.mouse.move(x, y + 150, { steps: 8 });
  await page.mouse.click(x, y + 150);
  await untilWaiting(page);
  assert.equal(await highlighted(page), first, 'the focusing click and the pointer before it reached nothing');

  for (const line of steps) {
    await pressTutorialKeys(page, line);
    await untilWaiting(page);
  }
  const saved = Buffer.from(await page.evaluate(() => Array.from(window.orbilane.read('METHANE.DAT') || [])));
  assert.deepEqual(saved, nativeFile(steps.map(tutorialScript).join(''), 'METHANE.DAT'), 'the native program\'s methane');
  assert.deepEqual(page.errors, []);
  await page.close();

  const touch = await openTablet();
  const there = await screenCentre(touch);
  await touch.touchscreen.tap(there.x, there.y + 100);
  await untilWaiting(touch);
  assert.equal(await highlighted(touch), first, 'a tap on the screen chose nothing');
  assert.match(await screen(touch), /Display Options/, 'and took no key');
  assert.deepEqual(touch.errors, []);
  await touch.close();
});

// The tutorial's steps as the panel types them, from the UTF-8 copy of
// ORBI.TUT the native build makes.
function tutorialSteps() {
  const require = createRequire(import.meta.url);
  const { parseTutorial, stepScript } = require(join(sourceDir, 'web/tutorial.js'));
  return parseTutorial(readFileSync(join(nativeBuildDir, 'utf8/ORBI.TUT'), 'utf8')).steps.map(stepScript);
}

const shownStep = (page) => page.evaluate(() => window.orbilane.tutorialStep().number);
const driftShown = (page) => page.$eval('#tutorial-drift', (e) => e.getClientRects().length > 0);
const focused = (page) => page.evaluate(() => document.activeElement.id);

async function saved(page, keys, name) {
  assert.equal(await page.evaluate((k) => window.orbilane.typeKeys(k), keys), null);
  await untilWaiting(page);
  return Buffer.from(await page.evaluate((n) => Array.from(window.orbilane.read(n) || []), name));
}

test('the panel knows when the program is not where its step starts, brings it there, and types a step once', async () => {
  const steps = tutorialSteps();
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    assert.equal(await driftShown(page), false, 'a fresh program is where step 1 starts');
    for (let i = 0; i < 4; ++i) await page.click('#tutorial-next');
    assert.equal(await shownStep(page), 5);
    assert.equal(await focused(page), 'screen', 'Next step by pointer hands the keys back to the screen');
    await page.reload();
    await untilWaiting(page);
    assert.equal(await shownStep(page), 5);
    assert.equal(await driftShown(page), true, 'after a reload the panel says the program is not at step 5');
    assert.match(await page.$eval('#tutorial-drift-text', (e) => e.textContent), /type steps 1 to 4 for you/);
    assert.match(await screen(page), /Display Options/, 'and the program is at its display-mode menu');

    await Promise.all([page.waitForNavigation(), page.click('#tutorial-bring')]);
    await untilWaiting(page);
    assert.equal(await shownStep(page), 5);
    assert.equal(await driftShown(page), false, 'brought to step 5');
    assert.equal(await focused(page), 'screen');
    const four = steps.slice(0, 4).join('');
    assert.deepEqual(await saved(page, 'FWFOUR<cr>Four<cr>', 'FOUR.DAT'), nativeFile(four + 'FWFOUR<cr>Four<cr>', 'FOUR.DAT'),
      'what steps 1 to 4 build, as the native program builds it');

    // Two quick presses: the button is off until the program waits again.
    await page.click('#tutorial-type', { clickCount: 2 });
    await untilWaiting(page);
    assert.equal(await focused(page), 'screen', 'after typing, the keys go to the screen');
    const five = four + 'FWFOUR<cr>Four<cr>' + steps[4];
    assert.deepEqual(await saved(page, 'FWFIVE<cr>Five<cr>', 'FIVE.DAT'), nativeFile(five + 'FWFIVE<cr>Five<cr>', 'FIVE.DAT'),
      'step 5 typed once');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('after the page types keys, or a pointer moves through the steps, the keys go to the screen', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    await page.click('#tutorial-type');
    await untilWaiting(page);
    assert.match(await screen(page), /Select Command/);
    await page.keyboard.press('a');
    await untilWaiting(page);
    assert.match(await screen(page), /select elements, ESC to continue/, 'a letter after typing is the program\'s');
    await page.keyboard.press('Escape');
    await untilWaiting(page);
    await page.click('#tutorial-next');
    await page.keyboard.press('a');
    await untilWaiting(page);
    assert.match(await screen(page), /select elements, ESC to continue/, 'a letter after Next step is the program\'s');
    await page.keyboard.press('Space');
    await untilWaiting(page);
    assert.equal(await shownStep(page), 2, 'and Space moved no step');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a refused action is said under the screen; Undo and Redo are off away from the command bar; Ctrl+Shift+Z redoes', async () => {
  const page = await openPage(env.browser, env.site.url);
  const run = async (keys) => {
    assert.equal(await page.evaluate((k) => window.orbilane.typeKeys(k), keys), null, keys);
    await untilWaiting(page);
  };
  const enabled = () => page.evaluate(() => ['undo', 'redo'].map((id) => !document.getElementById(id).disabled));
  const statusShown = () => page.$eval('#status', (e) => {
    const r = e.getBoundingClientRect();
    return { text: e.textContent, inView: r.height > 0 && r.top >= 0 && r.bottom <= window.innerHeight };
  });
  const placed = async () => ((await saved(page, 'W', 'TEMP.DAT')).toString('latin1').match(/^atomlocation\(/gm) || []).length;

  await run('<cr>A<down><right*13><cr><up><left*13><cr*4><esc>H<cr><down*9><cr>B<cr><down><cr><cr><cr>');
  assert.equal(await placed(), 2);
  await run('MD<cr>');
  assert.equal(await placed(), 1);
  assert.deepEqual(await enabled(), [true, false], 'at the command bar with a change to undo');

  await run('M');
  assert.deepEqual(await enabled(), [false, false], 'in a menu neither can act');
  assert.equal(await page.evaluate(() => window.orbilane.undo()), false);
  assert.deepEqual(await statusShown(), { text: 'Undo works when ORBILANE waits for a command.', inView: true });
  await page.evaluate(() => window.orbilane.upload(new File(['not a chemical file'], 'NOTES.TXT')));
  const refused = await statusShown();
  assert.match(refused.text, /^NOTES\.TXT was not brought in/);
  assert.ok(refused.inView, 'the refusal shows in the viewport');
  assert.match(await page.$eval('#messages', (e) => e.innerText), /Undo works[\s\S]*NOTES\.TXT|NOTES\.TXT[\s\S]*Undo works/,
    'the Messages panel keeps both');
  await run('<esc>');
  assert.deepEqual(await enabled(), [true, false], 'back at the command bar');

  await page.click('#undo');
  await untilWaiting(page);
  assert.equal(await focused(page), 'screen', 'a click on Undo hands the keys back to the screen');
  assert.equal(await placed(), 2, 'undone');
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  await untilWaiting(page);
  assert.equal(await placed(), 1, 'Ctrl+Shift+Z redid the delete');
  assert.match(await screen(page), /Select Command/, 'and reached the program as no key');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('full screen shows the screen alone at 4:3, as large as the display lets it be, centred', async () => {
  const page = await openPage(env.browser, env.site.url);
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.waitForFunction(() => Math.abs(document.getElementById('screen').getBoundingClientRect().height - window.innerHeight) < 1);
  const got = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, vw: window.innerWidth, vh: window.innerHeight, focus: document.activeElement.id };
  });
  assert.equal(got.vh, 800);
  assert.ok(Math.abs(got.w - 800 * 4 / 3) < 1, `the screen is ${got.w} wide`);
  assert.ok(Math.abs(got.y) < 1, `at the top: ${got.y}`);
  assert.ok(Math.abs(got.x - (got.vw - got.w) / 2) < 1, `centred: ${got.x}`);
  assert.equal(got.focus, 'screen');
  await page.keyboard.press('Enter');
  await untilWaiting(page);
  assert.match(await screen(page), /Select Command/, 'keys go to the program in full screen');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Counts, in the frame, the pixels of its screen that are not the background.
const countLit = (frame) => frame.evaluate(() => {
  window.litPixels = () => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] || d[i + 1] || d[i + 2]) ++n;
    return n;
  };
  return window.litPixels();
});

test('ROTASKOP on a tablet: its whole key strip lies in the frame, and + zooms the picture', async () => {
  const methane = readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/methane.DAT'));
  const page = await openTablet();
  await page.evaluate((bytes) => window.orbilane.write('METHANE.DAT', new Uint8Array(bytes)), Array.from(methane));
  await (await page.$('[aria-label="Spin METHANE.DAT in ROTASKOP"]')).tap();
  const frame = await (await page.$('#spin-frame')).contentFrame();
  await frame.waitForFunction(() => window.orbilane && window.orbilane.frames().frames > 5, { timeout: 60000 });
  const inside = await frame.evaluate(() => {
    const keys = Array.from(document.querySelectorAll('#keystrip button, #typed'));
    return {
      names: keys.map((k) => k.textContent.trim()),
      outside: keys.filter((k) => {
        const r = k.getBoundingClientRect();
        return !(r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight && r.right <= window.innerWidth);
      }).map((k) => k.textContent.trim() || k.id),
    };
  });
  assert.ok(inside.names.includes('+') && inside.names.includes('−'), 'the viewer\'s zoom keys are in the strip');
  assert.deepEqual(inside.outside, [], 'every key lies inside the frame');
  const frameBox = await (await page.$('#spin-frame')).boundingBox();
  assert.ok(frameBox.y >= 0 && frameBox.y + frameBox.height <= 1280, 'the frame shows whole');

  const before = await countLit(frame);
  assert.ok(before > 0, 'the model is drawn');
  const plus = await frame.$('#keystrip [data-key="+"]');
  for (let i = 0; i < 3; ++i) await plus.tap();
  // Three steps of a quarter each make the model about twice as wide.
  await frame.waitForFunction((n) => window.litPixels() > n * 2, { timeout: 60000, polling: 100 }, before);
  assert.deepEqual(page.errors, []);
  await page.close();

  const own = await openTablet('rotaskop.html?fresh');
  const names = await own.$$eval('#keystrip button', (b) => b.filter((k) => k.getClientRects().length > 0).map((k) => k.textContent.trim()));
  assert.ok(names.includes('+') && names.includes('−'), 'ROTASKOP\'s own page has them too');
  await own.close();
});
