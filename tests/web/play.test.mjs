// The game played in the page: the English route of the desktop's end-to-end test through
// window.gloamreach.command, one of its links taken with a real touch tap, and the reading
// screen compared with the desktop's drawing of the same moment.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import * as web from './harness.mjs';

const route = readFileSync(join(web.sourceRoot, 'tests', 'app', 'english_route.txt'), 'utf8').split('\n');
// The route up to section 1 (the intro, character creation), and from there on.
const atSection1 = route.findIndex((line) => line.startsWith('# 1 -> 3'));
const ROUTE_TO_1 = route.slice(0, atSection1);
const ROUTE_FROM_1 = route.slice(atSection1);

// Differences between two pictures of the canvas drawn at 1080 x 1920: the share of pixels whose
// colour differs by more than `threshold` in a channel, and the mean difference. `crop` takes
// the canvas out of a larger picture (a screenshot of the page).
async function compare(page, a, b, { cropA = null, threshold = 24 } = {}) {
  return page.evaluate(async (a, b, cropA, threshold) => {
    const load = async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return image;
    };
    const pixels = (image, crop) => {
      const c = document.createElement('canvas');
      c.width = 1080;
      c.height = 1920;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      if (crop) g.drawImage(image, crop.x, crop.y, crop.width, crop.height, 0, 0, 1080, 1920);
      else g.drawImage(image, 0, 0, 1080, 1920);
      return g.getImageData(0, 0, 1080, 1920).data;
    };
    const pa = pixels(await load(a), cropA);
    const pb = pixels(await load(b), null);
    let off = 0;
    let sum = 0;
    const colours = new Set();
    for (let i = 0; i < pa.length; i += 4) {
      const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
      sum += d;
      if (d > threshold) ++off;
      if (i % 64 === 0) colours.add((pa[i] >> 3) << 10 | (pa[i + 1] >> 3) << 5 | pa[i + 2] >> 3);
    }
    const n = pa.length / 4;
    return { offShare: off / n, meanDifference: sum / n, colours: colours.size };
  }, a, b, cropA, threshold);
}

describe('the game played in the page', () => {
  let site;
  let chromium;
  let page;
  let problems;

  before(async () => {
    site = await web.startSite();
    chromium = await web.launchBrowser();
    ({ page, problems } = await web.openPhonePage(chromium.browser));
    // Links out are noted instead of opened: the tests reach no address outside this machine.
    await page.evaluateOnNewDocument(() => {
      window.openedLinks = [];
      window.open = (...args) => {
        window.openedLinks.push(args);
        return null;
      };
      // What the game gives the page's speech synthesis is noted instead of played.
      window.spoken = [];
      if (window.speechSynthesis) {
        window.speechSynthesis.speak = (utterance) => {
          window.spoken.push({ text: utterance.text, lang: utterance.lang });
        };
      }
    });
    await web.openGame(page, site.url + '?seed=7');
  });
  after(async () => {
    await chromium?.close();
    await site?.close();
  });

  it('draws the reading screen as the desktop does', async () => {
    await web.commands(page, ROUTE_TO_1);
    const tree = await web.dump(page);
    assert.equal(tree.scene, 'GameBook');
    assert.equal(await web.activeSection(page), '1');

    const folder = web.tempFolder('gloamreach-desktop-');
    try {
      const script = join(folder.path, 'script.txt');
      const png = join(folder.path, 'section1.png');
      writeFileSync(script, [...ROUTE_TO_1, `screenshot ${png}`].join('\n') + '\n');
      await web.runDesktop(['--headless', '--seed', '7', '--data-dir', folder.path, '--script', script]);
      const desktop = 'data:image/png;base64,' + readFileSync(png).toString('base64');

      // The page's own screenshot command draws the same frame offscreen, as the desktop does.
      const own = await web.command(page, 'screenshot');
      assert.match(own, /^data:image\/png;base64,/);
      const same = await compare(page, own, desktop, { threshold: 8 });
      console.log(`# screenshot command against the desktop: ${JSON.stringify(same)}`);
      assert.ok(same.colours > 50, 'the picture is not blank');
      assert.ok(same.offShare < 0.002, `the page's screenshot matches the desktop's (${same.offShare})`);

      // What the player sees: the WebGL canvas, cut out of the page at the device's pixels.
      const shot = 'data:image/png;base64,' + (await page.screenshot({ encoding: 'base64' }));
      const box = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { width: c.width, height: c.height, ratio: devicePixelRatio };
      });
      const scale = Math.min(box.width / 1080, box.height / 1920);
      const crop = {
        x: (box.width - 1080 * scale) / 2,
        y: (box.height - 1920 * scale) / 2,
        width: 1080 * scale,
        height: 1920 * scale,
      };
      const seen = await compare(page, shot, desktop, { cropA: crop, threshold: 48 });
      console.log(`# canvas on screen against the desktop: ${JSON.stringify(seen)}`);
      assert.ok(seen.colours > 50, 'the canvas is not blank');
      assert.ok(seen.offShare < 0.04 && seen.meanDifference < 6,
        `the canvas shows the desktop's picture (${JSON.stringify(seen)})`);
    } finally {
      folder.remove();
    }
  });

  it('reads the screen aloud through the page\'s speech synthesis when V is pressed', async () => {
    await web.command(page, 'key v');
    await web.command(page, 'frames 10');
    const spoken = await page.evaluate(() => window.spoken);
    assert.ok(spoken.length > 0, 'the page was given something to say');
    assert.ok(spoken.every((s) => s.lang === 'en'), `in the reader's language: ${JSON.stringify(spoken)}`);
    const said = spoken.map((s) => s.text).join(' ');
    assert.match(said, /(^|\s)1\. \S/, `the links are said with their numbers: ${said.slice(-300)}`);
    await web.command(page, 'key v');  // stops the reading again
  });

  it('scrolls the story with the wheel and with a finger dragged', async () => {
    const contentTop = async () => web.findAll(await web.dump(page), (o) => o.name === 'Content')[0].rect[1];
    const middle = web.canvasToPage(540, 900);
    const before = await contentTop();
    await page.mouse.move(middle.x, middle.y);
    await page.mouse.wheel({ deltaY: 300 });
    await web.command(page, 'frames 20');
    const wheeled = await contentTop();
    assert.ok(wheeled > before + 50, `the wheel scrolled down (${before} to ${wheeled})`);

    await page.touchscreen.touchStart(middle.x, middle.y);
    await web.command(page, 'frames 2');
    for (let step = 1; step <= 5; ++step) {
      await page.touchscreen.touchMove(middle.x, middle.y + step * 30);
      await web.command(page, 'frames 1');
    }
    await page.touchscreen.touchEnd();
    await web.command(page, 'frames 60');
    const dragged = await contentTop();
    assert.ok(dragged < wheeled - 50, `the finger dragged the text back down (${wheeled} to ${dragged})`);
  });

  it('takes a link tapped with a finger, and the story moves', async () => {
    // The route's next choice at section 1 is its second link.
    await web.command(page, 'reveal tag:Episode_Link#2');
    const tree = await web.dump(page);
    const link = web.findAll(tree, (o) => o.tag === 'Episode_Link')[1];
    assert.ok(link, 'section 1 has a second link');
    const [x, y, width, height] = link.rect;
    const at = web.canvasToPage(x + width / 2, y + height / 2);
    await page.touchscreen.tap(at.x, at.y);
    await web.command(page, 'frames 40');
    const moved = await web.dump(page);
    assert.equal(moved.scene, 'GameBook');
    assert.equal(await web.activeSection(page), '3', 'the tap took the link to section 3');
  });

  it('plays the English route to the ending at section 100', async () => {
    // The touch tap above stood for the route's own tap at section 1.
    const rest = ROUTE_FROM_1.slice(ROUTE_FROM_1.findIndex((line) => line.startsWith('# 3 -> 8')));
    await web.commands(page, rest);
    const tree = await web.dump(page);
    assert.equal(tree.scene, 'GameBook');
    assert.equal(web.findAll(tree, (o) => o.name === 'RatePrompt').length, 1, 'the rate prompt is up at the ending');

    // The save is the desktop's SQLite store, with its schema, in the browser's storage.
    const store = web.storeRows(await web.pageStoreFiles(page));
    assert.match(store.schema, /CREATE TABLE preferences \(key TEXT PRIMARY KEY NOT NULL/);
    assert.deepEqual(store.rows['Active Episode'], ['text', '100']);
    assert.deepEqual(store.rows['Language'], ['text', 'English']);
    assert.deepEqual(store.rows['isCharacterCreated'], ['int', 1]);
    assert.ok(store.rows['100'], 'the ending was entered');

    // Figures for the notes, not checked: the tab's memory after the whole route.
    const metrics = await page.metrics();
    const heap = await page.evaluate(() => window.Module.HEAPU8.length);
    let rss = null;
    const session = await chromium.browser.target().createCDPSession();
    try {
      const { processInfo } = await session.send('SystemInfo.getProcessInfo');
      rss = processInfo.filter((p) => p.type === 'renderer').map((p) => {
        try {
          return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${p.id}/status`, 'utf8'))[1]) * 1024;
        } catch {
          return 0;
        }
      }).reduce((a, b) => Math.max(a, b), 0);
    } catch {
      rss = null;
    } finally {
      await session.detach();
    }
    const mb = (b) => (b / 1048576).toFixed(1);
    console.log(`# figure: after the route, JS heap ${mb(metrics.JSHeapUsedSize)} MB, wasm memory ${mb(heap)} MB` +
      (rss ? `, renderer process ${mb(rss)} MB resident` : ''));
    assert.deepEqual(problems, []);
  });

  it('opens links out in a new tab, cut off from the page, and only web and mail addresses', async () => {
    // The rate prompt is up at the ending; the page says it is a phone running Android.
    await web.commands(page, ['tap RateButton', 'frames 10']);
    const opened = await page.evaluate(() => window.openedLinks.splice(0));
    assert.deepEqual(opened.length, 1);
    const [address, target, features] = opened[0];
    assert.match(address, /^https:\/\/play\.google\.com\//);
    assert.equal(target, '_blank');
    assert.match(features, /noopener/);
    const refused = await page.evaluate(() => {
      for (const address of ['javascript:alert(1)', 'file:///etc/passwd', 'data:text/html,x', 'mailto:team@example.org']) {
        window.Module.gloamreachHost.openInNewTab(address);
      }
      return window.openedLinks.splice(0).map((args) => args[0]);
    });
    assert.deepEqual(refused, ['mailto:team@example.org']);
    // The refusals are warnings, not errors.
    assert.deepEqual(problems, []);
  });
});
