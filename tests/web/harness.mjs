// What the browser tests share: the built site served on 127.0.0.1, Debian's chromium in
// headless mode driven by puppeteer-core, a phone's screen, and the console watched for errors.
import { execFile, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { siteHandler } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const sourceRoot = resolve(here, '..', '..');
export const siteDir = process.env.GLOAMREACH_SITE || join(sourceRoot, 'build-web', 'site');
export const desktopExe = process.env.GLOAMREACH_DESKTOP || join(sourceRoot, 'build', 'src', 'gloamreach');
const chromiumPath = process.env.GLOAMREACH_CHROMIUM || '/usr/bin/chromium';

// A portrait phone: 412 x 915 CSS pixels at a device pixel ratio of 2.625, with touch.
export const PHONE = {
  width: 412,
  height: 915,
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  isLandscape: false,
};

export const CANVAS = { width: 1080, height: 1920 };

// The built site on 127.0.0.1. `answers` hears of every answer: (path, status, body bytes).
export async function startSite({ answers = () => {} } = {}) {
  const server = createServer(siteHandler(siteDir, { seen: (url, status, bytes) => answers(new URL(url, 'http://127.0.0.1').pathname, status, bytes) }));
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { server, url, close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }) };
}

// Every address of the site that the offline copy keeps (site.json).
export function siteUrls(site) {
  const urls = new Set(site.shell);
  urls.add(site.game.js.url);
  urls.add(site.game.wasm.url);
  for (const entry of Object.values(site.assets)) urls.add(entry.url);
  return [...urls];
}

// A browser with a profile of its own (its storage starts empty and lasts across reloads).
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'gloamreach-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',
      '--use-gl=swiftshader',
      '--enable-unsafe-swiftshader',
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
    ],
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Chromium's own notes that are no fault of the page: GPU stalls on reading pixels back.
const HARMLESS = [/GPU stall due to ReadPixels/i];

// A phone-sized page whose console errors, uncaught exceptions and failed requests are kept.
export async function openPhonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: PHONE,
    userAgent:
      'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/120.0 Mobile Safari/537.36',
  });
  const problems = [];
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    const text = message.text();
    if (HARMLESS.some((pattern) => pattern.test(text))) return;
    problems.push(`console error: ${text}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    const failure = request.failure();
    problems.push(`request failed: ${request.url()} (${failure ? failure.errorText : ''})`);
  });
  return { page, problems };
}

// Navigates and waits until the game has drawn its first frame.
export async function openGame(page, url, { timeout = 90000 } = {}) {
  await page.goto(url, { waitUntil: 'load', timeout });
  // The loading screen goes once the game has drawn its first frame.
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
    { timeout, polling: 100 });
}

// One driver command in the page; its output, or a thrown Error with the game's reason.
export async function command(page, line) {
  return page.evaluate((text) => window.gloamreach.command(text), line);
}

export async function commands(page, lines) {
  for (const line of lines) {
    const trimmed = line.trim();
    if (!trimmed || trimmed.startsWith('#')) continue;
    try {
      await command(page, trimmed);
    } catch (error) {
      throw new Error(`'${trimmed}' failed in the page: ${error.message}`);
    }
  }
}

export async function dump(page) {
  return JSON.parse(await command(page, 'dump'));
}

// Every object of a dump whose name or tag matches, shown ones only.
export function findAll(tree, test) {
  const found = [];
  const walk = (objects) => {
    for (const o of objects) {
      if (!o.visible) continue;
      if (test(o)) found.push(o);
      walk(o.children || []);
    }
  };
  walk(tree.objects || []);
  walk(tree.longLived || []);
  return found;
}

// A point of the canvas (layout units, origin bottom-left) in CSS pixels of the page, the way
// the game letterboxes its canvas into the page.
export function canvasToPage(x, y, viewport = PHONE) {
  const scale = Math.min(viewport.width / CANVAS.width, viewport.height / CANVAS.height);
  const left = (viewport.width - CANVAS.width * scale) / 2;
  const top = (viewport.height - CANVAS.height * scale) / 2;
  return { x: left + x * scale, y: top + (CANVAS.height - y) * scale };
}

// Runs the desktop executable headless with a script; its standard output.
export function runDesktop(args) {
  return new Promise((done, failed) => {
    execFile(desktopExe, args, { maxBuffer: 64 * 1024 * 1024, env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' } },
      (error, stdout, stderr) => {
        if (error) failed(new Error(`${desktopExe} ${args.join(' ')} failed: ${error.message}\n${stderr}`));
        else done(stdout);
      });
  });
}

export function tempFolder(prefix) {
  const path = mkdtempSync(join(tmpdir(), prefix));
  return { path, remove: () => rmSync(path, { recursive: true, force: true }) };
}

// The store's rows, read by SQLite itself from a copy of the page's files.
export function storeRows(files) {
  const folder = tempFolder('gloamreach-store-');
  try {
    for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder.path, name), Buffer.from(bytes, 'base64'));
    const out = execFileSync('python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(json.dumps({
  "schema": db.execute("SELECT sql FROM sqlite_master WHERE name = 'preferences'").fetchone()[0],
  "rows": {k: [kind, v] for k, kind, v in db.execute("SELECT key, kind, value FROM preferences")},
}))`, join(folder.path, 'preferences.sqlite3')]);
    return JSON.parse(out);
  } finally {
    folder.remove();
  }
}

// The page's store files (the database and its journal, if any) as base64.
export async function pageStoreFiles(page) {
  return page.evaluate(() => {
    const FS = window.Module.FS;
    const out = {};
    for (const name of FS.readdir('/persistent')) {
      if (!name.startsWith('preferences.sqlite3')) continue;
      const bytes = FS.readFile('/persistent/' + name);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      out[name] = btoa(text);
    }
    return out;
  });
}

// The section the store holds as the active one.
export async function activeSection(page) {
  const row = storeRows(await pageStoreFiles(page)).rows['Active Episode'];
  return row ? row[1] : null;
}

