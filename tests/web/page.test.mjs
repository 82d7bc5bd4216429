// The page itself: it loads cleanly on a phone, shows its loading screen until the game draws,
// fills the screen at the device's pixel density, is installable, and starts offline.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import * as web from './harness.mjs';

describe('the page on a phone', () => {
  let site;
  let chromium;

  before(async () => {
    site = await web.startSite();
    chromium = await web.launchBrowser();
  });
  after(async () => {
    await chromium?.close();
    await site?.close();
  });

  it('loads without a console error, and the loading screen gives way to the game', async () => {
    const { page, problems } = await web.openPhonePage(chromium.browser);
    // The loading screen is there from the first paint, with the download's size.
    const started = Date.now();
    await page.goto(site.url, { waitUntil: 'domcontentloaded' });
    const first = await page.evaluate(() => {
      const loading = document.getElementById('loading');
      return { shown: getComputedStyle(loading).display !== 'none' && !loading.classList.contains('gone') };
    });
    assert.ok(first.shown, 'the loading screen shows while the files arrive');
    await page.waitForFunction(() => / of \d+\.\d MB$/.test(document.querySelector('#loading .status').textContent),
      { timeout: 30000, polling: 20 });
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
      { timeout: 90000, polling: 50 });
    const drawn = Date.now() - started;

    // The menu is tappable once its language buttons are shown (first start). A dump reads the
    // game without taking its clock, so the game runs in real time meanwhile.
    let tree = await web.dump(page);
    while (web.findAll(tree, (o) => o.name === 'English').length === 0 && Date.now() - started < 90000) {
      await new Promise((resolve) => setTimeout(resolve, 200));
      tree = await web.dump(page);
    }
    const tappable = Date.now() - started;
    assert.equal(tree.scene, 'GameMenu');
    assert.equal(web.findAll(tree, (o) => o.name === 'English').length, 1, 'the language window is up');
    console.log(`# figure: first frame ${drawn} ms, menu tappable ${tappable} ms after navigation`);

    const bar = await page.evaluate(() => document.querySelector('#loading .status').textContent);
    assert.match(bar, /^\d+\.\d of \d+\.\d MB$/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  it('fills a portrait phone screen at the device pixel ratio, with no page scroll or zoom', async () => {
    const { page, problems } = await web.openPhonePage(chromium.browser);
    await web.openGame(page, site.url);
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const style = getComputedStyle(document.body);
      return {
        css: [box.width, box.height],
        pixels: [canvas.width, canvas.height],
        ratio: devicePixelRatio,
        scrollable: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
        touchAction: getComputedStyle(canvas).touchAction,
        userSelect: style.userSelect || style.webkitUserSelect,
        overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
        viewport: document.querySelector('meta[name=viewport]').content,
      };
    });
    assert.deepEqual(layout.css, [web.PHONE.width, web.PHONE.height]);
    // The drawing buffer has the device's pixels, not the CSS ones (crisp text).
    assert.equal(layout.pixels[0], Math.floor(web.PHONE.width * layout.ratio));
    assert.equal(layout.pixels[1], Math.floor(web.PHONE.height * layout.ratio));
    assert.equal(layout.scrollable, false);
    assert.equal(layout.touchAction, 'none');
    assert.equal(layout.userSelect, 'none');
    assert.equal(layout.overscroll, 'none');
    assert.match(layout.viewport, /user-scalable=no/);

    // Turned to landscape, the canvas follows and the game letterboxes itself.
    await page.setViewport({ ...web.PHONE, width: 915, height: 412, isLandscape: true });
    await web.command(page, 'frames 2');
    const turned = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [canvas.width, canvas.height];
    });
    assert.deepEqual(turned, [Math.floor(915 * web.PHONE.deviceScaleFactor), Math.floor(412 * web.PHONE.deviceScaleFactor)]);
    const shot = await page.screenshot({ encoding: 'base64' });
    const sides = await page.evaluate(async (png) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
      return { left: at(5, image.height / 2), right: at(image.width - 5, image.height / 2) };
    }, shot);
    // The letterbox is the background ink #0D0F14.
    for (const side of [sides.left, sides.right]) {
      assert.ok(Math.abs(side[0] - 0x0d) <= 2 && Math.abs(side[1] - 0x0f) <= 2 && Math.abs(side[2] - 0x14) <= 2,
        `letterbox colour ${side}`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });

  it('is installable: a manifest with the colours and icons, and an offline worker per build', async () => {
    const manifest = JSON.parse(readFileSync(join(web.siteDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Gloamreach');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.background_color, '#0D0F14');
    assert.equal(manifest.theme_color, '#171A22');
    for (const icon of manifest.icons) {
      assert.ok(readFileSync(join(web.siteDir, icon.src)).length > 0, icon.src);
    }
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
    assert.ok(manifest.icons.some((icon) => icon.sizes === '128x128' || icon.sizes === '256x256'));

    const { page, problems } = await web.openPhonePage(chromium.browser);
    await web.openGame(page, site.url);
    const site_ = JSON.parse(readFileSync(join(web.siteDir, 'site.json'), 'utf8'));
    const caches_ = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const complete = await window.gloamreach.offline;
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { complete, names, entries: (await cache.keys()).map((r) => new URL(r.url).pathname) };
    });
    assert.equal(caches_.complete, true, 'the page filled the offline copy');
    assert.deepEqual(caches_.names, [`gloamreach-${site_.version}`], 'one cache, named for this build');
    for (const file of web.siteUrls(site_)) {
      assert.ok(caches_.entries.includes(new URL(file, site.url).pathname), `${file} is kept for offline play`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });

  it('starts again with the network switched off (the offline copy)', async () => {
    const { page, problems } = await web.openPhonePage(chromium.browser);
    await web.openGame(page, site.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.equal(await page.evaluate(() => window.gloamreach.offline), true);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
        { timeout: 90000, polling: 50 });
      await web.command(page, 'frames 60');
      const tree = await web.dump(page);
      assert.ok(['SplashScreen', 'GameMenu'].includes(tree.scene), `the game started offline (${tree.scene})`);
    } finally {
      await page.setOfflineMode(false);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
});
