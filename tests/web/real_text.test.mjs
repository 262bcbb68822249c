// The real-number text of a saved file is the same in the page as in the
// native programs. Both builds of real_text_probe get the same few hundred
// thousand reals to write and texts to read, and must answer alike, byte for
// byte; the native answers are also held against an independent model of the
// file's notation here, so two equally wrong builds cannot pass.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const sourceDir = resolve(here, '../..');
const nativeBuildDir = process.env.ORBI_NATIVE_BUILD_DIR || join(sourceDir, 'build');
const nativeProbe = join(nativeBuildDir, 'real_text_probe');
const webProbe = join(sourceDir, 'build-web/module/real_text_probe.js');

// ---- doubles as bit patterns ----

const view = new DataView(new ArrayBuffer(8));
function bitsOf(x) {
  view.setFloat64(0, x);
  return view.getBigUint64(0);
}
function fromBits(b) {
  view.setBigUint64(0, BigInt.asUintN(64, b));
  return view.getFloat64(0);
}
const hex = (b) => b.toString(16).padStart(16, '0');
const sign = 1n << 63n;
// The next double towards +infinity / -infinity (finite, non-zero x).
function nextUp(x) {
  const b = bitsOf(x);
  return fromBits(b & sign ? b - 1n : b + 1n);
}
function nextDown(x) {
  return -nextUp(-x);
}

// xoshiro128**: seeded, so a failure can be run again as it was.
function generator(seed) {
  let s = [seed, seed ^ 0x9e3779b9, seed ^ 0x7f4a7c15, seed ^ 0x6a09e667].map((v) => v >>> 0);
  const rotl = (x, k) => (x << k) | (x >>> (32 - k));
  const next = () => {
    const r = Math.imul(rotl(Math.imul(s[1], 5), 7), 9) >>> 0;
    const t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return r;
  };
  for (let i = 0; i < 16; ++i) next();
  const word = () => BigInt(next());
  return {
    bits: () => (word() << 32n) | word(),
    int: (lo, hi) => lo + Math.floor((next() / 2 ** 32) * (hi - lo + 1)),  // lo..hi
    digits: (n) => {
      let d = String(1 + (next() % 9));
      while (d.length < n) d += String(next() % 10);
      return d;
    },
  };
}

// ---- the reals to write ----

function valuesToWrite() {
  const rnd = generator(1147);
  const out = [];
  const withNeighbours = (x) => {
    out.push(x);
    if (Number.isFinite(x) && x !== 0) out.push(nextUp(x), nextDown(x));
  };
  // Any bit pattern: every exponent, subnormals, NaNs with any payload.
  for (let i = 0; i < 120000; ++i) out.push(fromBits(rnd.bits()));
  for (let i = 0; i < 10000; ++i) out.push(fromBits(rnd.bits() & 0x800fffffffffffffn));  // subnormal
  // 12 significant digits ending in 5, half-way at the 11th digit when
  // exact, at every decimal exponent (more often where the writer's quick
  // way works), and the doubles on either side.
  for (let i = 0; i < 40000; ++i) {
    const e = i % 2 ? rnd.int(-335, 297) : rnd.int(-25, 40);
    const x = Number(`${rnd.digits(11)}5e${e}`);
    withNeighbours(rnd.int(0, 1) ? -x : x);
  }
  // Exactly half-way: n 10^k with n of 12 digits ending in 5. A double
  // when n = m 5^-k (k < 0, m odd; the double is m 2^k) or n 5^k < 2^53
  // (k >= 0), so k lies in -17..6.
  for (let i = 0; i < 20000; ++i) {
    const k = rnd.int(-17, 6);
    let n;
    if (k < 0) {
      const five = 5n ** BigInt(-k);
      const lo = (10n ** 11n + five - 1n) / five;
      const span = Number((10n ** 12n - 1n) / five - lo);
      n = (lo + BigInt(Math.floor(rnd.int(0, 2 ** 30) / 2 ** 30 * span))) | 1n;
      n *= five;
      if (n >= 10n ** 12n) continue;
    } else {
      n = BigInt(`${rnd.digits(11)}5`);
      if (n * 5n ** BigInt(k) >= 2n ** 53n) continue;
    }
    const x = Number(`${n}e${k}`);
    assert.ok(isExactly(x, n, k), `${n}e${k} is a double`);
    withNeighbours(rnd.int(0, 1) ? -x : x);
  }
  // Carries: 99999999999|5 rounds up into the next power of ten.
  for (let e = -335; e <= 297; ++e) {
    withNeighbours(Number(`999999999995e${e}`));
    withNeighbours(Number(`999999999994999e${e - 3}`));
  }
  // Powers of ten and of two, the smallest subnormal to the largest.
  for (let e = -323; e <= 308; ++e) withNeighbours(Number(`1e${e}`));
  for (let e = -1074; e <= 1023; ++e) withNeighbours(2 ** e);
  // Coordinates in the file: Angstrom to three decimals, times 1300.
  for (let i = 0; i < 20000; ++i) {
    const a = rnd.int(-99999, 99999) / 1000;
    withNeighbours(a * 1300);
  }
  withNeighbours(1.147 * 1300);
  // Near the largest double: 11 digits that would round past it.
  for (let i = 0, x = Number.MAX_VALUE; i < 2000; ++i, x = nextDown(x)) out.push(x);
  for (let i = 0; i < 2000; ++i) out.push(Number(`1.79769313485${rnd.digits(5)}e308`));
  withNeighbours(1.79769313485e308);
  withNeighbours(2.2250738585072014e-308);  // the smallest normal
  withNeighbours(2.225073858507201e-308);  // the largest subnormal
  withNeighbours(5e-324);
  out.push(0, -0, Infinity, -Infinity, NaN);
  for (const b of [0x7ff0000000000001n, 0x7ff8000000000000n, 0xfff8000000000000n, 0x7fffffffffffffffn,
    0xffffffffffffffffn, 0x7ff4000000000000n]) {
    out.push(fromBits(b));
  }
  return out;
}

// ---- texts to read, besides every text written ----

function textsToRead() {
  const rnd = generator(1300);
  const texts = [
    '1e400', '-1e400', '1e-400', '-1e-400', '4.9e-324', '2.4703282292062328e-324', '2.4703282292062327e-324',
    '-2.4703282292062328e-324', '1.7976931348623158e308', '1.7976931348623159e308', '-1.7976931348623159e308',
    '1.7976931348623157e308', '2.2250738585072011e-308', '2.2250738585072012e-308',
    `1.${'9'.repeat(800)}`, `${'7'.repeat(800)}e-700`, `0.${'0'.repeat(300)}1`, `0.${'0'.repeat(400)}1`,
    `0.${'0'.repeat(5000)}1e5000`, `${'0'.repeat(1000)}1`, `1${'0'.repeat(308)}`, `1${'0'.repeat(309)}`,
    `1${'0'.repeat(308)}e-616`, '.5', '5.', '-.5', '-5.', '1e', '1e+', '1E-', '0x10', '0X1p3', 'inf', '-inf',
    'infinity', 'nan', 'NaN', '-nan', '', '-', '.', '-.', 'e5', '.e5', '+1', ' 1', '1 ', '1,5', '1.5.5',
    '1e5.5', '--1', '0e999999999999999999', '1e999999999999999999', '1e-999999999999999999',
    '0.0e-999999999999999999', '-0', '-0.0e0', '007', '1e0001', '1E+00', 'The \\ "real" one\tis long enough',
  ];
  // Exactly half-way between two doubles, with digits beyond the half.
  // 9007199254740993 = 2^53 + 1 lies half-way between 2^53 and 2^53 + 2.
  texts.push('9007199254740993', '9007199254740993.000000000000000000000000001', '9007199254740995',
    `9007199254740993.${'0'.repeat(800)}1`, `9007199254740992.${'9'.repeat(800)}`);
  // The exact half-way point between two doubles (a tie, to even), a hair
  // above it and, cut short, a hair below.
  const halfWay = (x) => {
    const b = bitsOf(x);
    const biased = b >> 52n;
    const m = biased ? (b & 0xfffffffffffffn) | (1n << 52n) : b;
    const p = Number(biased ? biased - 1075n : -1074n) - 1;  // x = m 2^(p+1)
    const odd = 2n * m + 1n;
    return p >= 0 ? { digits: (odd << BigInt(p)).toString(), exponent: 0 }
      : { digits: (odd * 5n ** BigInt(-p)).toString(), exponent: p };
  };
  const nearHalfWay = (x) => {
    const { digits, exponent } = halfWay(x);
    const cut = Math.min(digits.length - 1, rnd.int(17, 40));
    texts.push(`${digits}e${exponent}`, `${digits}1e${exponent - 1}`,
      `${digits.slice(0, cut)}e${exponent + digits.length - cut}`);
  };
  for (let i = 0; i < 5000; ++i) {
    let b;
    do b = rnd.bits() & 0x7fffffffffffffffn; while (b >> 52n === 0x7ffn);
    nearHalfWay(fromBits(b));
  }
  for (const x of [0, 5e-324, 2.225073858507201e-308, 2.2250738585072014e-308, 1, 2 ** 53, Number.MAX_VALUE]) {
    nearHalfWay(x);
  }
  // Decimal texts of every length and size.
  for (let i = 0; i < 20000; ++i) {
    const d = rnd.digits(rnd.int(1, 30));
    const point = rnd.int(0, d.length);
    const e = rnd.int(0, 3) ? `e${rnd.int(-360, 330)}` : '';
    texts.push(`${rnd.int(0, 1) ? '-' : ''}${d.slice(0, point)}.${d.slice(point)}${e}`);
  }
  // Odd strings of the characters a real is made of.
  const alphabet = '0123456789.eE+-x ';
  for (let i = 0; i < 20000; ++i) {
    let t = '';
    for (let n = rnd.int(1, 8); n > 0; --n) t += alphabet[rnd.int(0, alphabet.length - 1)];
    texts.push(t.trimEnd());
  }
  return texts;
}

// ---- the file's notation, modelled independently ----

// Whether the double `a` is exactly n 10^k.
function isExactly(a, n, k) {
  const b = bitsOf(a);
  const biased = b >> 52n;
  const m = biased ? (b & 0xfffffffffffffn) | (1n << 52n) : b;
  const q = biased ? biased - 1075n : -1074n;  // a = m 2^q
  const [an, ad] = q >= 0n ? [m << q, 1n] : [m, 1n << -q];
  const [dn, dd] = k >= 0 ? [n * 10n ** BigInt(k), 1n] : [n, 10n ** BigInt(-k)];
  return an * dd === dn * ad;
}

// 11 significant digits, rounded half to even, and the decimal exponent.
function elevenDigits(a) {
  // toExponential rounds correctly but takes the larger at an exact tie,
  // which shows as a value of exactly 12 digits, the last a 5.
  const [m12, e12] = a.toExponential(11).split('e');
  const twelve = m12.replace('.', '');
  if (twelve.endsWith('5') && isExactly(a, BigInt(twelve), Number(e12) - 11)) {
    let head = BigInt(twelve.slice(0, 11));
    if (head % 2n === 1n) head += 1n;
    if (head === 10n ** 11n) return { digits: '10000000000', exponent: Number(e12) + 1 };
    return { digits: head.toString(), exponent: Number(e12) };
  }
  const [m, e] = a.toExponential(10).split('e');
  return { digits: m.replace('.', ''), exponent: Number(e) };
}

function expectedText(x) {
  if (Number.isNaN(x)) x = 0;
  if (!Number.isFinite(x)) x = Math.sign(x) * Number.MAX_VALUE;
  if (x === 0) return '0';
  let { digits, exponent } = elevenDigits(Math.abs(x));
  if (exponent === 308 && digits > '17976931348') digits = '17976931348';
  digits = digits.replace(/(.)0+$/, '$1');
  const minus = x < 0 ? '-' : '';
  if (exponent > 8 || exponent < -10) {
    const e = String(Math.abs(exponent)).padStart(2, '0');
    return `${minus}${digits[0]}.${digits.slice(1)}E${exponent < 0 ? '-' : '+'}${e}`;
  }
  if (exponent < 0) return `${minus}0.${'0'.repeat(-exponent - 1)}${digits}`;
  const whole = digits.slice(0, exponent + 1).padEnd(exponent + 1, '0');
  const fraction = digits.slice(exponent + 1);
  return `${minus}${whole}${fraction ? `.${fraction}` : ''}`;
}

// A text as a message shows it: cut at 24 bytes, control bytes escaped.
function visible(text) {
  const cut = text.length > 24;
  let out = '';
  for (const c of cut ? text.slice(0, 24) : text) {
    const u = c.charCodeAt(0);
    if (c === '\n') out += '\\n';
    else if (c === '"' || c === '\\') out += `\\${c}`;
    else if (u < 32 || u === 127) out += `\\x${u.toString(16).toUpperCase().padStart(2, '0')}`;
    else out += c;
  }
  return cut ? `${out}...` : out;
}

// The reader takes the longest notation at the start of the text; a value
// out of range is said so even when something follows the notation.
const notation = /^-?(\d+\.?\d*|\.\d+)([eE][+-]?\d*)?/;
function expectedRead(text) {
  const m = notation.exec(text);
  if (!m || m[2] === 'e' || m[2] === 'E' || /^[eE][+-]$/.test(m[2] ?? '')) {
    return `'${visible(text)}' is not a real number.`;
  }
  const x = Number(m[0]);
  // Overflow, and underflow to zero of a mantissa that is not zero.
  if (!Number.isFinite(x) || (x === 0 && /[1-9]/.test(m[1]))) {
    return `The real number '${visible(text)}' is out of range.`;
  }
  if (m[0] !== text) return `'${visible(text)}' is not a real number.`;
  return hex(bitsOf(x));
}

// Answers known by hand, so that the model above is checked too.
const byHand = [
  ['w 3ff8000000000000', '1.5', '1.5'],
  ['w 0000000000000000', '0', 'zero'],
  ['w 8000000000000000', '0', 'negative zero'],
  ['w 7ff8000000000000', '0', 'NaN'],
  ['w 7ff0000000000000', '1.7976931348E+308', 'infinity'],
  ['w fff0000000000000', '-1.7976931348E+308', 'minus infinity'],
  ['w 7fefffffffffffff', '1.7976931348E+308', 'the largest double, rounded down'],
  ['w 0000000000000001', '4.9406564584E-324', 'the smallest subnormal'],
  ['w 41cdcd6500000000', '1.E+09', '10^9'],
  ['w 3ddb7cdfd9d7bdbb', '0.0000000001', '10^-10'],
  ['w 3fd5555555555555', '0.33333333333', 'one third'],
  [`w ${hex(bitsOf(1.147 * 1300))}`, '1491.1', '1.147 A in the file'],
  ['r 1.5', '3ff8000000000000', 'reads 1.5'],
  ['r -0', '8000000000000000', 'reads negative zero'],
  ['r 4.9e-324', '0000000000000001', 'reads the smallest subnormal'],
  ['r 1.7976931348623158e308', '7fefffffffffffff', 'reads the largest double'],
  ['r 1.7976931348623159e308', "The real number '1.7976931348623159e308' is out of range.", 'just past it'],
  ['r 1e-400', "The real number '1e-400' is out of range.", 'underflow'],
  ['r 0x10', "'0x10' is not a real number.", 'hex'],
  ['r inf', "'inf' is not a real number.", 'infinity'],
];

// ---- running the probes ----

let work;
let input;
let expected;
let nativeOut;
let webOut;

function runProbe(file, args) {
  const inFd = openSync(join(work, 'in.txt'), 'r');
  const outPath = join(work, `out-${args.length}.txt`);
  const outFd = openSync(outPath, 'w');
  try {
    execFileSync(file, args, { stdio: [inFd, outFd, 'pipe'] });
  } finally {
    closeSync(inFd);
    closeSync(outFd);
  }
  return readFileSync(outPath, 'latin1').split('\n');
}

before(() => {
  for (const [probe, how] of [[nativeProbe, `ninja -C ${nativeBuildDir} real_text_probe`],
    [webProbe, 'scripts/build-web.sh']]) {
    assert.ok(existsSync(probe), `${probe} is missing: build it with ${how}`);
  }
  const lines = [];
  expected = [];
  for (const x of valuesToWrite()) {
    lines.push(`w ${hex(bitsOf(x))}`);
    expected.push(expectedText(x));
  }
  const written = expected.slice();
  for (const text of [...written, ...textsToRead()]) {
    lines.push(`r ${text}`);
    expected.push(expectedRead(text));
  }
  for (const [line] of byHand) {
    lines.push(line);
    expected.push(line[0] === 'w' ? expectedText(fromBits(BigInt(`0x${line.slice(2)}`))) : expectedRead(line.slice(2)));
  }
  input = lines;
  work = mkdtempSync(join(tmpdir(), 'orbi-real-'));
  writeFileSync(join(work, 'in.txt'), `${lines.join('\n')}\n`, 'latin1');
  nativeOut = runProbe(nativeProbe, []);
  webOut = runProbe(process.execPath, [webProbe]);
});

after(() => {
  if (work) rmSync(work, { recursive: true, force: true });
});

// The first few lines where two answers part, with their questions.
function differences(got, want, limit = 10) {
  const found = [];
  let count = 0;
  for (let i = 0; i < input.length; ++i) {
    if (got[i] === want[i]) continue;
    if (++count <= limit) found.push(`  ${input[i].slice(0, 80)}: ${got[i]} | ${want[i]}`);
  }
  return { count, text: found.join('\n') };
}

test('both builds answer every line, one line each', () => {
  // The output ends with a newline, so its last piece is empty.
  assert.equal(nativeOut.length, input.length + 1, 'native: one line per line');
  assert.equal(webOut.length, input.length + 1, 'browser: one line per line');
  assert.ok(!nativeOut.includes('bad input line'), 'native: every line understood');
});

test('the browser build writes and reads every real as the native build does', () => {
  const { count, text } = differences(webOut, nativeOut);
  assert.equal(count, 0, `${count} of ${input.length} lines differ (line: browser | native):\n${text}`);
});

test('the native build writes and reads the reals as the file notation says', () => {
  const { count, text } = differences(nativeOut, expected);
  assert.equal(count, 0, `${count} of ${input.length} lines differ (line: native | expected):\n${text}`);
});

test('the probes answer what is known by hand', () => {
  for (const [line, want, what] of byHand) {
    const i = input.indexOf(line);
    assert.equal(nativeOut[i], want, `${what}: native`);
    assert.equal(webOut[i], want, `${what}: browser`);
  }
});
