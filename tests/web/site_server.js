// A static server of the built site, with the types a browser needs (application/wasm for the
// module, or it will not stream-compile it) and the copies compressed at build time (FILE.br,
// FILE.gz beside FILE), sent to a browser that accepts them.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The compressed copies the build makes, best first, by the Content-Encoding that names them.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The codings an Accept-Encoding header allows: those named without q=0, and "*" for the rest.
export function acceptedEncodings(header = '') {
  const named = new Map();
  for (const part of header.split(',')) {
    const [token, ...parameters] = part.trim().toLowerCase().split(';').map((piece) => piece.trim());
    if (!token) continue;
    const quality = parameters.find((parameter) => parameter.startsWith('q='));
    named.set(token, quality === undefined || Number(quality.slice(2)) > 0);
  }
  const anyOther = named.get('*') === true;
  return new Set(ENCODINGS.map(([coding]) => coding).filter((coding) => named.get(coding) ?? anyOther));
}

// The file to send for `file` and its Content-Encoding: the best compressed copy the browser
// accepts, or the file itself; a copy older than the file (which was changed after the build)
// is not sent.
async function chooseVariant(file, accepted) {
  const plain = await stat(file);
  if (!plain.isFile()) throw new Error(`${file} is not a file`);
  for (const [coding, suffix] of ENCODINGS) {
    if (!accepted.has(coding)) continue;
    const variant = await stat(file + suffix).catch(() => null);
    if (variant?.isFile() && variant.mtimeMs >= plain.mtimeMs)
      return {path: file + suffix, coding, size: variant.size, modified: variant.mtimeMs};
  }
  return {path: file, coding: undefined, size: plain.size, modified: plain.mtimeMs};
}

// Where a request's path leads inside `root`, or null outside it.
function siteFile(root, url) {
  const path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  return file === root || file.startsWith(root.endsWith(sep) ? root : root + sep) ? file : null;
}

function refuse(response, status) {
  response.writeHead(status).end();
  return {status, bytes: 0};
}

// Answers one request; returns the status, the body's length and its coding, for `onServed`.
async function answer(root, request, response) {
  const file = siteFile(root, request.url);
  if (file === null) return refuse(response, 403);
  let variant;
  try {
    variant = await chooseVariant(file, acceptedEncodings(request.headers['accept-encoding']));
  } catch {
    return refuse(response, 404);
  }
  const tag = `"${variant.coding ?? 'identity'}-${variant.size}-${Math.trunc(variant.modified)}"`;
  const headers = {
    'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'ETag': tag,
    'Vary': 'Accept-Encoding',
  };
  if (variant.coding) headers['Content-Encoding'] = variant.coding;
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, headers).end();
    return {status: 304, bytes: 0};
  }
  const body = await readFile(variant.path);
  response.writeHead(200, {...headers, 'Content-Length': body.length});
  response.end(request.method === 'HEAD' ? undefined : body);
  return {status: 200, bytes: request.method === 'HEAD' ? 0 : body.length, encoding: variant.coding};
}

// Serves `folder` on `port` (a free one unless given) at `host` (this machine alone unless
// given); resolves to {url, address, port, close()} once listening. `onServed({path, status,
// bytes, encoding})` hears of each answer, for benchmarks that count what a visit downloads.
export function serveSite(folder, {port = 0, host = '127.0.0.1', onServed} = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const served = await answer(root, request, response);
    onServed?.({path: request.url, ...served});
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const {address, port} = server.address();
      const shown = address.includes(':') ? `[${address}]` : address;
      resolve({
        url: `http://${shown}:${port}/`,
        address,
        port,
        close: () => new Promise((done) => {
          if (!server.listening) return done();
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}
