// A built site served on 127.0.0.1 through a slow link: every answer waits for the link's
// latency, and the bodies of all answers share one pipe of a given bandwidth, as on a phone.
// It counts what went over the link, URL by URL.
import { createServer } from 'node:http';

import { siteHandler } from '../../web/serve.mjs';

const CHUNK = 16 * 1024;

export async function throttledSite(dir, { bytesPerSecond, latencyMs, validators = true }) {
  let linkFreeAt = 0; // when the pipe has sent everything queued so far (ms)
  const urls = new Map(); // path -> { bodies, bytes }
  let total = 0;

  const pace = (length) => {
    const now = performance.now();
    const start = Math.max(now, linkFreeAt);
    linkFreeAt = start + (length / bytesPerSecond) * 1000;
    return linkFreeAt - now;
  };
  const count = (url, bytes, body) => {
    const path = new URL(url, 'http://127.0.0.1').pathname;
    const entry = urls.get(path) || { bodies: 0, bytes: 0 };
    entry.bytes += bytes;
    if (body) entry.bodies += 1;
    urls.set(path, entry);
    total += bytes;
  };

  const sendBody = async (stream, response, path) => {
    count(path, 0, true);
    try {
      for await (const piece of stream) {
        for (let at = 0; at < piece.length; at += CHUNK) {
          const part = piece.subarray(at, at + CHUNK);
          await new Promise((done) => setTimeout(done, pace(part.length)));
          if (response.destroyed) return;
          count(path, part.length, false);
          if (!response.write(part)) await new Promise((done) => response.once('drain', done));
        }
      }
      response.end();
    } catch {
      response.destroy();
    }
  };
  const handle = siteHandler(dir, { sendBody, validators });
  const server = createServer((request, response) => {
    setTimeout(() => handle(request, response), latencyMs);
  });
  server.maxConnections = 32;
  server.headersTimeout = 20000;
  server.requestTimeout = 300000;
  await new Promise((ready, failed) => {
    server.once('error', failed);
    server.listen(0, '127.0.0.1', ready);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    bytes: () => total,
    // URLs whose body went over the link more than once.
    twice: () => [...urls].filter(([, e]) => e.bodies > 1).map(([path, e]) => `${path} (${e.bodies}x)`),
    urls: () => new Map(urls),
    reset: () => {
      urls.clear();
      total = 0;
    },
    close: () => {
      server.closeAllConnections();
      return new Promise((done) => server.close(done));
    },
  };
}
