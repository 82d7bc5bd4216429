// How the page loads the game: each file's body travels once, the first screens come with
// nothing fetched on demand, and every other file is fetched when a screen first needs it
// (played with real taps, since a driver that takes the clock has every file fetched at once).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import * as web from './harness.mjs';

const site_ = JSON.parse(readFileSync(join(web.siteDir, 'site.json'), 'utf8'));
const pathsOf = (prefix) => Object.keys(site_.assets).filter((path) => path.startsWith(prefix));
// The site's file of a resource path (without extension, whatever the file's format).
const fileOf = (resource) => {
  const found = Object.keys(site_.assets).find((path) => path.replace(/\.[^./]+$/, '') === resource);
  assert.ok(found, `${resource} is in the site`);
  return found;
};

// The game's assets fetched on demand so far, and whether a file is in the game's folder.
const fetched = (page) => page.evaluate(() => window.gloamreach.fetched.map((f) => f.path));
const inGameFolder = (page, paths) => page.evaluate((list) =>
  list.filter((path) => window.Module.FS.analyzePath('/assets/' + path).exists), paths);

// Waits until a shown object of that name is in the game, by dumps (which leave the clock alone).
async function shown(page, name, timeout = 60000) {
  const limit = Date.now() + timeout;
  for (;;) {
    const found = web.findAll(await web.dump(page), (o) => o.name === name)[0];
    if (found) return found;
    if (Date.now() > limit) throw new Error(`${name} was never shown`);
    await new Promise((resolve) => setTimeout(resolve, 150));
  }
}

async function tapObject(page, object) {
  const [x, y, width, height] = object.rect;
  const at = web.canvasToPage(x + width / 2, y + height / 2);
  await page.touchscreen.tap(at.x, at.y);
}

describe('loading the game in the page', () => {
  let site;
  let chromium;
  const bodies = new Map(); // path -> answers with a body

  before(async () => {
    site = await web.startSite({
      answers: (path, status) => {
        if (status === 200) bodies.set(path, (bodies.get(path) || 0) + 1);
      },
    });
    chromium = await web.launchBrowser();
  });
  after(async () => {
    await chromium?.close();
    await site?.close();
  });

  it('fetches every file once on a first visit, and screens fetch what they need when they open', async () => {
    const { page, problems } = await web.openPhonePage(chromium.browser);
    await web.openGame(page, site.url);

    // The language window of the first start came with nothing fetched on demand.
    const english = await shown(page, 'English');
    assert.deepEqual(await fetched(page), [], 'the first screens need only the files fetched before the start');
    const stories = ['gloamreach_en_GB', 'gloamreach_fr_FR', 'gloamreach_bg_BG'].map(fileOf);
    const later = [...stories, ...pathsOf('Sprites/Gallery/'), fileOf('Sprites/UI/gallery_frame'), fileOf('Audio/music_loop')];
    assert.deepEqual(await inGameFolder(page, later), [], 'no story, gallery or music before a screen needs it');

    // Choosing English asks for its story (the next screens read it), and for no other.
    await tapObject(page, english);
    await page.waitForFunction((story) => window.gloamreach.fetched.some((f) => f.path === story),
      { timeout: 30000, polling: 100 }, stories[0]);
    await page.waitForFunction((story) => window.Module.FS.analyzePath('/assets/' + story).exists,
      { timeout: 30000, polling: 100 }, stories[0]);
    assert.deepEqual(await inGameFolder(page, stories.slice(1)), [], 'the other languages\u2019 stories stay on the site');

    // The gallery's own pictures come when the gallery opens, not before.
    const galleryFiles = [fileOf('Sprites/UI/gallery_frame'), fileOf('Sprites/UI/gallery_locked')];
    assert.deepEqual(await inGameFolder(page, galleryFiles), []);
    const limit = Date.now() + 60000;
    let button = null;
    while (!button && Date.now() < limit) {
      // The menu's tips run out, then a tap anywhere brings its buttons.
      const tree = await web.dump(page);
      button = web.findAll(tree, (o) => o.name === 'Gallery')[0] || null;
      if (!button) {
        await page.touchscreen.tap(206, 600);
        await new Promise((resolve) => setTimeout(resolve, 400));
      }
    }
    assert.ok(button, 'the menu showed its buttons');
    // Once the buttons have faded in, they take the tap.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await tapObject(page, button);
    await page.waitForFunction(async () => JSON.parse(await window.gloamreach.command('dump')).scene === 'Gallery',
      { timeout: 30000, polling: 200 });
    await page.waitForFunction((files) => files.every((path) => window.Module.FS.analyzePath('/assets/' + path).exists),
      { timeout: 30000, polling: 100 }, galleryFiles);
    const asked = await fetched(page);
    for (const path of galleryFiles) assert.ok(asked.includes(path), `${path} was fetched for the gallery`);
    // Locked pictures are not drawn, so not fetched either.
    assert.deepEqual(await inGameFolder(page, pathsOf('Sprites/Gallery/')), []);

    // The offline copy then holds the whole site, and no body travelled twice.
    assert.equal(await page.evaluate(() => window.gloamreach.offline), true);
    const twice = [...bodies].filter(([, n]) => n > 1).map(([path, n]) => `${path} (${n}x)`);
    assert.deepEqual(twice, [], 'no file was downloaded twice');
    for (const url of web.siteUrls(site_)) {
      const path = new URL(url, site.url).pathname;
      assert.ok(bodies.has(path) || path === '/', `${url} was downloaded`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
});
