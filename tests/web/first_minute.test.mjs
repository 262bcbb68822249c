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
