// Nothing lost on a reload: half a methane, never saved, is offered back
// after a reload; taken, W then writes what the native program writes at
// that point; declined, it is forgotten and the folder is as it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openPage, untilWaiting, tutorialKeyLines, tutorialScript, nativeFile } from './support.mjs';

const env = browserForTests();

// The tutorial's keys from the start to methane's first bond: its atoms
// placed and one of four bonds made.
async function halfMethane() {
  const lines = await tutorialKeyLines();
  const firstBond = lines.indexOf('B Enter Down Enter Enter');
  assert.ok(firstBond > 0, 'the tutorial makes a first bond');
  return lines.slice(0, firstBond + 2).map(tutorialScript).join('');
}

async function type(page, keys) {
  assert.equal(await page.evaluate((k) => window.orbilane.typeKeys(k), keys), null);
  await untilWaiting(page);
}

const offer = (page) => page.$eval('#bring-back', (e) => (e.hidden ? null : e.textContent.replace(/\s+/g, ' ').trim()));
const folder = (page) => page.evaluate(() => Object.fromEntries(window.orbilane.files().sort()
  .map((n) => [n, Array.from(window.orbilane.read(n))])));

// A page of the kept folder in a profile of its own with half a methane
// built, then reloaded.
async function reloadedWithHalfMethane(context, keys) {
  const page = await openPage(context, env.site.url, 'index.html');
  assert.equal(await offer(page), null, 'a first visit offers nothing');
  await type(page, keys);
  assert.equal((await page.evaluate(() => window.orbilane.measurements())).atoms.length, 5);
  const before = await folder(page);
  const dialogs = [];
  page.on('dialog', (d) => dialogs.push(d.type()));
  await page.click('#screen');
  await page.reload();
  await untilWaiting(page);
  return { page, before, dialogs };
}

test('after a reload, the model being built comes back as Undo brings one, and W writes the native file', async () => {
  const keys = await halfMethane();
  const context = await env.browser.createBrowserContext();
  try {
    const { page, dialogs } = await reloadedWithHalfMethane(context, keys);
    assert.deepEqual(dialogs, ['beforeunload'], 'leaving with the model unsaved asked first');
    assert.match(await offer(page), /^Bring back the model you were building \(5 atoms\) Bring it back/);
    assert.equal(await page.$eval('#bring-back-text', (e) => e.textContent),
      'Bring back the model you were building (5 atoms)', 'the offer in the words it is made in');
    await page.click('#bring-back-yes');
    await type(page, '<cr>');  // past the display-mode menu, to the command bar
    await page.waitForFunction(() => document.getElementById('bring-back').hidden, { timeout: 30000 });
    await untilWaiting(page);
    assert.match(await page.$eval('#messages', (e) => e.textContent), /was brought back \(5 atoms\)/);
    assert.equal((await page.evaluate(() => window.orbilane.measurements())).atoms.length, 5);
    const save = 'FWMETHANE<cr>Methane<cr>';
    await type(page, save);
    const written = Buffer.from(await page.evaluate(() => Array.from(window.orbilane.read('METHANE.DAT') || [])));
    assert.deepEqual(written, nativeFile(keys + save, 'METHANE.DAT'), 'the native program\'s file at that point');

    // Saved, it is in the folder: a reload offers nothing.
    await page.reload();
    await untilWaiting(page);
    assert.equal(await offer(page), null);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('declined, the model is forgotten and the folder is as it was', async () => {
  const keys = await halfMethane();
  const context = await env.browser.createBrowserContext();
  try {
    const { page, before } = await reloadedWithHalfMethane(context, keys);
    assert.match(await offer(page), /\(5 atoms\)/);
    await page.click('#bring-back-no');
    assert.equal(await offer(page), null);
    await type(page, '<cr>');
    assert.deepEqual(await folder(page), before, 'the folder as it was');
    assert.equal((await page.evaluate(() => window.orbilane.measurements())).atoms.length, 0, 'the program\'s own empty model');
    await page.reload();
    await untilWaiting(page);
    assert.equal(await offer(page), null, 'forgotten');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
