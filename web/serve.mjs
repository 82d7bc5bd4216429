// Serves the built site on 127.0.0.1 only:
//   node web/serve.mjs SITE_DIR [PORT]
// Also imported by the browser tests and the browser benchmark: serve(dir, port) gives a
// listening server, siteHandler(dir, options) the request handler alone.
//
// The site is plain static files and needs nothing of its server beyond what any static host
// does: the files under files/ are named by their content, so they may be kept for ever; the
// others are asked again every time and answered 304 when unchanged.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// `sendBody(stream, response, path)` writes a file's body (the benchmark paces it); `seen(path,
// status, bytes)` hears of every answer.
// `validators: false` leaves out ETag and Last-Modified, so nothing is answered 304.
export function siteHandler(dir, {
  sendBody = (stream, response) => stream.pipe(response),
  seen = () => {},
  validators = true,
} = {}) {
  const root = resolve(dir);
  return (request, response) => {
    const answer = (status, headers = {}, body = undefined) => {
      response.writeHead(status, headers).end(body);
      seen(request.url, status, 0);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return answer(405);
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      return answer(400);
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) return answer(403);
    let info;
    try {
      info = statSync(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) return answer(404, { 'Content-Type': 'text/plain' }, 'not found');
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const named = path.startsWith('/files/');
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      // A content-named file never changes; the rest is asked again so a new build is seen.
      'Cache-Control': named ? 'public, max-age=31536000, immutable' : 'no-cache',
    };
    if (validators) {
      headers.ETag = tag;
      headers['Last-Modified'] = new Date(info.mtimeMs).toUTCString();
      if (request.headers['if-none-match'] === tag) return answer(304, headers);
    }
    headers['Content-Length'] = info.size;
    if (request.method === 'HEAD') return answer(200, headers);
    response.writeHead(200, headers);
    response.on('finish', () => seen(request.url, 200, info.size));
    sendBody(createReadStream(file), response, path);
  };
}

export function serve(dir, port = 0) {
  const server = createServer(siteHandler(dir));
  return new Promise((ready, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => ready(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port = '8080'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port));
  console.log(`Gloamreach is served on http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
