// The page printed is a worksheet: the model's name, its picture on white
// and the measurement tables whole; nothing to press and no other panel.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { browserForTests, openPage, untilWaiting, sourceDir } from './support.mjs';

const env = browserForTests();

// What shows of the page as it is laid out now.
const layout = (page) => page.evaluate(() => {
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const rows = Array.from(document.querySelectorAll('#measurements-body tr'));
  // A row the reader cannot see: not laid out, or outside a box that
  // scrolls it.
  const hidden = rows.filter((r) => {
    if (!shown(r)) return true;
    const box = r.closest('.scroll');
    if (!box) return false;
    const a = r.getBoundingClientRect();
    const b = box.getBoundingClientRect();
    return a.top < b.top - 0.5 || a.bottom > b.bottom + 0.5;
  }).map((r) => r.textContent);
  const panels = Array.from(document.querySelectorAll('.panel')).filter(shown).map((p) => p.id || p.querySelector('h2').textContent);
  const buttons = Array.from(document.querySelectorAll('button, .button, input')).filter(shown).map((b) => b.outerHTML);
  const title = document.getElementById('print-title');
  return {
    rows: rows.length, hidden, panels, buttons,
    title: shown(title) ? title.textContent : null,
    about: document.getElementById('print-about').textContent,
    screen: shown(document.getElementById('screen')),
    keystrip: shown(document.getElementById('keystrip')),
  };
});

// The page at `viewport`, with ETHANE.DAT read and viewed: more angles and
// contacts than its scroll boxes show on screen.
async function ethaneViewed(context, viewport) {
  const page = await openPage(context, env.site.url, 'index.html?fresh', { viewport });
  const ethane = Buffer.from(readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/ethane.DAT'), 'latin1')
    .replace(/^chemical_name\("[^"]*"\)/, 'chemical_name("Ethane")'), 'latin1');
  await page.evaluate((bytes) => window.orbilane.write('ETHANE.DAT', new Uint8Array(bytes)), Array.from(ethane));
  assert.equal(await page.evaluate(() => window.orbilane.typeKeys('<cr>FR<cr>V')), null);
  await untilWaiting(page);
  return page;
}

test('printed, the page is the model\'s name and every measurement row; no button, no other panel, no key strip', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const desktop = { width: 1280, height: 800, hasTouch: false, isMobile: false, deviceScaleFactor: 1 };
    const tablet = { width: 800, height: 1280, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
    for (const viewport of [desktop, tablet]) {
      const what = viewport.hasTouch ? 'tablet' : 'desktop';
      const page = await ethaneViewed(context, viewport);
      const onScreen = await layout(page);
      assert.ok(onScreen.hidden.length > 0, `${what}: on screen a table scrolls in its box, so the check below means something`);
      assert.equal(onScreen.title, null, 'the worksheet\'s heading is for print only');
      assert.equal(onScreen.keystrip, viewport.hasTouch);

      await page.emulateMediaType('print');
      const printed = await layout(page);
      assert.deepEqual(printed.buttons, [], `${what}: no button`);
      assert.deepEqual(printed.panels, ['measurements'], `${what}: the measurements alone of the panels`);
      assert.deepEqual(printed.hidden, [], `${what}: every measurement row shows, none cut at a scroll box`);
      assert.ok(printed.rows > 20);
      assert.equal(printed.title, 'Ethane', 'the model\'s name');
      assert.equal(printed.about, 'C2H6 · file ETHANE.DAT');
      assert.equal(printed.keystrip, false, `${what}: no key strip`);
      assert.equal(printed.screen, true, 'before beforeprint, the screen as it is');
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  } finally {
    await context.close();
  }
});

test('just before printing the model is drawn on white with its labels in the screen\'s place, on A4 and Letter', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await ethaneViewed(context, { width: 1280, height: 800 });
    // What the sheet holds while the browser prints (listened to after the page's own handler).
    await page.evaluate(() => {
      window.printedPictures = [];
      window.addEventListener('beforeprint', () => {
        const c = document.querySelector('#print-picture canvas');
        const d = c && c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let coloured = 0;
        for (let i = 0; d && i < d.length; i += 4) if (d[i] !== d[i + 1] || d[i + 1] !== d[i + 2]) coloured += 1;
        window.printedPictures.push(c && { size: [c.width, c.height], corner: Array.from(d.subarray(0, 3)), coloured });
      });
    });
    await page.emulateMediaType('print');
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    const shown = await page.evaluate(() => [
      document.querySelector('#print-picture canvas')?.getClientRects().length > 0,
      document.getElementById('screen').getClientRects().length > 0,
    ]);
    assert.deepEqual(shown, [true, false], 'the picture, not the screen');
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.equal((await layout(page)).screen, true, 'after printing, the screen again');
    await page.emulateMediaType(null);

    for (const format of ['A4', 'Letter']) {
      const pdf = Buffer.from(await page.pdf({ format }));
      assert.equal(pdf.subarray(0, 5).toString(), '%PDF-', format);
    }
    const pictures = await page.evaluate(() => window.printedPictures);
    assert.equal(pictures.length, 3, 'the event, then each print');
    for (const p of pictures) {
      assert.deepEqual(p.size, [1280, 960], 'the VGA mode at 2x');
      assert.deepEqual(p.corner, [255, 255, 255], 'on white');
      assert.ok(p.coloured > 0, 'the atoms in their colours');
    }
    assert.equal(await page.$eval('#print-picture', (e) => e.childElementCount), 0, 'not kept after printing');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
