// Plays the browser build in Debian's headless Chromium, driven by puppeteer-core (which downloads no
// browser). Every wait is bounded and says what it waited for.
// Usage: node play.mjs [--only CASE] [--shots DIR] | node play.mjs --measure (the budget figures)
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const site = path.join(repo, 'build/web');
const argv = process.argv.slice(2);
const option = (name) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : undefined; };
const only = option('--only');
const shots = path.resolve(option('--shots') || path.join(repo, 'build/web-test'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'recess-web-test-'));
const remoteDir = path.join(scratch, 'remote');
fs.mkdirSync(remoteDir);
fs.mkdirSync(shots, { recursive: true });

// Seconds: a fast level takes a few; a cold SwiftShader start a few more.
const LEVEL_LIMIT = 120;
const START_LIMIT = 30;

// The mini-games that exist: games/gameN, each played alone through a remote file (build index N + 1).
const games = fs.readdirSync(path.join(repo, 'games'))
  .map((d) => /^game(\d+)$/.exec(d)).filter(Boolean).map((m) => +m[1]).sort((a, b) => a - b);
for (const n of games)
  fs.writeFileSync(path.join(remoteDir, `game${n}.json`), JSON.stringify({ list_level_index: `[${n + 1}]` }));
fs.writeFileSync(path.join(remoteDir, 'offline.json'), JSON.stringify({ offline_play_on_off: 'true' }));

function startServer() {
  const server = spawn('python3', [path.join(here, 'serve.py'), site, '0', '--mount', `/remote=${remoteDir}`,
    '--mount', `/slow=${remoteDir}`, '--slow', '/slow=8'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the local server printed no address within 10 s')), 10000);
    server.stdout.once('data', (chunk) => {
      clearTimeout(timer);
      resolve({ server, origin: chunk.toString().trim().replace(/\/$/, '') });
    });
    server.once('exit', (code) => reject(new Error(`the local server ended with status ${code}`)));
  });
}

/// `gestureForSound`: the browser's usual rule that sound starts only after a touch or click.
async function launch(profile, { gestureForSound = false } = {}) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--no-first-run'];
  if (!gestureForSound) args.push('--autoplay-policy=no-user-gesture-required');
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args,
    timeout: START_LIMIT * 1000, protocolTimeout: LEVEL_LIMIT * 1000 });
}

/// A page of the game with its console collected; `waitFor` polls the lines until one matches.
async function open(browser, url, { refuseStorage = false, viewport = { width: 540, height: 960 } } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, hasTouch: true, isMobile: true });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('PAGE ERROR ' + e.message));
  if (refuseStorage) await page.evaluateOnNewDocument(() => { window.recessRefuseStorage = true; });
  await page.goto(url, { timeout: START_LIMIT * 1000 });
  const waitFor = async (pattern, seconds, what, nth = 1) => {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const errors = lines.filter((l) => l.startsWith('PAGE ERROR') || /RuntimeError|Aborted\(/.test(l));
      if (errors.length) throw new Error(`the page failed while waiting for ${what}: ${errors[0]}`);
      const hits = lines.filter((l) => pattern.test(l));
      if (hits.length >= nth) return hits[nth - 1];
      if (Date.now() > until)
        throw new Error(`no ${what} within ${seconds} s; last console lines:\n  ${lines.slice(-12).join('\n  ')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  const waitUntil = async (test, seconds, what, arg) => {
    const until = Date.now() + seconds * 1000;
    while (!(await page.evaluate(test, arg))) {
      if (Date.now() > until) throw new Error(`${what} did not happen within ${seconds} s`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  return { page, lines, waitFor, waitUntil };
}

const CLOSING = /^finished \d+ levels: \d+ won, \d+ lost, [\d.]+ simulated seconds, [\d.]+ wall seconds$/;
const LEVEL = /^level \d+ round \d+ game (\S+) result (win|lose) revives \d+ seconds [\d.]+$/;

/// The pixels of a PNG screenshot (8-bit RGB or RGBA, as Chromium writes them).
function decodePng(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unexpected PNG layout');
    } else if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, pixels = Buffer.alloc(stride * height);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const row = pixels.subarray(y * stride, (y + 1) * stride);
    const filter = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let v = src[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      row[x] = v & 255;
    }
    prev = row;
  }
  return { width, height, channels, pixels };
}

/// Distinct colours of a screenshot, counted up to 1000.
function distinctColours(png) {
  const { width, height, channels, pixels } = decodePng(png);
  const seen = new Set();
  for (let i = 0; i < width * height * channels && seen.size < 1000; i += channels * 7)
    seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return seen.size;
}

/// Where a player sees the green PLAY button: the middle of the screenshot's strongly green pixels.
function greenButtonCentre(png) {
  const { width, height, channels, pixels } = decodePng(png);
  let sx = 0, sy = 0, n = 0;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * channels, r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      if (g > 190 && r < 80 && b > 60 && b < 115) { sx += x; sy += y; ++n; }  // PLAY green, not the tree
    }
  return n > 2000 ? { x: sx / n, y: sy / n, pixels: n } : null;
}

function newProfile() { return fs.mkdtempSync(path.join(scratch, 'profile-')); }

/// Runs `body(browser)` in Chromium on a fresh profile (or the one given) and closes it whatever happens.
async function withBrowser(body, { profile = newProfile(), gestureForSound = false } = {}) {
  const browser = await launch(profile, { gestureForSound });
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

const cases = [];
const test = (name, body) => cases.push({ name, body });

for (const n of games) {
  test(`plays game ${n}`, (origin) => withBrowser(async (browser) => {
    const g = await open(browser, `${origin}/?autoplay=good&levels=1&seed=3&fast=1&remote=/remote/game${n}.json`);
    const level = await g.waitFor(LEVEL, LEVEL_LIMIT, `level line of game ${n}`);
    const game = LEVEL.exec(level)[1];
    if (!game.startsWith(`${n}_`)) throw new Error(`game ${n} was asked for, "${level}" was played`);
    const closing = await g.waitFor(CLOSING, LEVEL_LIMIT, 'closing line');
    if (!/^finished 1 levels: /.test(closing)) throw new Error(`unexpected closing line "${closing}"`);
    const first = await g.waitFor(/^first_frame_ms \d+$/, 5, 'first frame time');
    const shot = path.join(shots, `game${n}.png`);
    // Within the viewport: a capture beyond it resizes the page, and a resize clears the canvas.
    await g.page.screenshot({ path: shot, captureBeyondViewport: false });
    const colours = distinctColours(fs.readFileSync(shot));
    if (colours < 40) throw new Error(`the screenshot ${shot} is nearly blank (${colours} colours)`);
    return `${level} | ${closing} | ${first} | ${shot} (${colours >= 1000 ? '1000+' : colours} colours)`;
  }));
}

test('a reload mid-level keeps the record committed before it', async (origin) => {
  const profile = newProfile();
  const record = async (browser) => {
    const r = await open(browser, `${origin}/?record=1`);
    const line = await r.waitFor(/^\{.*"Level":/, START_LIMIT, 'stored record');
    await r.page.close();
    const stored = JSON.parse(line);
    return [stored.Level, stored.Round];
  };
  const before = await withBrowser(async (browser) => {
    const g = await open(browser, `${origin}/?autoplay=good&levels=3&seed=5&fast=1&remote=/remote/game${games[0]}.json`);
    const second = await g.waitFor(LEVEL, LEVEL_LIMIT, 'second level line', 2);
    // The level's record is committed; once it is in IndexedDB the page goes away in the next level.
    await g.waitUntil(() => Module.recessFlushed(), 10, 'flushing the record to IndexedDB');
    await g.page.goto('about:blank');
    // "level L round R" finished: the record has moved past it.
    const [, l, r] = /^level (\d+) round (\d+)/.exec(second);
    return [+l, +r];
  }, { profile });
  const after = await withBrowser(record, { profile });
  const past = after[0] > before[0] || (after[0] === before[0] && after[1] > before[1]);
  if (!past) throw new Error(`the record says level ${after[0]} round ${after[1]} after level ${before[0]} round ${before[1]} was finished`);
  return `level ${before[0]} round ${before[1]} finished before the reload; the record after it: level ${after[0]} round ${after[1]}`;
});

test('a touch or a click on PLAY starts the level, and the first touch starts the sound', (origin) => withBrowser(async (browser) => {
  const seen = [];
  for (const how of ['touch', 'mouse']) {
    const g = await open(browser, `${origin}/?seed=3`);
    await g.waitFor(/^first_frame_ms/, START_LIMIT, 'the first frame');
    const before = await g.page.evaluate(() => Module.SDL2?.audioContext?.state || 'none');
    // The home screen comes after the loading scene (some seconds): the green PLAY button is looked for
    // in the picture, as a player would, and tapped until the level starts (bounded).
    const until = Date.now() + 30000;
    let at = null, tapped = null;
    while (!g.lines.some((l) => /Start Game/.test(l))) {
      if (Date.now() > until) throw new Error(`no level started within 30 s (PLAY seen at ${JSON.stringify(at)})`);
      at = greenButtonCentre(await g.page.screenshot({ captureBeyondViewport: false }));
      if (at) {
        tapped = at;
        if (how === 'touch') await g.page.touchscreen.tap(at.x, at.y);
        else await g.page.mouse.click(at.x, at.y, { delay: 100 });
        // The level's start follows the cover's fade: give it time before looking again.
        for (let t = 0; t < 40 && !g.lines.some((l) => /Start Game/.test(l)); ++t)
          await new Promise((r) => setTimeout(r, 50));
      } else {
        await new Promise((r) => setTimeout(r, 500));
      }
    }
    const after = await g.page.evaluate(() => Module.SDL2?.audioContext?.state || 'none');
    if (how === 'touch' && after !== 'running') throw new Error(`sound is "${after}" after the first touch`);
    seen.push(`${how} at (${Math.round(tapped.x)}, ${Math.round(tapped.y)}): level started, sound ${before} -> ${after}`);
    await g.page.close();
  }
  return seen.join(' | ');
}, { gestureForSound: true }));

test('a hidden tab runs no frames and plays again when shown', (origin) => withBrowser(async (browser) => {
  const g = await open(browser, `${origin}/?seed=3`);
  await g.waitFor(/^first_frame_ms/, START_LIMIT, 'first frame');
  const frames = () => g.page.evaluate(() => Module.recessFrameStats().frames);
  const setHidden = (hidden) => g.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = await frames();
  await new Promise((r) => setTimeout(r, 1000));
  const stillHidden = await frames();
  if (stillHidden - hiddenAt > 1) throw new Error(`${stillHidden - hiddenAt} frames ran in a hidden tab`);
  await setHidden(false);
  await new Promise((r) => setTimeout(r, 1000));
  const shown = await frames();
  if (shown - stillHidden < 10) throw new Error(`only ${shown - stillHidden} frames in a second after the tab came back`);
  return `hidden 1 s: ${stillHidden - hiddenAt} frames; shown again 1 s: ${shown - stillHidden} frames`;
}));

test('going offline shows the no-connection screen', (origin) => withBrowser(async (browser) => {
  const g = await open(browser, `${origin}/?seed=3&remote=/remote/offline.json`);
  await g.waitFor(/Fetch completed successfully/, START_LIMIT, 'the remote values');
  if (g.lines.some((l) => /No connection/.test(l))) throw new Error('no connection while online');
  await g.page.setOfflineMode(true);
  const said = await g.waitFor(/No connection: the game pauses/, 10, 'the no-connection screen');
  await g.page.setOfflineMode(false);
  return said;
}));

test('a second tab says the game is open elsewhere and writes nothing', (origin) => withBrowser(async (browser) => {
  const first = await open(browser, `${origin}/?seed=3`);
  await first.waitFor(/^first_frame_ms/, START_LIMIT, 'first tab drawing');
  const second = await open(browser, `${origin}/?autoplay=good&levels=1&seed=3&fast=1`);
  const said = await second.waitFor(/the game is open in another tab/, START_LIMIT, 'the second tab\'s notice');
  const shown = await second.page.evaluate(() => document.getElementById('status')?.textContent || '');
  if (!/already open in another tab/.test(shown)) throw new Error(`the page shows "${shown}"`);
  if (second.lines.some((l) => LEVEL.test(l) || /^first_frame_ms/.test(l)))
    throw new Error('the second tab played');
  const files = await second.page.evaluate(() => { try { return FS.readdir('/data').length - 2; } catch (e) { return 0; } });
  if (files > 0) throw new Error(`the second tab has ${files} files in its data folder`);
  await first.page.close();
  // Once the first tab is gone, a new one plays.
  const third = await open(browser, `${origin}/?autoplay=good&levels=1&seed=3&fast=1`);
  await third.waitFor(CLOSING, LEVEL_LIMIT, 'closing line after the first tab closed');
  return `${said} | shown: "${shown}"`;
}));

test('a browser that refuses storage still plays and says so once', (origin) => withBrowser(async (browser) => {
  const g = await open(browser, `${origin}/?autoplay=good&levels=1&seed=3&fast=1&remote=/remote/game${games[0]}.json`,
    { refuseStorage: true });
  await g.waitFor(CLOSING, LEVEL_LIMIT, 'closing line');
  const said = g.lines.filter((l) => l.includes('Storage: the browser refuses to keep data'));
  if (said.length !== 1) throw new Error(`the refusal was said ${said.length} times`);
  const fallback = g.lines.find((l) => /this session's data stays in memory/.test(l));
  if (!fallback) throw new Error('the store did not fall back to memory');
  return `${said[0]} | ${fallback}`;
}));

test('remote values that fail fall back to the shipped defaults', (origin) => withBrowser(async (browser) => {
  const found = [];
  // In real time, so the game is still playing when an answer that comes too late is cut off.
  for (const [remote, expected] of [
    ['/remote/missing.json', /Remote config: the configured address answered HTTP 404/],
    [`/slow/game${games[0]}.json`, /Remote config: the configured address could not be reached/],
    ['http://203.0.113.1/remote.json', /page: option "remote" ignored/],
  ]) {
    const g = await open(browser, `${origin}/?autoplay=good&levels=1&seed=3&remote=${encodeURIComponent(remote)}`);
    found.push(await g.waitFor(expected, 20, `fallback line for ${remote}`));
    await g.waitFor(/Autopilot pressed/, 20, `play going on with remote=${remote}`);
    await g.page.close();
  }
  return found.join(' | ');
}));

test('the canvas keeps the phone\'s shape through resizes', (origin) => withBrowser(async (browser) => {
  const g = await open(browser, `${origin}/?seed=3`, { viewport: { width: 1200, height: 700 } });
  await g.waitFor(/^first_frame_ms/, START_LIMIT, 'first frame');
  const seen = [];
  for (const viewport of [{ width: 1200, height: 700 }, { width: 400, height: 900 }, { width: 900, height: 900 }]) {
    await g.page.setViewport({ ...viewport, hasTouch: true, isMobile: true });
    await g.waitUntil(({ width, height }) => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return Math.abs(r.width - Math.min(width, height * 9 / 16)) < 1.5;
    }, 5, `fitting the canvas to ${viewport.width}x${viewport.height}`, viewport);
    const box = await g.page.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { w: r.width, h: r.height, bw: c.width, bh: c.height };
    });
    if (Math.abs(box.w / box.h - 9 / 16) > 0.01) throw new Error(`canvas ${box.w}x${box.h} is not 9:16`);
    if (Math.abs(box.bw / box.bh - 9 / 16) > 0.01) throw new Error(`drawing buffer ${box.bw}x${box.bh} is not 9:16`);
    seen.push(`${viewport.width}x${viewport.height} -> ${Math.round(box.w)}x${Math.round(box.h)}`);
  }
  return seen.join(', ');
}));

/// The budget figures: page load to the first drawn frame from a warm server, and a drawn frame of each
/// mini-game mid-play in real time under SwiftShader (medians over the last 300 frames).
async function measure(origin) {
  const rows = await withBrowser(async (browser) => {
    const out = [];
    const firsts = [];
    for (let i = 0; i < 4; ++i) {
      const g = await open(browser, `${origin}/?seed=3`);
      const line = await g.waitFor(/^first_frame_ms \d+$/, START_LIMIT, 'first frame');
      if (i > 0) firsts.push(+line.split(' ')[1]);  // the first load warms the server and the caches
      await g.page.close();
    }
    firsts.sort((a, b) => a - b);
    out.push(`first drawn frame after page load: median ${firsts[firsts.length >> 1]} ms of ${firsts.join(', ')}`);
    const crowd = await open(browser, `${origin}/?scene=crowd`);
    await crowd.waitFor(/^first_frame_ms/, START_LIMIT, 'the crowd scene');
    await new Promise((r) => setTimeout(r, 6000));
    const c = await crowd.page.evaluate(() => Module.recessFrameStats());
    out.push(`crowd scene: wasm frame median ${c.frameMs.toFixed(2)} ms, between frames median ${c.intervalMs.toFixed(1)} ms`);
    await crowd.page.close();
    for (const n of games) {
      const g = await open(browser, `${origin}/?autoplay=good&levels=1&seed=3&remote=/remote/game${n}.json`);
      await g.waitFor(/Start Game/, START_LIMIT, `start of game ${n}`);
      await new Promise((r) => setTimeout(r, 8000));
      const s = await g.page.evaluate(() => Module.recessFrameStats());
      out.push(`game ${n} mid-play: wasm frame median ${s.frameMs.toFixed(2)} ms, between frames median ${s.intervalMs.toFixed(1)} ms`);
      await g.page.close();
    }
    return out;
  });
  for (const f of ['index.html', 'shell.js', 'recess.js', 'recess.wasm', 'recess.data']) {
    const bytes = fs.readFileSync(path.join(site, f));
    rows.push(`${f}: ${bytes.length} bytes, ${zlib.gzipSync(bytes, { level: 9 }).length} gzip -9`);
  }
  return rows;
}

const { server, origin } = await startServer();
let failed = 0;
let passed = 0;
try {
  if (argv.includes('--measure')) {
    for (const row of await measure(origin)) console.log(row);
    cases.length = 0;
  }
  for (const c of cases) {
    if (only && !c.name.includes(only)) continue;
    const t0 = Date.now();
    try {
      const detail = await c.body(origin);
      console.log(`ok   ${c.name} (${((Date.now() - t0) / 1000).toFixed(1)} s): ${detail}`);
      passed += 1;
    } catch (e) {
      failed += 1;
      console.log(`FAIL ${c.name} (${((Date.now() - t0) / 1000).toFixed(1)} s): ${e.message}`);
    }
  }
} finally {
  server.kill();
  fs.rmSync(scratch, { recursive: true, force: true });
}
if (passed + failed > 0) console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
