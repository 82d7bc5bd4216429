// The save in the browser's storage: it outlives a reload and a closed tab, a damaged store is
// moved aside, and the browser's Back button and Escape are the game's back key.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import * as web from './harness.mjs';

const route = readFileSync(join(web.sourceRoot, 'tests', 'app', 'english_route.txt'), 'utf8').split('\n');
const ROUTE_TO_1 = route.slice(0, route.findIndex((line) => line.startsWith('# 1 -> 3')));

function episodeText(tree) {
  const text = web.findAll(tree, (o) => o.tag === 'Episode_Text')[0];
  const rich = text && text.widgets.find((w) => w.type === 'RichText');
  return rich ? rich.text : null;
}

// A later start of the game: the menu's tips slider, then the tap prompt, taken by a real
// touch (which is also the player's first touch of the page).
async function throughTheMenuPrompt(page) {
  await web.command(page, 'frames 400');
  const at = web.canvasToPage(540, 900);
  await page.touchscreen.tap(at.x, at.y);
  await web.command(page, 'frames 40');
}

describe('the save in the browser', () => {
  let site;

  before(async () => {
    site = await web.startSite();
  });
  after(async () => {
    await site?.close();
  });

  it('outlives a reload and a closed tab: Resume opens the stored section', async () => {
    const chromium = await web.launchBrowser();
    try {
      let { page, problems } = await web.openPhonePage(chromium.browser);
      await web.openGame(page, site.url + '?seed=7');
      await web.commands(page, ROUTE_TO_1);
      await web.commands(page, ['reveal tag:Episode_Link#2', 'tap tag:Episode_Link#2', 'frames 40']);
      assert.equal(await web.activeSection(page), '3');
      const text = episodeText(await web.dump(page));
      assert.ok(text && text.length > 20, 'section 3 shows its text');

      for (const how of ['reload', 'new tab']) {
        if (how === 'reload') {
          await page.reload({ waitUntil: 'load' });
        } else {
          assert.deepEqual(problems, []);
          await page.close();
          ({ page, problems } = await web.openPhonePage(chromium.browser));
          await page.goto(site.url, { waitUntil: 'load' });
        }
        await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
          { timeout: 90000, polling: 50 });
        await throughTheMenuPrompt(page);
        await web.commands(page, ['tap Resume', 'frames 40']);
        const tree = await web.dump(page);
        assert.equal(tree.scene, 'GameBook', `Resume after a ${how}`);
        assert.equal(episodeText(tree), text, `the stored section after a ${how}`);
        assert.equal(await web.activeSection(page), '3');
      }

      // The browser's Back button is the back key: from the story to the menu, and the page
      // stays. Escape at the menu asks whether to quit.
      const address = page.url();
      await page.goBack();
      await web.command(page, 'frames 30');
      assert.equal(page.url(), address, 'the page stays');
      let tree = await web.dump(page);
      assert.equal(tree.scene, 'GameMenu', 'Back went to the menu');
      assert.equal(web.findAll(tree, (o) => o.name.includes('Modal') || o.name === 'QuitDialog').length, 0);
      await page.keyboard.press('Escape');
      await web.command(page, 'frames 30');
      tree = await web.dump(page);
      assert.equal(tree.scene, 'GameMenu');
      assert.ok(web.findAll(tree, (o) => o.name === 'Modal_Title').length >= 1, 'Escape opened the quit dialog');
      // And Back again closes nothing but goes through the game: the page is still here.
      await page.goBack();
      await web.command(page, 'frames 10');
      assert.equal(page.url(), address);
      assert.deepEqual(problems, []);
    } finally {
      await chromium.close();
    }
  });

  it('moves a damaged store aside and starts fresh', async () => {
    const chromium = await web.launchBrowser();
    try {
      const { page, problems } = await web.openPhonePage(chromium.browser);
      await web.openGame(page, site.url);
      await web.commands(page, ['frames 200', 'tap English', 'frames 60']);
      assert.equal(web.storeRows(await web.pageStoreFiles(page)).rows.Language[1], 'English');

      // Garbage where the store was, written back to the browser's storage.
      await page.evaluate(() => new Promise((done, failed) => {
        const FS = window.Module.FS;
        const junk = new Uint8Array(8192);
        for (let i = 0; i < junk.length; ++i) junk[i] = (i * 7919) & 0xff;
        for (const name of FS.readdir('/persistent')) {
          if (name.startsWith('preferences.sqlite3')) FS.writeFile('/persistent/' + name, junk);
        }
        FS.syncfs(false, (error) => (error ? failed(error) : done()));
      }));

      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
        { timeout: 90000, polling: 50 });
      await web.command(page, 'frames 200');
      const tree = await web.dump(page);
      assert.equal(tree.scene, 'GameMenu');
      assert.equal(web.findAll(tree, (o) => o.name === 'English').length, 1, 'a fresh start asks for the language');
      const names = await page.evaluate(() => window.Module.FS.readdir('/persistent'));
      assert.ok(names.some((name) => /^preferences\.sqlite3\.damaged-/.test(name)), `moved aside: ${names}`);

      // The fresh store works and is kept.
      await web.commands(page, ['tap English', 'frames 60']);
      assert.equal(web.storeRows(await web.pageStoreFiles(page)).rows.Language[1], 'English');

      // The game says what it did, as an error in the console; nothing else went wrong.
      const others = problems.filter((p) => !/preferences store .* cannot be used|moved the damaged preferences store/.test(p));
      assert.deepEqual(others, []);
      assert.ok(problems.some((p) => /cannot be used/.test(p)), 'the damage is logged');
    } finally {
      await chromium.close();
    }
  });
});
