// The panels the page puts around the PC: the tutorial typed through its
// button, the Files panel's chemical names and ROTASKOP spinning a file
// beside the running ORBILANE, all of it from the keyboard alone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { browserForTests, openPage, untilWaiting, nativeFile, sourceDir, nativeBuildDir } from './support.mjs';

const env = browserForTests();

const screen = (page) => page.evaluate(() => window.orbilane.screenText());
const shownStep = (page) => page.evaluate(() => ({
  where: document.getElementById('tutorial-where').textContent,
  keys: Array.from(document.querySelectorAll('#tutorial-step .keys kbd')).map((k) => k.textContent),
  screens: Array.from(document.querySelectorAll('#tutorial-step .screen samp')).map((k) => k.textContent),
}));

async function typeStep(page) {
  await page.click('#tutorial-type');
  await untilWaiting(page);
}

test('the tutorial\'s steps typed through its button build the carbon, its sp3 hybrid and the first bond; the step outlasts a reload', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    let step = await shownStep(page);
    assert.match(step.where, /^Step 1 of \d+: 1\. STARTING$/);
    assert.deepEqual(step.keys, ['Enter']);
    assert.deepEqual(step.screens, ['Select Command  (FH for Help)']);
    assert.equal(await page.$eval('#tutorial-previous', (b) => b.disabled), true, 'no step before the first');

    await typeStep(page);
    assert.match(await screen(page), /Select Command/, 'the display mode was accepted');
    await page.click('#tutorial-next');
    await typeStep(page);
    const atoms = (await screen(page)).split('\n').map((l) => l[0]).join('');
    assert.match(atoms, /^ *CHHHH/, 'one carbon and four hydrogens picked');
    await page.click('#tutorial-next');
    assert.deepEqual((await shownStep(page)).screens, ['Hybrid List']);
    await typeStep(page);
    await page.click('#tutorial-next');
    step = await shownStep(page);
    assert.deepEqual(step.screens, ['Bond Selection', 'σ bond   1(sp3~1) and   2( 1s1)'], 'sigma shown as itself');
    assert.deepEqual(step.keys, ['B Enter Down Enter Enter', 'Enter']);
    await typeStep(page);

    // The model so far, saved, is the native program's after the same keys.
    const keys = '<cr>A<down><right*13><cr><up><left*13><cr*4><esc>H<cr><down*9><cr>B<cr><down><cr><cr><cr>';
    assert.equal(await page.evaluate(() => window.orbilane.typeKeys('FWSTEP<cr>Step<cr>')), null);
    await untilWaiting(page);
    const saved = Buffer.from(await page.evaluate(() => Array.from(window.orbilane.read('STEP.DAT'))));
    assert.deepEqual(saved, nativeFile(keys + 'FWSTEP<cr>Step<cr>', 'STEP.DAT'), 'byte for byte');
    const text = saved.toString('latin1');
    assert.match(text, /a\(1,"C ",o\("sp3~",1,"\xe5",2\)\)/, 'carbon\'s first sp3 lobe holds the sigma bond to atom 2');
    assert.match(text, /valencelist\(1,1,4\)/, 'the sp3 row, valence 4');

    await page.click('#tutorial-next');
    assert.match((await shownStep(page)).where, /^Step 5 of/);
    await page.reload();
    await untilWaiting(page);
    assert.match((await shownStep(page)).where, /^Step 5 of \d+: 2\. METHANE, CH4$/, 'the step is kept');
    assert.deepEqual(await page.evaluate(() => window.orbilane.tutorialStep().number), 5);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('the panels are reached and used from the keyboard alone', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the screen has the focus at the start');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    const left = await page.evaluate(() => document.activeElement.id);
    assert.notEqual(left, 'screen', 'Shift+Tab leaves the screen');
    assert.match(await screen(page), /Display Options/, 'and is no key of the program');
    const onTypeButton = () => page.evaluate(() => document.activeElement.id === 'tutorial-type');
    let reached = await onTypeButton();
    for (let i = 0; i < 20 && !reached; ++i) {
      await page.keyboard.press('Tab');
      reached = await onTypeButton();
    }
    assert.ok(reached, 'Tab reaches "Type these keys"');
    const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.notEqual(outline, 'none', 'the focused button shows it');
    await page.keyboard.press('Enter');
    await untilWaiting(page);
    assert.match(await screen(page), /Select Command/, 'Enter on the button typed the step');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'and the keys went back to the screen');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    const onNext = () => page.evaluate(() => document.activeElement.id === 'tutorial-next');
    for (let i = 0; i < 20 && !(await onNext()); ++i) await page.keyboard.press('Tab');
    assert.ok(await onNext(), 'Tab reaches "Next step"');
    await page.keyboard.press('Enter');
    assert.match(await page.$eval('#tutorial-where', (e) => e.textContent), /^Step 2 of/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tutorial-next', 'from the keyboard the focus stays');

    const named = await page.evaluate(() => Array.from(document.querySelectorAll('main button, main input, main summary'))
      .filter((b) => b.getClientRects().length > 0)
      .filter((b) => !(b.textContent.trim() || b.getAttribute('aria-label') || b.labels?.[0]?.textContent.trim()))
      .map((b) => b.outerHTML));
    assert.deepEqual(named, [], 'every control has a name');
  } finally {
    await context.close();
  }
});

test('the Files panel names each chemical file, and ROTASKOP spins one beside the running ORBILANE', async () => {
  const methane = Buffer.from(readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/methane.DAT'), 'latin1')
    .replace(/^chemical_name\("  "\)/, 'chemical_name("Methane")'), 'latin1');
  assert.match(methane.toString('latin1'), /^chemical_name\("Methane"\)/);
  const page = await openPage(env.browser, env.site.url);
  await page.evaluate((bytes) => window.orbilane.write('METHANE.DAT', new Uint8Array(bytes)), Array.from(methane));
  await page.evaluate(() => window.orbilane.write('BROKEN.DAT', new TextEncoder().encode('chemical_name("B")\natomlocation(1,2\n')));
  const rows = await page.$$eval('#files li', (lis) => lis.map((li) => li.innerText.replace(/\s+/g, ' ').trim()));
  const row = (name) => rows.find((r) => r.startsWith(name + ' ')) || '';
  assert.match(row('METHANE.DAT'), /^METHANE\.DAT \d+ bytes Methane Download Delete Copy link Spin in ROTASKOP$/);
  assert.match(row('BROKEN.DAT'), /not readable: line 2: .*Download Delete$/, 'a bad file says why, and is not offered to spin');
  assert.match(row('ORBI.TUT'), /^ORBI\.TUT \d+ bytes Download Delete$/, 'no chemical name for a document');

  await page.keyboard.press('Enter');
  await untilWaiting(page);
  const before = await screen(page);
  await page.click('[aria-label="Spin METHANE.DAT in ROTASKOP"]');
  const frame = await (await page.$('#spin-frame')).contentFrame();
  await frame.waitForFunction(() => window.orbilane && window.orbilane.frames().frames > 5, { timeout: 20000 });
  assert.deepEqual(await frame.evaluate(() => window.orbilane.files()), ['METHANE.DAT', 'ORBI.DOC', 'ORBI.TUT'],
    'ROTASKOP\'s folder of its own has the file');
  assert.equal(await page.evaluate(() => document.getElementById('spin').open), true);
  assert.equal(await screen(page), before, 'ORBILANE\'s screen is untouched');
  await frame.evaluate(() => document.getElementById('screen').focus());
  await page.keyboard.press('Space');
  await frame.waitForFunction(() => window.orbilane.screenText().includes('METHANE'), { timeout: 20000 });
  await page.keyboard.press('q');
  await page.waitForFunction(() => !document.getElementById('spin').open, { timeout: 20000 });
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Spin METHANE.DAT in ROTASKOP',
    'the focus is back where it was');
  assert.deepEqual(await page.evaluate(() => window.orbilane.files()), ['BROKEN.DAT', 'METHANE.DAT', 'ORBI.DOC', 'ORBI.TUT'],
    'ORBILANE\'s folder is as it was');
  await page.focus('#screen');
  await page.keyboard.press('a');
  await untilWaiting(page);
  assert.match(await screen(page), /select elements, ESC to continue/, 'ORBILANE goes on taking keys: A opened the table');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Undo in the page, by its button and by Ctrl+Z, brings back a deleted atom; Redo deletes it again', async () => {
  const page = await openPage(env.browser, env.site.url);
  const enabled = () => page.evaluate(() => [!document.getElementById('undo').disabled, !document.getElementById('redo').disabled]);
  const run = async (keys) => {
    assert.equal(await page.evaluate((k) => window.orbilane.typeKeys(k), keys), null, keys);
    await untilWaiting(page);
  };
  const saved = async () => {
    await run('W');
    // The model, without the command the bar stands on.
    return Buffer.from(await page.evaluate(() => Array.from(window.orbilane.read('TEMP.DAT')))).toString('latin1')
      .replace(/^commandactive\(.*\n/m, '');
  };
  const placed = (file) => (file.match(/^atomlocation\(/gm) || []).length;

  await run('<cr>');
  assert.deepEqual(await enabled(), [false, false], 'nothing to undo at the start');
  await run('A<down><right*13><cr><up><left*13><cr*4><esc>H<cr><down*9><cr>B<cr><down><cr><cr><cr>B<up><cr><down><cr><cr><cr>');
  const built = await saved();
  assert.equal(placed(built), 3, 'the carbon and two hydrogens placed');
  await run('MD<cr>');
  const deleted = await saved();
  assert.equal(placed(deleted), 2, 'an atom deleted');
  assert.deepEqual(await enabled(), [true, false]);

  await page.click('#undo');
  await untilWaiting(page);
  assert.equal(await saved(), built, 'the Undo button brings the atom back with its bonds');
  assert.deepEqual(await enabled(), [true, true]);
  await page.click('#redo');
  await untilWaiting(page);
  assert.equal(await saved(), deleted, 'the Redo button deletes it again');

  await page.focus('#screen');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await untilWaiting(page);
  assert.equal(await saved(), built, 'Ctrl+Z in the page brings it back');

  // Away from the command bar the program does not take it, and the page says so.
  await run('M');
  assert.equal(await page.evaluate(() => window.orbilane.undo()), false);
  assert.match(await page.$eval('#messages', (e) => e.firstElementChild.textContent), /^Undo works when ORBILANE waits for a command\.$/);
  await run('<esc>');
  assert.equal(await saved(), built, 'the dropped undo changed nothing');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The tutorial's methane through its panel's button, up to View.
async function tutorialMethane(page) {
  for (;;) {
    await typeStep(page);
    const step = await page.evaluate(() => window.orbilane.tutorialStep());
    const keys = await page.$$eval('#tutorial-step .keys kbd', (k) => k.map((e) => e.textContent));
    await page.click('#tutorial-next');
    if (keys.includes('V')) return step;
  }
}

test('the measurements panel shows the tutorial\'s methane: four C-H beside the typical length, six H-C-H angles', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    await tutorialMethane(page);
    const m = await page.evaluate(() => window.orbilane.measurements());
    assert.equal(m.formula, 'CH4');
    const cells = (caption) => page.$$eval('#measurements-body table', (tables, caption) => {
      const t = tables.find((x) => x.caption.textContent.startsWith(caption));
      return t ? Array.from(t.tBodies[0].rows).map((r) => Array.from(r.cells).map((c) => c.textContent)) : null;
    }, caption);
    const bonds = await cells('Bonds');
    assert.deepEqual(bonds.map((r) => r.slice(1)), Array(4).fill(['1', '1.147', '1.09']), 'order, length, typical');
    assert.deepEqual(bonds.map((r) => r[0]).sort(), ['C1–H2', 'C1–H3', 'C1–H4', 'C1–H5']);
    const hybrids = await cells('Hybrids and lone pairs');
    assert.deepEqual(hybrids[0], ['C1', 'sp3', '0', '4', '0'], 'the carbon\'s hybrid, no lone pair, four places');
    assert.deepEqual(hybrids[1], ['H2', 'plain orbitals', '0', '1', '0']);
    const angles = await cells('Bond angles');
    assert.equal(angles.length, 6, 'every pair of the four hydrogens');
    // The tetrahedral 109.47 degrees, within what the program's stored
    // positions keep (one comes out as 109.45).
    for (const [atoms, degrees] of angles) {
      assert.match(atoms, /^H\d–C1–H\d$/, 'the angle is at the carbon');
      assert.match(degrees, /^109\.[45]$/, atoms);
    }
    assert.ok(m.angles.every((a) => Math.abs(a.degrees - 109.47) < 0.05), 'the numbers before rounding');
    assert.equal(await cells('Torsions'), null, 'no sigma bond between heavy atoms');
    assert.match(await page.$eval('#measurements-body', (e) => e.textContent), /Torsions about σ bonds: none/);
    assert.match(await page.$eval('#measurements-body .formula', (e) => e.textContent), /^CH4/);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// The tutorial's salt step typed through its button: after the first step
// (the display mode), the panel is moved on to the salt and its steps are
// typed up to View.
test('the measurements panel shows the tutorial\'s salt: one ionic bond beside the sum of the ions\' radii, both charges in the formula', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    await typeStep(page);
    while (!/SODIUM CHLORIDE/.test((await shownStep(page)).where)) await page.click('#tutorial-next');
    for (;;) {
      const step = await shownStep(page);
      assert.match(step.where, /SODIUM CHLORIDE/, 'View comes within the salt\'s section');
      await typeStep(page);
      await page.click('#tutorial-next');
      if (step.keys.some((k) => /(^| )V$/.test(k))) break;
    }
    const m = await page.evaluate(() => window.orbilane.measurements());
    assert.equal(m.formula, 'Na⁺ Cl⁻', 'the cation first, both charges');
    const body = await page.$eval('#measurements-body', (e) => ({
      formula: e.querySelector('.formula').textContent,
      captions: Array.from(e.querySelectorAll('table caption')).map((c) => c.textContent),
      rows: Array.from(e.querySelectorAll('table')).map((t) => Array.from(t.tBodies[0].rows).map((r) => Array.from(r.cells).map((c) => c.textContent))),
      text: e.textContent,
    }));
    assert.match(body.formula, /^Na⁺ Cl⁻/);
    assert.deepEqual(body.captions, ['Hybrids and lone pairs (2)', 'Ionic bonds (1)'], 'no covalent bond, angle, torsion or contact table');
    assert.deepEqual(body.rows[0], [['Na1', 'plain orbitals', '0', '0', '+1'], ['Cl2', 'plain orbitals', '4', '4', '-1']],
      'the ions\' outer shells and charges');
    assert.deepEqual(body.rows[1], [['Na1–Cl2', '2.810', '2.83']], 'the ions, their distance, the sum of their radii');
    assert.match(body.text, /Closest non-bonded pairs: none/, 'the bonded ions are no contact');
    assert.doesNotMatch(body.text, /Bonds: none/, 'the ions are bonded, ionically');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// A PNG's width and height from its header, and its pixels decoded by the
// browser: [r, g, b] at (x, y).
async function decodePng(page, png) {
  assert.deepEqual(png.subarray(0, 8), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), 'a PNG signature');
  const size = { w: png.readUInt32BE(16), h: png.readUInt32BE(20) };
  const pixels = await page.evaluate(async (bytes) => {
    const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const d = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    // The colours present, and how many pixels each has.
    const counts = {};
    for (let i = 0; i < d.length; i += 4) {
      const key = d[i] + ',' + d[i + 1] + ',' + d[i + 2];
      counts[key] = (counts[key] || 0) + 1;
    }
    return { w: bitmap.width, h: bitmap.height, corner: Array.from(d.subarray(0, 3)), counts };
  }, Array.from(png));
  return { ...size, ...pixels };
}

test('Save picture gives the model as a PNG at 1x, 2x and 3x, on white and with labels when asked', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    await tutorialMethane(page);
    const picture = async (options) =>
      Buffer.from(await page.evaluate(async (o) => Array.from(await window.orbilane.picture(o)), options));
    const plain = await decodePng(page, await picture({ scale: 1 }));
    assert.deepEqual([plain.w, plain.h], [640, 480], 'the VGA mode the program runs in, at 1x');
    assert.deepEqual([plain.w, plain.h], [plain.w, plain.h].map((x, i) => [640, 480][i]), 'the header says the same');
    assert.deepEqual(plain.corner, [0, 0, 0], 'black, as the program draws it');
    assert.ok(Object.keys(plain.counts).length >= 3, 'the atoms in their colours on the background');

    const cases = [
      [{ scale: 2 }, 1280, 960, [0, 0, 0]],
      [{ scale: 3, white: true }, 1920, 1440, [255, 255, 255]],
    ];
    for (const [options, w, h, corner] of cases) {
      const p = await decodePng(page, await picture(options));
      assert.deepEqual([p.w, p.h], [w, h], JSON.stringify(options));
      assert.deepEqual(p.corner, corner, JSON.stringify(options));
    }
    const white = await decodePng(page, await picture({ scale: 1, white: true }));
    const labelled = await decodePng(page, await picture({ scale: 1, white: true, labels: true }));
    const background = (p) => p.counts['255,255,255'];
    assert.ok(background(labelled) < background(white), 'labels are drawn over the white');
    const cropped = await decodePng(page, await picture({ scale: 2, white: true, labels: true, crop: true }));
    assert.ok(cropped.w < 640 && cropped.h < 480, `the model with its margin, not the screen: ${cropped.w}x${cropped.h}`);
    assert.deepEqual(cropped.corner, [255, 255, 255]);
    assert.ok(Object.keys(cropped.counts).length >= 3, 'the atoms are in it');

    // The button's way: a download and a message.
    await page.click('#picture-open');
    assert.equal(await page.evaluate(() => document.activeElement.name), 'scale', 'the form takes the focus');
    const crop = () => page.$eval('#picture input[name=crop]', (e) => e.checked);
    assert.equal(await crop(), false, 'the screen\'s own picture is not cropped');
    await page.click('#picture input[name=white]');
    assert.equal(await crop(), true, 'a white picture is cropped unless asked otherwise');
    await page.click('#picture input[name=white]');
    assert.equal(await crop(), false);
    await page.click('#picture input[name=crop]');
    await page.click('#picture input[name=white]');
    await page.click('#picture input[name=white]');
    assert.equal(await crop(), true, 'Crop set by hand stays');
    await page.click('#picture input[name=crop]');
    await page.click('#picture-save');
    await page.waitForFunction(() => document.getElementById('messages').textContent.includes('picture was saved'));
    assert.match(await page.$eval('#messages', (e) => e.firstElementChild.textContent), /^The picture was saved as orbilane\.png\.$/);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// While a picture is made the page says so, and Save waits; the picture is
// then the one orbitool draws of the same model (a large model's picture is
// made in slices between which the page paints; this one is drawn in a
// slice or two, and the note must still come first).
test('Save picture shows its progress note and disables Save while drawing, then gives orbitool\'s picture', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    await tutorialMethane(page);
    const options = { scale: 3, white: true, labels: true, numbers: true };
    const seen = await page.evaluate(async (o) => {
      const note = document.getElementById('picture-progress');
      const save = document.getElementById('picture-save');
      const state = () => ({ shown: !note.hidden && note.isConnected, text: note.textContent, saveDisabled: save.disabled });
      const drawing = window.orbilane.picture(o);
      const during = state();
      const second = await window.orbilane.picture({ scale: 1 }).then(() => 'drawn', (e) => e.message);
      const png = Array.from(await drawing);
      return { during, second, after: state(), png };
    }, options);
    assert.deepEqual(seen.during, { shown: true, text: 'Drawing the picture…', saveDisabled: true });
    assert.equal(seen.second, 'a picture is being drawn', 'one picture at a time');
    assert.equal(seen.after.shown, false, 'the note goes when the picture is there');
    assert.equal(seen.after.saveDisabled, false);

    assert.equal(await page.evaluate(() => window.orbilane.typeKeys('W')), null);
    await untilWaiting(page);
    const model = Buffer.from(await page.evaluate(() => Array.from(window.orbilane.read('TEMP.DAT'))));
    const dir = mkdtempSync(join(tmpdir(), 'orbi-picture-'));
    try {
      writeFileSync(join(dir, 'TEMP.DAT'), model);
      execFileSync(join(nativeBuildDir, 'orbitool'),
        ['render', 'TEMP.DAT', 'out.png', '--white', '--labels', '--numbers', '--scale', '3'], { cwd: dir });
      const want = await decodePng(page, readFileSync(join(dir, 'out.png')));
      const got = await decodePng(page, Buffer.from(seen.png));
      assert.deepEqual([got.w, got.h], [1920, 1440]);
      assert.deepEqual(got.counts, want.counts, 'the colours of orbitool\'s picture, pixel for pixel in number');
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }

    // The button's way: the note while it draws, then the download.
    await page.evaluate(() => {
      window.pictureSeen = [];
      const note = document.getElementById('picture-progress');
      const save = document.getElementById('picture-save');
      new MutationObserver(() => window.pictureSeen.push({ shown: !note.hidden, saveDisabled: save.disabled }))
        .observe(document.getElementById('picture').parentElement, { attributes: true, subtree: true });
    });
    await page.click('#picture-open');
    await page.click('#picture-save');
    await page.waitForFunction(() => document.getElementById('messages').textContent.includes('picture was saved'));
    const seenByClick = await page.evaluate(() => window.pictureSeen);
    assert.ok(seenByClick.some((s) => s.shown && s.saveDisabled), 'the note and a disabled Save while it drew');
    assert.deepEqual(seenByClick.at(-1), { shown: false, saveDisabled: false });
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// The PNG that Save picture downloads is named after the model's file (the
// .DAT it was last read from or written to, as the program noted it) and
// the options it was drawn with.
test('saved pictures carry the model\'s name: its file, else its chemical name, and their options', async () => {
  const context = await env.browser.createBrowserContext();
  const downloads = mkdtempSync(join(tmpdir(), 'orbi-downloads-'));
  try {
    const page = await openPage(context, env.site.url);
    const cdp = await page.createCDPSession();
    await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const methane = Buffer.from(readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/methane.DAT'), 'latin1')
      .replace(/^chemical_name\("  "\)/, 'chemical_name("Methane")'), 'latin1');
    await page.evaluate((bytes) => window.orbilane.write('METHANE.DAT', new Uint8Array(bytes)), Array.from(methane));
    const run = async (keys) => {
      assert.equal(await page.evaluate((k) => window.orbilane.typeKeys(k), keys), null, keys);
      await untilWaiting(page);
    };
    await run('<cr>');
    const cases = [
      // keys that read or write the model, the form's choices, the name
      ['FR<cr>', { scale: 2, white: true, labels: true }, 'METHANE-white-labels-2x.png'],
      ['', { scale: 1 }, 'METHANE.png'],
      ['W', { scale: 3, numbers: true }, 'TEMP-numbers-3x.png'],
      ['FWmine<cr>My own<cr>', { scale: 1, white: true }, 'mine-white.png'],
    ];
    for (const [keys, choices, name] of cases) {
      if (keys) await run(keys);
      await page.evaluate((c) => {
        const f = document.getElementById('picture').elements;
        f.scale.value = String(c.scale);
        f.white.checked = !!c.white;
        f.labels.checked = !!c.labels;
        f.numbers.checked = !!c.numbers;
        document.getElementById('messages').replaceChildren();
      }, choices);
      if (await page.$eval('#picture', (f) => f.hidden)) await page.click('#picture-open');
      await page.click('#picture-save');
      await page.waitForFunction(() => document.getElementById('messages').textContent.includes('picture was saved'));
      assert.equal(await page.$eval('#messages', (e) => e.firstElementChild.textContent),
        `The picture was saved as ${name}.`, keys);
      const path = join(downloads, name);
      for (let i = 0; i < 1200 && !existsSync(path); ++i) await new Promise((ok) => setTimeout(ok, 50));
      assert.deepEqual(readFileSync(path).subarray(1, 4), Buffer.from('PNG'), `${name} downloaded`);
    }

    // Without a file, the chemical name; without either, the program's.
    const named = await page.evaluate(() => [
      [null, 'Sodium chloride', { scale: 2 }],
      [null, '  ', { white: true }],
      ['', null, {}],
      ['sub/ethane.dat', 'Ethane', { scale: 1, labels: true, numbers: true }],
    ].map((a) => window.orbiPictureName.pictureFileName(...a)));
    assert.deepEqual(named, ['Sodium_chloride-2x.png', 'orbilane-white.png', 'orbilane.png', 'ethane-numbers.png']);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    rmSync(downloads, { recursive: true, force: true });
  }
});

test('a large model shows the first rows of a list with its whole count and how many more there are', async () => {
  const page = await openPage(env.browser, env.site.url);
  const shown = await page.evaluate(() => {
    const angles = Array.from({ length: 450 }, (_, n) => ({ i: 1, j: n + 2, k: n + 3, atoms: 'H-C-H', degrees: 109.5 }));
    const atoms = Array.from({ length: 452 }, (_, n) => ({ number: n + 1, element: n ? 'H' : 'C' }));
    const parts = window.orbiMeasurements.measurementElements({ name: '', formula: 'CH451', atoms, bonds: [], angles, torsions: [], contacts: [] });
    const box = document.createElement('div');
    box.append(...parts);
    const t = Array.from(box.querySelectorAll('table')).find((x) => x.caption.textContent.startsWith('Bond angles'));
    return { caption: t.caption.textContent, rows: t.tBodies[0].rows.length, more: t.tFoot ? t.tFoot.textContent : null };
  });
  assert.equal(shown.caption, 'Bond angles (450)', 'the caption counts every angle');
  assert.equal(shown.rows, 200, 'the first 200 rows are shown');
  assert.equal(shown.more, 'and 250 more, listed by orbitool info', 'the rest are counted');
  await page.close();
});
