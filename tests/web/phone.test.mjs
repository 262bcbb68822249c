// The page on a phone: held upright, the 80 x 25 text gets under 5 pixels a
// character, so the page says so once and Zoom enlarges the screen; on its
// side, the screen takes the whole height.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openPage, untilWaiting } from './support.mjs';

const env = browserForTests();

const upright = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const onItsSide = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const tablet = { width: 800, height: 1280, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

const openOn = (context, viewport) => openPage(context, env.site.url, 'index.html?fresh', { viewport });

const box = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height, shown: r.width > 0 };
});

test('on a phone held upright the page says once, above the screen, that it is too narrow; not on a tablet', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const tab = await openOn(context, tablet);
    assert.equal((await box(tab, '#narrow-note')).shown, false, 'a tablet gives the text room');
    assert.equal((await box(tab, '#zoom')).shown, false, 'and needs no zoom');
    await tab.close();

    const page = await openOn(context, upright);
    const note = await box(page, '#narrow-note');
    assert.equal(note.shown, true);
    assert.ok(note.bottom <= (await box(page, '#screen')).top, 'above the screen');
    assert.match(await page.$eval('#narrow-note', (e) => e.textContent), /turn the phone on its side or use a larger screen/i);
    await page.click('#narrow-note-close');
    assert.equal((await box(page, '#narrow-note')).shown, false, 'dismissed');
    await page.reload();
    await untilWaiting(page);
    assert.equal((await box(page, '#narrow-note')).shown, false, 'and remembered');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('Zoom enlarges the screen on a phone, which then scrolls sideways in its box; the keys still go to the program', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openOn(context, upright);
    const plain = await box(page, '#screen');
    assert.ok(plain.width < 390, 'the screen fits the page');
    const widths = [];
    for (let i = 0; i < 3; ++i) {
      await page.click('#zoom');
      widths.push(Math.round((await box(page, '#screen')).width / plain.width * 10) / 10);
      if (i === 0) {
        const scrolls = await page.$eval('#screen-box', (b) => b.scrollWidth > b.clientWidth);
        assert.equal(scrolls, true, 'the screen\'s box scrolls sideways');
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'not the page');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'a tap on Zoom leaves the keys to the screen');
        await page.keyboard.press('Enter');
        await untilWaiting(page);
        assert.match(await page.evaluate(() => window.orbilane.screenText()), /Select Command/);
      }
    }
    assert.deepEqual(widths, [1.5, 2, 1], 'larger, larger again, then back');
    assert.match(await page.$eval('#zoom', (b) => b.getAttribute('aria-label')), /now 1×$/);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('on a phone on its side the screen takes the whole height, its key strip beside it', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openOn(context, onItsSide);
    const screen = await box(page, '#screen');
    assert.ok(Math.abs(screen.height - onItsSide.height) <= 1, `the viewport's height: ${screen.height}`);
    assert.ok(screen.top >= -1 && screen.bottom <= onItsSide.height + 1, 'all of it shows');
    assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.01, 'at 4:3');
    const strip = await box(page, '#keystrip');
    assert.ok(strip.left >= screen.right && strip.right <= onItsSide.width, 'the key strip beside the screen');
    assert.ok(strip.bottom <= onItsSide.height, 'and within the height');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
