// ORBILANE and ROTASKOP in a real browser: real key events, the folder
// kept across reloads, the canvas, and what the page refuses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, truncateSync, closeSync, openSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  browserForTests, openPage, untilWaiting, pressTutorialKeys, tutorialScript, tutorialKeyLines,
  nativeFile, sourceDir,
} from './support.mjs';

const env = browserForTests();

// The tutorial's steps from the start to the save of METHANE.DAT.
async function methaneSteps() {
  const lines = await tutorialKeyLines();
  const save = lines.findIndex((l) => l.includes('"METHANE"'));
  assert.ok(save > 0, 'the tutorial saves METHANE');
  return lines.slice(0, save + 1);
}

async function screen(page) {
  return page.evaluate(() => window.orbilane.screenText());
}

async function canvasPixels(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return { w: c.width, h: c.height, data: Array.from(d) };
  });
}

function pixelsDiffer(a, b) {
  if (a.w !== b.w || a.h !== b.h) return true;
  for (let i = 0; i < a.data.length; ++i) if (a.data[i] !== b.data[i]) return true;
  return false;
}

async function type(page, keysLine) {
  await pressTutorialKeys(page, keysLine);
  await untilWaiting(page);
}

test('the tutorial builds methane with real keys, and the file is the native program\'s byte for byte', async () => {
  const steps = await methaneSteps();
  const page = await openPage(env.browser, env.site.url);
  for (const line of steps) await type(page, line);
  const saved = await page.evaluate(() => Array.from(window.orbilane.read('METHANE.DAT') || []));
  assert.ok(saved.length > 0, 'METHANE.DAT is in the folder');
  const native = nativeFile(steps.map(tutorialScript).join(''), 'METHANE.DAT');
  assert.deepEqual(Buffer.from(saved), native, 'the same bytes as the native program writes');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a reload keeps the folder; fresh starts with the documents alone and leaves the kept folder be', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url, 'index.html');
    await type(page, 'Enter');
    await type(page, 'A Down Right*13 Enter Esc');
    await type(page, 'F W "KEPT" Enter "Kept" Enter');
    assert.ok((await page.evaluate(() => window.orbilane.files())).includes('KEPT.DAT'));
    await page.reload();
    await untilWaiting(page);
    assert.ok((await page.evaluate(() => window.orbilane.files())).includes('KEPT.DAT'), 'kept across a reload');
    await type(page, 'Enter');
    await type(page, 'F Enter');
    assert.match(await screen(page), /KEPT\.DAT/, 'the chooser lists the kept file');
    await type(page, 'Enter');
    assert.match(await screen(page), /Chemical read from disk/, 'read back');

    await page.goto(env.site.url + 'index.html?fresh');
    await untilWaiting(page);
    assert.deepEqual(await page.evaluate(() => window.orbilane.files()), ['ORBI.DOC', 'ORBI.TUT']);

    await page.goto(env.site.url + 'index.html');
    await untilWaiting(page);
    assert.ok((await page.evaluate(() => window.orbilane.files())).includes('KEPT.DAT'), 'fresh did not touch it');
  } finally {
    await context.close();
  }
});

test('a file written through the page is read with R and drawn where the model is', async () => {
  const water = readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/water.DAT'));
  const page = await openPage(env.browser, env.site.url);
  await page.evaluate((bytes) => window.orbilane.write('TEMP.DAT', new Uint8Array(bytes)), Array.from(water));
  await type(page, 'Enter');
  await type(page, 'V');
  const empty = await canvasPixels(page);
  await type(page, 'R');
  const drawn = await canvasPixels(page);
  assert.equal(drawn.w, 640, 'the VGA graphics view');
  assert.ok(pixelsDiffer(empty, drawn), 'the model is drawn');
  assert.match(await screen(page), /^O /m, 'the atom list names the oxygen');
  await page.close();
});

test('Ctrl+Z and Ctrl+Y in the page undo and redo a delete, and W saves the model that came back', async () => {
  const ethylene = readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/ethylene.DAT'));
  const page = await openPage(env.browser, env.site.url);
  await page.evaluate((bytes) => window.orbilane.write('TEMP.DAT', new Uint8Array(bytes)), Array.from(ethylene));
  const ctrl = async (key) => {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
    await untilWaiting(page);
  };
  const saved = async () => Buffer.from(await page.evaluate(() => Array.from(window.orbilane.read('TEMP.DAT') || [])));
  await type(page, 'Enter R W');
  const read = await saved();
  await type(page, 'M D Enter W');
  const deleted = await saved();
  await ctrl('KeyZ');
  await type(page, 'W');
  assert.deepEqual(await saved(), read, 'undo: the atom is back with its bonds');
  await ctrl('KeyY');
  await type(page, 'W');
  assert.deepEqual(await saved(), deleted, 'redo: deleted again');
  assert.notDeepEqual(read, deleted);

  assert.deepEqual(deleted, nativeFile('<cr>RMD<cr>W', 'TEMP.DAT', { 'TEMP.DAT': ethylene }),
    'the native program deletes the same atom');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Animate spins the model on the same screen, and Q at the list comes back to ORBILANE', async () => {
  const page = await openPage(env.browser, env.site.url);
  for (const line of await methaneSteps()) await type(page, line);
  await pressTutorialKeys(page, 'F A');
  await page.waitForFunction(() => window.orbilane.screenText().includes('METHANE'), { timeout: 20000 });
  await pressTutorialKeys(page, 'Enter');
  await page.waitForFunction(() => window.orbilane.frames().frames > 5, { timeout: 20000 });
  const first = await canvasPixels(page);
  await new Promise((ok) => setTimeout(ok, 300));
  const second = await canvasPixels(page);
  assert.ok(pixelsDiffer(first, second), 'the canvas changes while the model spins');
  await pressTutorialKeys(page, 'Space');
  await page.waitForFunction(() => window.orbilane.screenText().includes('METHANE'), { timeout: 20000 });
  await pressTutorialKeys(page, 'Q');
  await page.waitForFunction(() => window.orbilane.screenText().includes('Select Command'), { timeout: 20000 });
  assert.equal(await page.evaluate(() => window.orbilane.ended()), null, 'ORBILANE goes on');
  await page.close();
});

test('System says there is no shell in the browser and comes back at a key', async () => {
  const page = await openPage(env.browser, env.site.url);
  await type(page, 'Enter');
  await type(page, 'F S');
  assert.match(await screen(page), /There is no DOS shell in the browser\. Press any key to return\./);
  await type(page, 'Down');
  assert.match(await screen(page), /Select Command/);
  await type(page, 'F');
  assert.match(await screen(page), /File Directory/, 'the second byte of the arrow was not taken as a command');
  await page.close();
});

test('what the page refuses changes nothing, and a bad file gets the program\'s own message', async () => {
  const page = await openPage(env.browser, env.site.url);
  const dir = mkdtempSync(join(tmpdir(), 'orbi-upload-'));
  try {
    const upload = async (name, bytes, size) => {
      const path = join(dir, name);
      writeFileSync(path, bytes);
      if (size) truncateSync(path, size);
      const input = await page.$('#upload');
      await input.uploadFile(path);
      await page.waitForFunction((n) => document.getElementById('messages').textContent.includes(n), {}, name);
      return page.evaluate(() => document.getElementById('messages').firstElementChild.textContent);
    };
    const methane = readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/methane.DAT'));
    const cases = [
      ['PICTURE.DAT', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]), 0,
        /not brought in: it is not a chemical file: it is not text/],
      ['LETTER.DAT', Buffer.from('Dear class,\nhere is the model.\n'), 0, /not brought in: it is not a chemical file: line 1/],
      ['notes.txt', Buffer.from('chemical_name("x")\n'), 0, /not brought in: only chemical files \(\.DAT\)/],
      ['HUGE.DAT', Buffer.from('chemical_name("x")\n'), 300 * 1024 * 1024, /not brought in: it is larger than the programs read/],
      ['ORBI.TUT', methane, 0, /only chemical files/],
    ];
    const filesBefore = await page.evaluate(() => window.orbilane.files());
    for (const [name, bytes, size, expected] of cases) {
      const said = await upload(name, bytes, size);
      assert.match(said, expected, name);
      assert.match(said, /Nothing was changed\./, name);
    }
    assert.deepEqual(await page.evaluate(() => window.orbilane.files()), filesBefore, 'the folder is as it was');

    assert.match(await upload('METHANE.DAT', methane), /METHANE\.DAT was brought into the folder/);
    assert.match(await upload('methane.dat', methane), /a file of that name already/, 'no upload replaces a file');
    assert.deepEqual(Buffer.from(await page.evaluate(() => Array.from(window.orbilane.read('METHANE.DAT')))), methane);

    // A chemical file with a bad fact: in, and read, it gets the program's pop-up.
    await upload('BROKEN.DAT', Buffer.from('chemical_name("B")\natomlocation(1,2\n'));
    await type(page, 'Enter');
    await type(page, 'A Down Right*13 Enter Esc');
    await type(page, 'F Enter');
    await type(page, 'Enter');
    assert.match(await screen(page), /File BROKEN\.DAT, line 2:/, 'the pop-up names the file and the line');
    await type(page, 'Esc');
    assert.match(await screen(page), /^C /m, 'the carbon built before is still the model');
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await page.close();
  }
});

test('a bad address parameter is said on the page, and Quit ends with a way to start again', async () => {
  const cases = [
    ['index.html?fresh&adapter=tandy', /orbilane: unknown adapter 'tandy'/, 2],
    ['index.html?fresh&keys=%3Cbogus%3E', /orbilane: keys: .*bogus/, 2],
    ['index.html?fresh&keys=%3Ccr%3EQ', null, 0],
  ];
  for (const [path, message, status] of cases) {
    const page = await openPage(env.browser, env.site.url, path, { wait: false });
    await page.waitForFunction(() => window.orbilane && window.orbilane.ended() !== null, { timeout: 20000 });
    assert.equal(await page.evaluate(() => window.orbilane.ended()), status, path);
    if (message) assert.match(await page.evaluate(() => document.getElementById('messages').textContent), message, path);
    assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), false, path);
    await page.close();
  }
});
