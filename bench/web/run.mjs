// The browser benchmark: the built site and a bare SDL page, each served through a throttled
// link on 127.0.0.1, opened in headless chromium on a phone with its CPU slowed down.
//   node bench/web/run.mjs SITE_DIR BARE_DIR [RUNS]
// Prints one JSON object: for each figure, the values of every run.
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { throttledSite } from './throttle.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
// puppeteer-core as the browser tests install it.
const puppeteer = createRequire(join(root, 'tests', 'web', 'package.json'))('puppeteer-core');

const [siteDir, bareDir, runsText = '1'] = process.argv.slice(2);
if (!siteDir || !bareDir) {
  console.error('usage: node bench/web/run.mjs SITE_DIR BARE_DIR [RUNS]');
  process.exit(2);
}
const runs = Math.max(1, Number(runsText) || 1);
// "4G"; GLOAMREACH_BENCH_NO_VALIDATORS=1 serves without ETag (as the site was once served).
const LINK = { bytesPerSecond: 1_000_000, latencyMs: 165, validators: !process.env.GLOAMREACH_BENCH_NO_VALIDATORS };
const CPU_SLOWDOWN = 4;
const LIMIT_MS = 240_000; // no single wait of a run takes longer
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/120.0 Mobile Safari/537.36';

async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'gloamreach-bench-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.GLOAMREACH_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    protocolTimeout: LIMIT_MS + 60_000,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
      '--no-default-browser-check', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding'],
  });
  return { browser, close: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: AGENT });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  // The game's log line of the menu screen, in ms since the navigation.
  await cdp.send('Runtime.enable');
  cdp.on('Runtime.consoleAPICalled', async (event) => {
    const text = event.args.map((a) => a.value).join(' ');
    if (page.menuAt !== undefined || !/ info: screen GameMenu/.test(text)) return;
    const origin = await page.evaluate(() => performance.timeOrigin);
    page.menuAt = event.timestamp - origin;
  });
  // The HTTP cache of the browser is left as it is: a second visit keeps what the first kept.
  return page;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Milliseconds since the navigation, read in the page.
const pageNow = (page) => page.evaluate(() => performance.now());

// The first frame the game drew, in ms since the navigation.
async function firstFrame(page) {
  await page.waitForFunction(() => !!(window.gloamreach && window.gloamreach.ready), { timeout: LIMIT_MS, polling: 100 });
  return page.evaluate(() => window.gloamreach.ready.then(() => performance.now()));
}

// The moment the first control of the language window or the menu takes a tap: the frame the
// game logs the menu screen in, once a dump (which leaves the game's clock alone) shows the
// language window's first button or the menu's content there. Dumps are not polled meanwhile:
// at a quarter of the CPU they would slow the page down. Gives the moment and the rect found.
async function tappable(page) {
  const limit = Date.now() + LIMIT_MS;
  while (Date.now() < limit) {
    if (page.menuAt !== undefined) {
      const rect = await page.evaluate(async () => {
        const tree = JSON.parse(await window.gloamreach.command('dump'));
        if (tree.scene !== 'GameMenu') return null;
        let hit = null;
        const walk = (objects) => {
          for (const o of objects) {
            if (!o.visible) continue;
            if (o.name === 'English' || o.name === 'MainContent') hit = hit || o.rect;
            walk(o.children || []);
          }
        };
        walk(tree.objects || []);
        return hit;
      });
      if (rect) return { at: page.menuAt, rect };
    }
    await sleep(200);
  }
  throw new Error('the menu never became tappable');
}

// Taps the middle of a rect of the canvas (1080 x 1920, origin bottom-left) with a finger, as
// the page letterboxes the canvas.
async function tapCanvas(page, [x, y, width, height]) {
  const scale = Math.min(PHONE.width / 1080, PHONE.height / 1920);
  const left = (PHONE.width - 1080 * scale) / 2;
  const top = (PHONE.height - 1920 * scale) / 2;
  await page.touchscreen.tap(left + (x + width / 2) * scale, top + (1920 - y - height / 2) * scale);
}

// The splash's own length (its logo animation), as the game plays it.
const SPLASH_MS = 2500;

// Waits until the offline copy is complete (when the page tells) and nothing went over the
// link for a while.
async function settle(page, link) {
  await page.evaluate((limit) => Promise.race([
    window.gloamreach.offline || Promise.resolve(),
    new Promise((done) => setTimeout(done, limit)),
  ]), LIMIT_MS).catch(() => {});
  let last = -1;
  const limit = Date.now() + LIMIT_MS;
  while (Date.now() < limit) {
    const now = link.bytes();
    if (now === last) break;
    last = now;
    await sleep(3000);
  }
}

async function bare() {
  const link = await throttledSite(bareDir, LINK);
  const chromium = await launch();
  try {
    const page = await phonePage(chromium.browser);
    await page.goto(link.url + 'bare.html', { waitUntil: 'domcontentloaded', timeout: LIMIT_MS });
    return await page.evaluate(() => window.firstFrame);
  } finally {
    await chromium.close();
    await link.close();
  }
}

async function game() {
  const link = await throttledSite(siteDir, LINK);
  const chromium = await launch();
  const out = {};
  const watch = process.env.GLOAMREACH_BENCH_VERBOSE ? setInterval(() => console.error(`  ${(link.bytes() / 1e6).toFixed(1)} MB`), 5000) : null;
  try {
    let page = await phonePage(chromium.browser);
    await page.goto(link.url, { waitUntil: 'domcontentloaded', timeout: LIMIT_MS });
    out.firstFrame = await firstFrame(page);
    const first = await tappable(page);
    out.tappable = first.at;
    out.bytesTappable = link.bytes();
    // The player chooses English, so the second visit opens on the menu.
    await tapCanvas(page, first.rect);
    await settle(page, link);
    out.bytesTotal = link.bytes();
    out.twice = link.twice();
    await page.close();

    link.reset();
    page = await phonePage(chromium.browser);
    await page.goto(link.url, { waitUntil: 'domcontentloaded', timeout: LIMIT_MS });
    out.secondFirstFrame = await firstFrame(page);
    out.secondTappable = (await tappable(page)).at;
    out.secondBytes = link.bytes();
    await page.close();
  } finally {
    clearInterval(watch);
    await chromium.close();
    await link.close();
  }
  return out;
}

const figures = {};
const note = (name, value) => (figures[name] ||= []).push(value);
for (let run = 0; run < runs; run += 1) {
  const bareMs = await bare();
  const g = await game();
  note('bare_first_frame_ms', bareMs);
  note('first_frame_ms', g.firstFrame);
  note('first_frame_ratio', g.firstFrame / bareMs);
  note('bytes_tappable_mb', g.bytesTappable / 1e6);
  note('bytes_total_mb', g.bytesTotal / 1e6);
  note('urls_twice', g.twice.length);
  note('tappable_after_frame_s', (g.tappable - g.firstFrame - SPLASH_MS) / 1000);
  note('second_first_frame_ms', g.secondFirstFrame);
  note('second_tappable_after_frame_s', (g.secondTappable - g.secondFirstFrame - SPLASH_MS) / 1000);
  note('second_bytes_mb', g.secondBytes / 1e6);
  if (g.twice.length) console.error(`twice over the link: ${g.twice.join(', ')}`);
  console.error(`run ${run + 1}: ${JSON.stringify(g)} bare ${bareMs.toFixed(0)} ms`);
}
console.log(JSON.stringify(figures));
