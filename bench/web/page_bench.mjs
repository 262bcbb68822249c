// The browser build measured against the native program in one run, each
// figure five times with its spread:
//   - a long key script (10^4 keys of the key monkey's kinds, one seed)
//     typed through the page's keys= parameter, against the native
//     headless program on the same script; both end at the same screen;
//   - a ROTASKOP frame of 10,000 atoms in the page, as the share of a
//     1/70 s tick the program works on it between two display frames;
//   - what a first visit downloads (every file of the site, gzip);
//   - a repeat visit with the network off against one online, warm.
// Run after ./test.sh (or scripts/build-web.sh and a native build):
//   node bench/web/page_bench.mjs
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serveSite, launch, untilWaiting, siteDir, nativeBuildDir } from '../../tests/web/support.mjs';

const runs = 5;
const tickMs = 1000 / 70;

// The key monkey's keys and how often each is typed, less the Files
// menu's key: Animate and System are programs of their own natively, but
// on the page's own screen in the browser, where they take the keys that
// follow; the two runs would part ways there. The command bar's arrows
// can still reach the menu, so the seed is the first whose script starts
// no program natively (see firstSeedWithoutChild).
const tokens = [
  ['A', 6], ['B', 8], ['C', 2], ['H', 6], ['I', 3], ['M', 5], ['P', 1], ['S', 3], ['V', 4], ['W', 2],
  ['R', 2], ['Y', 2], ['X', 1], ['D', 1], ['G', 1], ['N', 1], ['<cr>', 30], ['<esc>', 8], ['<space>', 8],
  ['<up>', 10], ['<down>', 14], ['<left>', 6], ['<right>', 10], ['1', 2], ['4', 1], ['9', 1], ['-', 1],
  ['ab', 1], ['<move:40,0>', 1], ['<move:0,-40>', 1], ['<click:left>', 2], ['<click:right>', 1],
  ['<click:middle>', 1],
];

function monkeyScript(seed, keys) {
  let state = seed >>> 0;
  const next = () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state;
  };
  const total = tokens.reduce((s, [, w]) => s + w, 0);
  let script = '<cr>';
  for (let i = 0; i < keys; ++i) {
    let pick = next() % total;
    for (const [token, weight] of tokens) {
      if (pick < weight) {
        script += token;
        break;
      }
      pick -= weight;
    }
  }
  return script;
}

// 10,000 atoms spread over the screen's reach, as the native viewer
// benchmark draws them.
function cloudModel(n) {
  let seed = 1993;
  const next = (m) => {
    seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
    return (seed >>> 8) % m;
  };
  let text = 'chemical_name("cloud")\n';
  for (let i = 1; i <= n; ++i) {
    const x = next(28000) - 14000, y = next(22000) - 11000, z = next(28000) - 14000;
    const r = (540 + next(1620)) / 1800;
    const colour = (1 + next(15)) * 256;
    text += `atomlocation(${i},l(${x},${y},${z},${r.toFixed(4)},0,0,0,${colour}),1)\n`;
  }
  return text + `atom_count(${n + 1})\n`;
}

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], min: sorted[0], max: sorted[sorted.length - 1] };
}

function show(name, s, unit = '') {
  console.log(`${name}: median ${s.median.toFixed(3)}${unit}, spread ${s.min.toFixed(3)}-${s.max.toFixed(3)}${unit}` +
    ` (${((s.max - s.min) / s.median * 100).toFixed(1)} % of the median)`);
}

// A child program started natively (ROTASKOP or the shell) runs the
// child key script, which leaves a mark.
function nativeScript(script) {
  const dir = mkdtempSync(join(tmpdir(), 'orbi-bench-'));
  try {
    writeFileSync(join(dir, 'child.keys'), '<dump:CHILD>');
    const start = process.hrtime.bigint();
    const r = spawnSync(join(nativeBuildDir, 'orbilane'),
      ['--headless', '--keys-text', script, '--text-dump', 'end.txt', '--child-keys', 'child.keys'],
      { cwd: dir, env: { ...process.env, SHELL: '/bin/true' } });
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    if (r.status !== 0) throw new Error('native run failed: ' + r.stderr);
    return { ms, screen: readFileSync(join(dir, 'end.txt'), 'utf8'), child: existsSync(join(dir, 'CHILD.txt')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function firstSeedWithoutChild(keys) {
  for (let seed = 1; seed <= 200; ++seed) {
    if (!nativeScript(monkeyScript(seed, keys)).child) return seed;
  }
  throw new Error('every seed starts a program');
}

async function pageScript(browser, base, script) {
  const page = await browser.newPage();
  await page.goto(base + 'index.html?fresh&keys=' + encodeURIComponent(script));
  await untilWaiting(page, 600000);
  const t = await page.evaluate(() => window.orbilane.timing());
  const screen = await page.evaluate(() => window.orbilane.screenText());
  await page.close();
  return { ms: t.firstWaitMs - t.startedMs, screen };
}

async function rotaskopFrames(browser, base) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(base + 'index.html');
    await untilWaiting(page);
    await page.evaluate((text) => window.orbilane.write('CLOUD.DAT', new TextEncoder().encode(text)), cloudModel(10000));
    await page.goto(base + 'rotaskop.html');
    await untilWaiting(page);
    await page.focus('#screen');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.orbilane.frames().frames > 10, { timeout: 60000 });
    const results = [];
    for (let i = 0; i < runs; ++i) {
      const before = await page.evaluate(() => window.orbilane.frames());
      const display = await page.evaluate(() => new Promise((done) => {
        let n = 0;
        const start = performance.now();
        const step = () => {
          ++n;
          if (performance.now() - start < 2000) requestAnimationFrame(step);
          else done(n);
        };
        requestAnimationFrame(step);
      }));
      const after = await page.evaluate(() => window.orbilane.frames());
      const frames = after.frames - before.frames;
      results.push({ work: (after.workMs - before.workMs) / frames / tickMs, shown: frames / display });
    }
    return results;
  } finally {
    await context.close();
  }
}

// Repeat visits once the site's worker keeps the site: from navigation to
// the display-mode menu waiting for a key, online (the browser's caches
// warm) and with the server gone, in turns. Offline is the server stopped
// rather than the page's offline mode, which also turns off the cache of
// compiled code a returning visitor has.
async function repeatVisits(browser) {
  const context = await browser.createBrowserContext();
  let site = await serveSite();
  const port = site.port;
  try {
    const page = await context.newPage();
    const visit = async () => {
      await page.goto(site.url + 'index.html?fresh');
      await untilWaiting(page);
      return page.evaluate(() => window.orbilane.timing().firstWaitMs);
    };
    await visit();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
    await visit();
    const online = [];
    const offline = [];
    for (let i = 0; i < runs; ++i) {
      online.push(await visit());
      await site.close();
      offline.push(await visit());
      site = await serveSite(siteDir, port);
    }
    return { online, offline };
  } finally {
    await site.close();
    await context.close();
  }
}

const site = await serveSite();
const browser = await launch({ protocolTimeout: 900000 });
try {
  const seed = firstSeedWithoutChild(10000);
  console.log(`key script: seed ${seed}, 10,000 keys`);
  const script = monkeyScript(seed, 10000);
  const native = [];
  const inPage = [];
  for (let i = 0; i < runs; ++i) {
    const n = nativeScript(script);
    const p = await pageScript(browser, site.url, script);
    if (n.screen !== p.screen) throw new Error('the page and the native program ended at different screens');
    native.push(n.ms);
    inPage.push(p.ms);
  }
  show('key script, native headless (ms)', stats(native));
  show('key script, in the page (ms)', stats(inPage));
  show('key script, page / native', stats(inPage.map((p, i) => p / native[i])), 'x');

  const frames = await rotaskopFrames(browser, site.url);
  show('ROTASKOP 10,000 atoms, work per frame / 1/70 s tick', stats(frames.map((f) => f.work)));
  show('ROTASKOP 10,000 atoms, frames shown / display frames', stats(frames.map((f) => f.shown)));

  // A first visit loads every file of the site once: the page what it
  // shows, the site's worker the rest, for the visits without network.
  const download = readdirSync(siteDir)
    .map((f) => gzipSync(readFileSync(join(siteDir, f)), { level: 9 }).length)
    .reduce((a, b) => a + b, 0);
  console.log(`first visit downloads ${(download / 1048576).toFixed(3)} MB (gzip), target at most 0.5 MB`);

  const visits = await repeatVisits(browser);
  show('repeat visit to the first question, online, warm (ms)', stats(visits.online));
  show('repeat visit to the first question, offline (ms)', stats(visits.offline));
  show('repeat visit, offline / online warm', stats(visits.offline.map((o, i) => o / visits.online[i])), 'x');
} finally {
  await browser.close();
  await site.close();
}
