// The kept folder never loses a saved model: tabs of one browser write
// only what they changed and see what the others kept, a failed write is
// said and kept later, a link's keys change nothing kept unless the person
// keeps what they made, and an upload replaces nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { browserForTests, openPage, untilWaiting, sourceDir } from './support.mjs';

const env = browserForTests();

const molecule = (name) => readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules', name));

// Plays keys into the page's program and waits until it waits again, with
// its folder kept.
async function run(page, keys) {
  assert.equal(await page.evaluate((k) => window.orbilane.typeKeys(k), keys), null, keys);
  await untilWaiting(page);
}

// ORBILANE saves its model as NAME.DAT under the chemical name `chemical`.
const save = (page, name, chemical) => run(page, `FW${name}<cr>${chemical}<cr>`);

const files = (page) => page.evaluate(() => window.orbilane.files());
const read = async (page, name) => {
  const bytes = await page.evaluate((n) => {
    const b = window.orbilane.read(n);
    return b ? Array.from(b) : null;
  }, name);
  return bytes && Buffer.from(bytes);
};
const messages = (page) => page.$eval('#messages', (e) => Array.from(e.children, (p) => p.textContent));
const until = (page, fn, arg) => page.waitForFunction(fn, { timeout: 60000, polling: 20 }, arg);

// The page thinks itself hidden, as when another tab is in front: it keeps
// what changed, as on a real switch of tabs.
async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { get: () => 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.evaluate(() => window.orbilane.sync());
}

// Two tabs of one profile, each past the display-mode menu.
async function twoTabsAtTheCommandBar(context) {
  const tabs = [await openPage(context, env.site.url, 'index.html'), await openPage(context, env.site.url, 'index.html')];
  for (const tab of tabs) await run(tab, '<cr>');
  return tabs;
}

// What a fresh tab of the profile finds kept.
async function kept(context) {
  const page = await openPage(context, env.site.url, 'index.html');
  const got = { names: await files(page), read: (name) => read(page, name) };
  got.bytes = {};
  for (const name of got.names) got.bytes[name] = await read(page, name);
  await page.close();
  return got;
}

test('two tabs and ROTASKOP\'s page each write only what they changed and see what the others kept', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const a = await openPage(context, env.site.url, 'index.html');
    await a.evaluate((bytes) => window.orbilane.write('DELTA.DAT', new Uint8Array(bytes)), Array.from(molecule('water.DAT')));
    // S opens with DELTA.DAT and then hears nothing (a tab the browser
    // froze): its copy of the folder grows stale.
    const s = await openPage(context, env.site.url, 'index.html');
    await s.evaluate(() => {
      window.heldTransaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = () => { throw new DOMException('frozen by the test', 'UnknownError'); };
    });
    const b = await openPage(context, env.site.url, 'index.html');
    const r = await openPage(context, env.site.url, 'rotaskop.html');
    await run(a, '<cr>');
    await run(b, '<cr>');
    await save(a, 'ALPHA', 'Alpha');
    await until(b, () => window.orbilane.files().includes('ALPHA.DAT'));
    assert.deepEqual(await read(b, 'ALPHA.DAT'), await read(a, 'ALPHA.DAT'), 'B sees what A saved, as A saved it');
    await a.$eval('[aria-label="Delete DELTA.DAT"]', (button) => button.click());
    await until(b, () => !window.orbilane.files().includes('DELTA.DAT'));
    const alpha = await read(a, 'ALPHA.DAT');
    await a.close();

    await save(b, 'BETA', 'Beta');
    await hide(b);
    // ROTASKOP's own page, opened before any of it, ends and keeps its folder.
    await r.evaluate(() => window.orbilane.typeKeys('q'));
    await until(r, () => window.orbilane.ended() !== null);
    await hide(r);
    // The stale tab wakes and is hidden: it brings in what the others did
    // and undoes none of it.
    assert.deepEqual(await files(s), ['DELTA.DAT', 'ORBI.DOC', 'ORBI.TUT'], 'S is stale');
    await s.evaluate(() => { IDBDatabase.prototype.transaction = window.heldTransaction; });
    await hide(s);
    assert.deepEqual(await files(s), ['ALPHA.DAT', 'BETA.DAT', 'ORBI.DOC', 'ORBI.TUT'], 'S brought in the others\' changes');

    const now = await kept(context);
    assert.deepEqual(now.names, ['ALPHA.DAT', 'BETA.DAT', 'ORBI.DOC', 'ORBI.TUT'],
      'A\'s save is kept, B\'s too, and A\'s delete stands');
    assert.deepEqual(now.bytes['ALPHA.DAT'], alpha);
    for (const page of [b, r, s]) assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('two tabs saving one name: the later save is kept, and the tab whose save lost is told', async () => {
  const cases = [
    { why: 'A\'s save kept first, B\'s later', holdA: false },
    { why: 'A\'s earlier save kept after B\'s later one', holdA: true },
  ];
  for (const { why, holdA } of cases) {
    const context = await env.browser.createBrowserContext();
    try {
      const [a, b] = await twoTabsAtTheCommandBar(context);
      // A held: its next write fails, so its save waits in its folder.
      if (holdA) {
        await a.evaluate(() => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function () {
            IDBObjectStore.prototype.put = put;
            throw new DOMException('held by the test', 'UnknownError');
          };
        });
      }
      await save(a, 'SAME', 'From A');
      await new Promise((ok) => setTimeout(ok, 20));
      await save(b, 'SAME', 'From B');
      await a.evaluate(() => window.orbilane.sync());
      await until(a, () => new TextDecoder('latin1').decode(window.orbilane.read('SAME.DAT')).includes('From B'));
      const said = (await messages(a)).join('\n');
      assert.match(said, /SAME\.DAT.* later save .*kept/, `${why}: A is told`);
      assert.doesNotMatch((await messages(b)).join('\n'), /SAME\.DAT/, `${why}: B's save stands, nothing to tell`);
      const now = await kept(context);
      assert.match(now.bytes['SAME.DAT'].toString('latin1'), /From B/, `${why}: the later save is kept`);
      assert.deepEqual(now.bytes['SAME.DAT'], await read(b, 'SAME.DAT'), why);
      await a.close();
      await b.close();
    } finally {
      await context.close();
    }
  }
});

test('a write the browser refuses is said, the page goes on, and the next save keeps everything', async () => {
  const cases = [
    ['the transaction aborts', () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        IDBObjectStore.prototype.put = put;
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    }, /The folder could not be kept \(AbortError: .*\)\. Its files are still here in this page/],
    ['the quota is used up', () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        IDBObjectStore.prototype.put = put;
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    }, /The folder could not be kept \(QuotaExceededError: The quota has been exceeded\.\)/],
  ];
  for (const [why, fail, said] of cases) {
    const context = await env.browser.createBrowserContext();
    try {
      const page = await openPage(context, env.site.url, 'index.html');
      await run(page, '<cr>');
      await page.evaluate(fail);
      await save(page, 'ONE', 'One');
      assert.match((await messages(page))[0], said, why);
      assert.ok((await files(page)).includes('ONE.DAT'), `${why}: the file is still in the folder`);
      await save(page, 'TWO', 'Two');
      assert.match((await messages(page))[0], /The folder is kept again/, why);
      await page.reload();
      await untilWaiting(page);
      const names = await files(page);
      assert.ok(names.includes('ONE.DAT') && names.includes('TWO.DAT'), `${why}: both kept, ${names}`);
      assert.deepEqual(page.errors, [], why);
    } finally {
      await context.close();
    }
  }
});

test('keys in an address change nothing kept; what they made is kept only when the person keeps it', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const water = molecule('water.DAT');
    const owner = await openPage(context, env.site.url, 'index.html');
    await owner.evaluate((bytes) => window.orbilane.write('WATER.DAT', new Uint8Array(bytes)), Array.from(water));

    const keys = '<cr>FWWATER<cr><cr>FWNEW<cr>New<cr>';
    const link = await openPage(context, env.site.url, 'index.html?keys=' + encodeURIComponent(keys));
    assert.equal((await read(link, 'WATER.DAT')).length > 0, true);
    assert.notDeepEqual(await read(link, 'WATER.DAT'), water, 'the link\'s keys saved over WATER.DAT in its copy');
    assert.match((await messages(link)).join('\n'), /works on a copy of the kept folder/);
    assert.deepEqual(await read(owner, 'WATER.DAT'), water, 'the kept WATER.DAT is as it was');
    assert.ok(!(await files(owner)).includes('NEW.DAT'), 'nothing new is kept');

    const offered = () => link.$$eval('#offer-files li', (lis) => lis.map((li) => li.innerText.replace(/\s+/g, ' ').trim()));
    assert.deepEqual(await offered(), ['NEW.DAT new here Keep', 'WATER.DAT the kept folder has another file of this name Replace the kept one…']);
    await (await link.$('#offer')).screenshot({ path: join(process.env.ORBI_SHOTS || '/tmp', 'offer.png') });

    await link.click('[aria-label="Keep NEW.DAT"]');
    await until(owner, () => window.orbilane.files().includes('NEW.DAT'));
    assert.deepEqual(await read(owner, 'NEW.DAT'), await read(link, 'NEW.DAT'), 'kept as the link made it');

    link.removeAllListeners('dialog');
    link.once('dialog', (d) => d.dismiss());
    await link.click('[aria-label="Replace the kept WATER.DAT with this page\'s"]');
    await new Promise((ok) => setTimeout(ok, 300));
    assert.deepEqual(await read(owner, 'WATER.DAT'), water, 'no: the kept one stays');
    link.once('dialog', (d) => d.accept());
    await link.click('[aria-label="Replace the kept WATER.DAT with this page\'s"]');
    const made = await read(link, 'WATER.DAT');
    await until(owner, (n) => window.orbilane.read('WATER.DAT').length === n, made.length);
    assert.deepEqual(await read(owner, 'WATER.DAT'), made, 'yes: replaced');
    assert.deepEqual(await offered(), ['Nothing made here is waiting to be kept.']);
    assert.deepEqual(link.errors, []);
    await link.close();

    const fresh = await openPage(context, env.site.url, 'index.html?fresh&keys=' + encodeURIComponent('<cr>FWWATER<cr><cr>'));
    assert.equal(await fresh.$eval('#offer', (e) => e.hidden), true, 'a fresh folder offers nothing to keep');
    await fresh.close();
    assert.deepEqual((await kept(context)).bytes['WATER.DAT'], made);
  } finally {
    await context.close();
  }
});

test('an upload replaces nothing: the name is looked at again when the file is written', async () => {
  const methane = molecule('methane.DAT');
  const cases = [
    ['the program saves that name in this tab', (a) => a],
    ['another tab saves that name', (a, b) => b],
  ];
  for (const [why, saver] of cases) {
    const context = await env.browser.createBrowserContext();
    try {
      const [a, b] = await twoTabsAtTheCommandBar(context);
      // An upload whose bytes take a while to read, as a large file's do.
      await a.evaluate((bytes) => {
        window.uploaded = window.orbilane.upload({
          name: 'RACE.DAT', size: bytes.length,
          arrayBuffer: () => new Promise((ok) => { window.readUpload = () => ok(new Uint8Array(bytes).buffer); }),
        });
      }, Array.from(methane));
      const s = saver(a, b);
      await save(s, 'RACE', 'Race');
      const saved = await read(s, 'RACE.DAT');
      await until(a, () => window.orbilane.files().includes('RACE.DAT'));
      await a.evaluate(() => { window.readUpload(); return window.uploaded; });
      assert.match((await messages(a))[0],
        /^RACE\.DAT was not brought in: the folder has a file of that name already.* Nothing was changed\.$/, why);
      assert.deepEqual(await read(a, 'RACE.DAT'), saved, `${why}: the saved file stands`);
      await untilWaiting(a);
      assert.deepEqual((await kept(context)).bytes['RACE.DAT'], saved, `${why}: and is the one kept`);
    } finally {
      await context.close();
    }
  }
});

test('an upload whose name the file list cannot show is refused with the reason, and nothing changes', async () => {
  const page = await openPage(env.browser, env.site.url);
  const methane = Array.from(molecule('methane.DAT'));
  const cases = [
    ['a\nb.DAT', 'U+000A', 'a<U+000A>b.DAT'],
    ['CR\r.DAT', 'U+000D', 'CR<U+000D>.DAT'],
    ['TAB\t.DAT', 'U+0009', 'TAB<U+0009>.DAT'],
    ['DEL\x7f.DAT', 'U+007F', 'DEL<U+007F>.DAT'],
    ['NEL\x85.DAT', 'U+0085', 'NEL<U+0085>.DAT'],
    ['EVIL\u202eTAD.DAT', 'U+202E', 'EVIL<U+202E>TAD.DAT'],
    ['\u2066ISO\u2069.DAT', 'U+2066, U+2069', '<U+2066>ISO<U+2069>.DAT'],
    ['ARABIC\u061c.DAT', 'U+061C', 'ARABIC<U+061C>.DAT'],
    ['MARK\u200e\u200f.DAT', 'U+200E, U+200F', 'MARK<U+200E><U+200F>.DAT'],
  ];
  const before = await files(page);
  for (const [name, codes, shown] of cases) {
    const got = await page.evaluate(async (n, bytes) => {
      const file = new File([new Uint8Array(bytes)], n);
      await window.orbilane.upload(file);
      return { name: file.name, said: document.getElementById('messages').firstElementChild.textContent };
    }, name, methane);
    assert.equal(got.name, name, 'the browser keeps the name as given');
    assert.equal(got.said, `${shown} was not brought in: its name holds ${codes}, which the programs' file list ` +
      'cannot show. Nothing was changed.', JSON.stringify(name));
  }
  assert.deepEqual(await files(page), before, 'the folder is as it was');
  const fine = await page.evaluate(async (bytes) => {
    await window.orbilane.upload(new File([new Uint8Array(bytes)], 'PLAIN.DAT'));
    return document.getElementById('messages').firstElementChild.textContent;
  }, methane);
  assert.equal(fine, 'PLAIN.DAT was brought into the folder.', 'a name without them is brought in');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a folder kept by the earlier page (emscripten\'s IDBFS) is read, and written in its layout', async () => {
  const context = await env.browser.createBrowserContext();
  try {
    const water = Array.from(molecule('water.DAT'));
    // What the program wrote IDBFS kept as an Int8Array: sigma is -27 there.
    const sigma = Array.from(Buffer.from('chemical_name("\xe5")\n', 'latin1'));
    // The folder as IDBFS kept it: a database named after the folder,
    // version 21, store FILE_DATA with a timestamp index, each entry under
    // its path; a subfolder the page has no use for, left alone.
    const seed = await context.newPage();
    await seed.goto(env.site.url + 'page.css');
    await seed.evaluate((bytes, sigmaBytes) => new Promise((ok, fail) => {
      const open = indexedDB.open('/orbilane', 21);
      open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      open.onerror = () => fail(open.error);
      open.onsuccess = () => {
        const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
        const store = tx.objectStore('FILE_DATA');
        const at = new Date(Date.now() - 86400000);
        store.put({ timestamp: at, mode: 33206, contents: new Uint8Array(bytes) }, '/orbilane/OLD.DAT');
        store.put({ timestamp: at, mode: 33188, contents: new Int8Array(new Uint8Array(sigmaBytes).buffer) }, '/orbilane/SIGMA.DAT');
        store.put({ timestamp: at, mode: 16877 }, '/orbilane/SUB');
        store.put({ timestamp: at, mode: 33206, contents: new Uint8Array([1, 2, 3]) }, '/orbilane/SUB/IN.DAT');
        tx.oncomplete = () => { open.result.close(); ok(); };
        tx.onabort = () => fail(tx.error);
      };
    }), water, sigma);
    await seed.close();

    const page = await openPage(context, env.site.url, 'index.html');
    assert.deepEqual(await read(page, 'OLD.DAT'), Buffer.from(water), 'the kept file is there');
    assert.deepEqual(await read(page, 'SIGMA.DAT'), Buffer.from(sigma), 'byte for byte, from an Int8Array too');
    await run(page, '<cr>');
    await save(page, 'NEW', 'New');
    const saved = await read(page, 'NEW.DAT');
    const kept = await page.evaluate(() => new Promise((ok) => {
      const open = indexedDB.open('/orbilane', 21);
      open.onsuccess = () => {
        const store = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA');
        const all = store.getAll();
        const keys = store.getAllKeys();
        // Requests finish in the order they were made.
        keys.onsuccess = () => ok(keys.result.map((key, i) => {
          const v = all.result[i];
          const c = v.contents;
          return { key, stamp: v.timestamp instanceof Date, mode: v.mode,
            contents: ArrayBuffer.isView(c) ? Array.from(new Uint8Array(c.buffer, c.byteOffset, c.byteLength)) : null };
        }));
      };
    }));
    const entry = (key) => kept.find((k) => k.key === key);
    assert.deepEqual(kept.map((k) => k.key).sort(),
      ['/orbilane/NEW.DAT', '/orbilane/OLD.DAT', '/orbilane/ORBI.DOC', '/orbilane/ORBI.TUT', '/orbilane/SIGMA.DAT',
        '/orbilane/SUB', '/orbilane/SUB/IN.DAT']);
    assert.deepEqual(entry('/orbilane/NEW.DAT').contents, Array.from(saved), 'the saved bytes');
    assert.equal(entry('/orbilane/NEW.DAT').stamp, true, 'a Date, as IDBFS keeps it');
    assert.equal(entry('/orbilane/NEW.DAT').mode & 0o170000, 0o100000, 'a file\'s mode');
    assert.deepEqual(entry('/orbilane/OLD.DAT').contents, water, 'what was not changed is as it was');
    assert.deepEqual(entry('/orbilane/SUB/IN.DAT').contents, [1, 2, 3]);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
