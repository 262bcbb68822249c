// The page once visited opens and works with its server gone, installs as
// an app, and takes a new build whole at the next visit without touching
// the kept folder; the one-file page works from disk with no server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  launch, serveSite, siteDir, sourceDir, untilWaiting, openPage, nativeFile, pressTutorialKeys, tutorialScript,
  tutorialKeyLines,
} from './support.mjs';

const singleFile = process.env.ORBI_SINGLE_FILE || join(sourceDir, 'build-web/orbilane.html');
const methane = Buffer.from(readFileSync(join(sourceDir, 'tests/scenarios/golden/molecules/methane.DAT')));
const screen = (page) => page.evaluate(() => window.orbilane.screenText());
const kept = (page, name) => page.evaluate((n) => {
  const got = window.orbilane.read(n);
  return got ? Array.from(got) : null;
}, name).then((b) => b && Buffer.from(b));

// The page as it opens once the site's worker keeps it.
async function openKept(browser, url, path = 'index.html') {
  const page = await openPage(browser, url, path);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  return page;
}

// A page that only the site's worker can serve.
async function openOffline(browser, url, path = 'index.html') {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.setOfflineMode(true);
  await page.setCacheEnabled(false);
  await page.goto(url + path);
  await untilWaiting(page);
  return page;
}

function pngSize(file) {
  const bytes = readFileSync(file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('a page once visited installs as an app, and with its server gone opens, reads a kept file and spins it', async () => {
  const site = await serveSite();
  const browser = await launch();
  try {
    let page = await openKept(browser, site.url);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium can install the page as an app');
    const manifest = JSON.parse(readFileSync(join(siteDir, 'manifest.webmanifest'), 'utf8'));
    for (const icon of manifest.icons) {
      const side = Number(icon.sizes.split('x')[0]);
      assert.deepEqual(pngSize(join(siteDir, icon.src)), [side, side], icon.src);
    }
    await page.evaluate((bytes) => window.orbilane.write('METHANE.DAT', new Uint8Array(bytes)), Array.from(methane));
    await page.close();
    await site.close();

    page = await openOffline(browser, site.url);
    assert.deepEqual(await kept(page, 'METHANE.DAT'), methane, 'the kept file is there');
    await page.click('[aria-label="Spin METHANE.DAT in ROTASKOP"]');
    const frame = await (await page.$('#spin-frame')).contentFrame();
    // It spins the file at once; Space goes back to its list.
    await frame.waitForFunction(() => window.orbilane && window.orbilane.frames().frames > 5, { timeout: 30000 });
    await frame.evaluate(() => document.getElementById('screen').focus());
    await page.keyboard.press('Space');
    await frame.waitForFunction(() => window.orbilane.screenText().includes('METHANE'), { timeout: 30000 });

    // ROTASKOP's own page, never opened while the server was there.
    await page.goto(site.url + 'rotaskop.html');
    await untilWaiting(page);
    assert.match(await screen(page), /METHANE/, 'ROTASKOP lists the kept file');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('a new build replaces the old one whole at the next visit, and the kept folder stays', async () => {
  const work = mkdtempSync(join(tmpdir(), 'orbi-builds-'));
  const browser = await launch();
  try {
    const first = join(work, 'first');
    cpSync(siteDir, first, { recursive: true });
    let site = await serveSite(first);
    const port = site.port;
    let page = await openKept(browser, site.url);
    await page.evaluate((bytes) => window.orbilane.write('METHANE.DAT', new Uint8Array(bytes)), Array.from(methane));
    await page.close();
    await site.close();

    // The second build: another version, another style sheet and script.
    const second = join(work, 'second');
    cpSync(first, second, { recursive: true });
    const old = /<meta name="orbi-build" content="([0-9a-f]+)">/.exec(readFileSync(join(first, 'index.html'), 'utf8'))[1];
    const version = old === 'b2b2b2b2b2b2b2b2' ? 'c3c3c3c3c3c3c3c3' : 'b2b2b2b2b2b2b2b2';
    for (const f of ['index.html', 'rotaskop.html', 'service_worker.js']) {
      const text = readFileSync(join(second, f), 'utf8');
      assert.ok(text.includes(old), f + ' names its build');
      writeFileSync(join(second, f), text.replaceAll(old, version));
    }
    writeFileSync(join(second, 'page.css'), readFileSync(join(second, 'page.css'), 'utf8') + '\nbody { --build: 2; }\n');
    writeFileSync(join(second, 'narrow_screen.js'),
      readFileSync(join(second, 'narrow_screen.js'), 'utf8') + '\nwindow.testBuild = 2;\n');
    site = await serveSite(second, port);

    const build = (p) => p.evaluate(() => ({
      page: document.querySelector('meta[name="orbi-build"]').content,
      style: getComputedStyle(document.body).getPropertyValue('--build').trim(),
      script: window.testBuild ?? null,
    }));
    const secondBuild = { page: version, style: '2', script: 2 };
    page = await openPage(browser, site.url, 'index.html');
    assert.deepEqual(await build(page), secondBuild, 'the next visit has the second build, all of it');
    assert.deepEqual(await kept(page, 'METHANE.DAT'), methane);
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => r && r.waiting !== null),
      { timeout: 30000 });
    await page.close();
    await site.close();

    page = await openOffline(browser, site.url);
    assert.deepEqual(await build(page), secondBuild, 'offline, the second build is kept');
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['orbilane-site-' + version], 'the first build\'s files are gone');
    assert.deepEqual(await kept(page, 'METHANE.DAT'), methane, 'the kept folder is untouched');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
  }
});

test('the one-file page opens from disk with no server, builds the tutorial\'s methane and keeps it across a reload', async () => {
  const stick = mkdtempSync(join(tmpdir(), 'orbi-stick-'));
  const browser = await launch();
  try {
    cpSync(singleFile, join(stick, 'orbilane.html'));
    const lines = await tutorialKeyLines();
    const steps = lines.slice(0, lines.findIndex((l) => l.includes('"METHANE"')) + 1);
    const url = pathToFileURL(join(stick, 'orbilane.html')).href;
    const page = await browser.newPage();
    const elsewhere = [];
    page.on('request', (r) => {
      if (!/^(file|data|blob):/.test(r.url())) elsewhere.push(r.url());
    });
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(url);
    await untilWaiting(page);
    await page.focus('#screen');
    for (const line of steps) {
      await pressTutorialKeys(page, line);
      await untilWaiting(page);
    }
    const native = nativeFile(steps.map(tutorialScript).join(''), 'METHANE.DAT');
    assert.deepEqual(await kept(page, 'METHANE.DAT'), native, 'the native program\'s methane');
    assert.equal(await page.$('[aria-label="Spin METHANE.DAT in ROTASKOP"]'), null, 'no ROTASKOP page to spin it in');

    await page.reload();
    await untilWaiting(page);
    assert.deepEqual(await kept(page, 'METHANE.DAT'), native, 'kept in the browser across a reload');
    assert.deepEqual(elsewhere, [], 'nothing is asked of a server');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    rmSync(stick, { recursive: true, force: true });
  }
});
