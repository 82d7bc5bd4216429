// Two tabs on one save: the first plays; a second says the game is open in another tab, starts
// nothing and so writes nothing, and plays once the first tab is closed.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import * as web from './harness.mjs';

describe('a second tab', () => {
  let site;

  before(async () => {
    site = await web.startSite();
  });
  after(async () => {
    await site?.close();
  });

  it('says the game is open in another tab, writes nothing, and plays once that tab is closed', async () => {
    const chromium = await web.launchBrowser();
    try {
      const { page: first } = await web.openPhonePage(chromium.browser);
      await web.openGame(first, site.url);
      await web.command(first, 'frames 30');

      const { page: second, problems } = await web.openPhonePage(chromium.browser);
      const asked = [];
      second.on('request', (request) => asked.push(new URL(request.url()).pathname));
      await second.goto(site.url, { waitUntil: 'load' });
      await second.waitForFunction(
        () => /open in another tab/.test(document.querySelector('#loading .status').textContent),
        { timeout: 20000, polling: 100 });
      // Long enough for a game that had started to have drawn and saved.
      await new Promise((done) => setTimeout(done, 1500));
      assert.equal(await second.evaluate(() => document.getElementById('loading').classList.contains('gone')), false);
      assert.equal(await second.evaluate(() => typeof window.Module), 'undefined', 'the game never started');
      assert.ok(!asked.some((path) => /gloamreach\.(js|wasm|data)$/.test(path)), `asked for ${asked}`);
      assert.deepEqual(problems, []);
      await web.command(first, 'dump');  // the first tab plays on

      await first.close();
      await second.waitForFunction(() => document.getElementById('loading').classList.contains('gone'),
        { timeout: 90000, polling: 100 });
      assert.ok(await web.command(second, 'dump'), 'the second tab plays');
      assert.deepEqual(problems, []);
    } finally {
      await chromium.close();
    }
  });
});
