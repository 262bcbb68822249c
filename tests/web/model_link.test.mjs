// A model in a link: the tutorial's molecules travel in the address's
// fragment to another browser profile byte for byte; a clash of names
// picks a free name; a broken, cut or oversized link changes nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import { browserForTests, openPage, untilWaiting, tutorialKeyLines, tutorialScript, nativeFile } from './support.mjs';

const env = browserForTests();

// The tutorial's four molecules as the native program writes them.
async function tutorialMolecules() {
  const lines = await tutorialKeyLines();
  const last = lines.findIndex((l) => l.includes('"SALT"'));
  assert.ok(last > 0, 'the tutorial saves SALT');
  const script = lines.slice(0, last + 1).map(tutorialScript).join('');
  const out = {};
  for (const name of ['METHANE.DAT', 'WATER.DAT', 'ETHYLENE.DAT', 'SALT.DAT']) out[name] = nativeFile(script, name);
  return out;
}

const read = async (page, name) => Buffer.from(await page.evaluate((n) => Array.from(window.orbilane.read(n) || []), name));
const files = (page) => page.evaluate(() => window.orbilane.files().slice().sort());
const messages = (page) => page.$eval('#messages', (e) => e.textContent);

// The links the page makes to `molecules` (name -> bytes).
async function linksTo(molecules) {
  const page = await openPage(env.browser, env.site.url);
  try {
    const links = {};
    for (const [name, bytes] of Object.entries(molecules)) {
      await page.evaluate((n, b) => window.orbilane.write(n, new Uint8Array(b)), name, Array.from(bytes));
      const got = await page.evaluate((n) => window.orbilane.modelLink(n), name);
      assert.equal(got.error, undefined, name);
      links[name] = got.url;
    }
    return links;
  } finally {
    await page.close();
  }
}

// Opens `link` in `context` and waits until the link was handled (the
// fragment cleared and a message said).
async function open(context, link, message) {
  const page = await openPage(context, env.site.url, link.slice(link.indexOf('index.html')));
  await page.waitForFunction((m) => location.hash === '' && document.getElementById('messages').textContent.includes(m),
    { timeout: 30000, polling: 50 }, message);
  await untilWaiting(page);
  return page;
}

let made = null;
async function molecules() {
  made = made || await tutorialMolecules();
  return made;
}

test('a link to each tutorial molecule adds it, byte for byte, in a fresh profile; a reload adds nothing again', async () => {
  const molecule = await molecules();
  const links = await linksTo(molecule);
  const context = await env.browser.createBrowserContext();
  try {
    for (const [name, bytes] of Object.entries(molecule)) {
      assert.ok(links[name].length < 32 * 1024, `${name}'s link fits`);
      assert.match(links[name], /#model=[A-Z]+\.DAT:[A-Za-z0-9_-]+$/);
      const page = await open(context, links[name], 'was added to the folder as ' + name);
      assert.deepEqual(await read(page, name), bytes, name);
      assert.match(await messages(page), /The link's model \([^)]*, \d+ atoms\)/, 'it says the name and atoms');
      if (name === 'METHANE.DAT') {
        assert.match(await messages(page), /\(Methane, 5 atoms\)/);
        const before = await files(page);
        await page.reload();
        await untilWaiting(page);
        assert.deepEqual(await files(page), before, 'a reload does not add the model again');
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  } finally {
    await context.close();
  }
});

test('a link whose name the folder has already adds the model under a free DOS name', async () => {
  const molecule = await molecules();
  const links = await linksTo({ 'METHANE.DAT': molecule['METHANE.DAT'], 'ETHYLENE.DAT': molecule['ETHYLENE.DAT'] });
  const context = await env.browser.createBrowserContext();
  try {
    const cases = [
      ['METHANE.DAT', 'METHANE.DAT'], ['METHANE.DAT', 'METHANE1.DAT'], ['METHANE.DAT', 'METHANE2.DAT'],
      ['ETHYLENE.DAT', 'ETHYLENE.DAT'], ['ETHYLENE.DAT', 'ETHYLEN1.DAT'],
    ];
    for (const [name, expected] of cases) {
      const page = await open(context, links[name], 'as ' + expected);
      if (expected !== name) assert.match(await messages(page), new RegExp(`as ${expected}: the folder has a ${name} already`));
      assert.deepEqual(await read(page, expected), molecule[name], expected);
      assert.deepEqual(await read(page, name), molecule[name], `${name} is not replaced`);
      await page.close();
    }
  } finally {
    await context.close();
  }
});

test('a broken, cut or oversized link is refused with its reason and changes nothing', async () => {
  const molecule = await molecules();
  const links = await linksTo({ 'WATER.DAT': molecule['WATER.DAT'] });
  const water = links['WATER.DAT'];
  const base = env.site.url + 'index.html';
  const packed = (name, bytes) => `${base}#model=${name}:${deflateRawSync(bytes).toString('base64url')}`;
  const cases = [
    [water.slice(0, water.length - 40), /its model is damaged \(it does not unpack\)/, 'cut short'],
    [water.replace('.DAT:', '.DAT:%%%'), /characters a model link does not have/, 'garbled'],
    [`${base}#model=WATER.DAT`, /it has no file name and model/, 'no model'],
    [water.replace('WATER.DAT', '..%2FWATER.DAT'), /not a DOS name/, 'a name that is a path'],
    [water.replace('WATER.DAT', 'WATER.EXE'), /not a DOS name/, 'not a chemical file\'s name'],
    [`${base}#model=BIG.DAT:${'A'.repeat(33 * 1024)}`, /longer than a model link may be \(32 KB\)/, 'too long'],
    [packed('BIG.DAT', Buffer.alloc(600 * 1024, 0x20)), /unpacks to more than 512 KB/, 'unpacks too far'],
    [packed('NOTE.DAT', Buffer.from('Dear class,\nsee you on Monday.\n')), /not a chemical file the programs read/, 'not a model'],
    [packed('BAD.DAT', Buffer.from('chemical(1,2\n')), /not a chemical file the programs read: .*line 1/, 'a model that does not parse'],
  ];
  const context = await env.browser.createBrowserContext();
  try {
    const page = await openPage(context, env.site.url);
    const before = await files(page);
    await page.close();
    for (const [link, reason, why] of cases) {
      const p = await open(context, link, 'was not added');
      assert.match(await messages(p), reason, why);
      assert.match(await messages(p), /Nothing was changed\./, why);
      assert.deepEqual(await files(p), before, why);
      await p.close();
    }
  } finally {
    await context.close();
  }
});
