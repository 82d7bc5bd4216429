// The page after the game quits: it says what happened and offers to play again in words, in the
// language the game was showing. A browser build has no Quit in its menu (a page cannot close
// itself), so the back key's question is the way out.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import * as web from './harness.mjs';

const cases = [
  { language: 'English', left: 'You have left Gloamreach. Your progress is kept.', again: 'Play again' },
  { language: 'French', left: 'Vous avez quitté Gloamreach. Votre progression est conservée.', again: 'Rejouer' },
  { language: 'Bulgarian', left: 'Напусна Глоумрийч. Напредъкът ти е запазен.', again: 'Играй отново' },
];

describe('the page after the game quits', () => {
  let site;

  before(async () => {
    site = await web.startSite();
  });
  after(async () => {
    await site?.close();
  });

  for (const c of cases) {
    it(`says what happened and offers "${c.again}" in ${c.language}`, async () => {
      const chromium = await web.launchBrowser();
      try {
        const { page, problems } = await web.openPhonePage(chromium.browser);
        await web.openGame(page, site.url);
        await web.commands(page, ['frames 200', `tap ${c.language}`, 'frames 400', 'tapxy 540 900', 'frames 40']);
        let tree = await web.dump(page);
        assert.equal(tree.scene, 'GameMenu');
        assert.ok(web.findAll(tree, (o) => o.name === 'Gallery').length === 1, 'the menu is shown');
        assert.equal(web.findAll(tree, (o) => o.name === 'Quit').length, 0, 'no Quit in a page');

        await page.keyboard.press('Escape');
        await web.command(page, 'frames 30');
        tree = await web.dump(page);
        assert.ok(web.findAll(tree, (o) => o.name === 'Modal_Button').length >= 1, 'the quit question');
        await web.command(page, 'tap Modal_Button').catch(() => {});
        await page.waitForFunction(() => document.getElementById('loading').classList.contains('ended'),
          { timeout: 30000, polling: 50 });
        const shown = await page.evaluate(() => ({
          status: document.querySelector('#loading .status').textContent,
          button: document.querySelector('#loading button').textContent,
          visible: getComputedStyle(document.querySelector('#loading button')).display !== 'none',
        }));
        assert.equal(shown.status, c.left);
        assert.equal(shown.button, c.again);
        assert.ok(shown.visible, 'the button is shown');
        assert.deepEqual(problems, []);
      } finally {
        await chromium.close();
      }
    });
  }
});
