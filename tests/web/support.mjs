// What the browser tests share: the site served from a free local port,
// headless Chromium driven through puppeteer-core, and the page's own
// automation (window.orbilane).
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const sourceDir = resolve(here, '../..');
export const siteDir = process.env.ORBI_SITE_DIR || join(sourceDir, 'build-web/site');
export const nativeBuildDir = process.env.ORBI_NATIVE_BUILD_DIR || join(sourceDir, 'build');

// The file `name` as the native ORBILANE leaves it after the key script
// `keys`, run headless in a fresh folder holding `inputs` (name -> bytes).
export function nativeFile(keys, name, inputs = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'orbi-native-'));
  try {
    for (const [input, bytes] of Object.entries(inputs)) writeFileSync(join(dir, input), bytes);
    execFileSync(join(nativeBuildDir, 'orbilane'), ['--headless', '--keys-text', keys], { cwd: dir });
    return readFileSync(join(dir, name));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// One site and one browser for a file of tests: started before its first
// test and closed after its last; read `site` and `browser` inside a test.
export function browserForTests() {
  const shared = { site: null, browser: null };
  before(async () => {
    shared.site = await serveSite();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.close();
  });
  return shared;
}

// A plain static server of the site, on 127.0.0.1 and a port the system
// picks, or `port` (a site's second build at the first one's address).
// Long keys= scripts make long addresses: headers up to 4 MB. Closing it
// drops the browser's open connections too: the server is gone.
export async function serveSite(dir = siteDir, port = 0) {
  const server = createServer({ maxHeaderSize: 4 << 20 }, async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(port, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    close: () => new Promise((ok) => {
      server.close(ok);
      server.closeAllConnections();
    }),
  };
}

export async function launch(options = {}) {
  return puppeteer.launch({
    executablePath: process.env.ORBI_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'],
    ...options,
  });
}

// Resolves when the page's program waits for a key with nothing queued
// and its folder is kept.
export async function untilWaiting(page, timeout = 30000) {
  await page.waitForFunction(() => window.orbilane && window.orbilane.waiting(), { timeout, polling: 20 });
}

// Opens the page (`path` with its query) in `viewport` and waits for the
// program's first question; page errors fail the test.
export async function openPage(browser, base, path = 'index.html?fresh',
  { wait = true, viewport = { width: 1280, height: 800 } } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('dialog', (d) => d.accept());
  await page.setViewport(viewport);
  await page.goto(base + path);
  if (wait) await untilWaiting(page);
  return page;
}

// The keys of a tutorial line ("A Down Right*13 Enter \"METHANE\"") pressed
// as real key events, one at a time.
const named = { Enter: 'Enter', Esc: 'Escape', Space: 'Space', Up: 'ArrowUp', Down: 'ArrowDown',
  Left: 'ArrowLeft', Right: 'ArrowRight' };

export function tutorialTokens(line) {
  return line.match(/"[^"]*"|\S+/g) || [];
}

export async function pressTutorialKeys(page, line) {
  for (const token of tutorialTokens(line)) {
    if (token.startsWith('"')) {
      await page.keyboard.type(token.slice(1, -1));
      continue;
    }
    const [name, count] = token.split('*');
    for (let i = 0; i < Number(count || 1); ++i) {
      if (named[name]) await page.keyboard.press(named[name]);
      else await page.keyboard.type(name);
    }
  }
}

// The same keys as a key script for the native program.
export function tutorialScript(line) {
  const scriptNames = { Enter: 'cr', Esc: 'esc', Space: 'space', Up: 'up', Down: 'down', Left: 'left', Right: 'right' };
  return tutorialTokens(line).map((token) => {
    if (token.startsWith('"')) return token.slice(1, -1).replaceAll('<', '<lt>');
    const [name, count] = token.split('*');
    if (scriptNames[name]) return `<${scriptNames[name]}${count ? '*' + count : ''}>`;
    return name;
  }).join('');
}

// The "Keys:" lines of ORBI.TUT, in order.
export async function tutorialKeyLines() {
  const text = await readFile(join(sourceDir, 'data/ORBI.TUT'), 'latin1');
  return text.split('\n').map((l) => l.trim()).filter((l) => l.startsWith('Keys:')).map((l) => l.slice(5).trim());
}
