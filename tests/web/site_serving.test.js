// The server of the site: the compressed copy the browser accepts, with the module's type and
// the headers that caches need, or the file itself; nothing outside the site.
import assert from 'node:assert/strict';
import {mkdtemp, rm, utimes, writeFile} from 'node:fs/promises';
import {get} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {brotliCompressSync, gzipSync} from 'node:zlib';

import {acceptedEncodings, serveSite} from './site_server.js';

const MODULE = Buffer.from('\0asm module bytes '.repeat(50));
let folder;
let server;
before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'trellin-serving-'));
  await writeFile(join(folder, 'trellin.wasm'), MODULE);
  await writeFile(join(folder, 'trellin.wasm.br'), brotliCompressSync(MODULE));
  await writeFile(join(folder, 'trellin.wasm.gz'), gzipSync(MODULE));
  await writeFile(join(folder, 'index.html'), '<!doctype html><title>t</title>');
  await writeFile(join(folder, 'stale.js'), 'new();');
  await writeFile(join(folder, 'stale.js.br'), brotliCompressSync('old();'));
  await utimes(join(folder, 'stale.js.br'), 1, 1);
  await writeFile(join(folder, '..', 'trellin-serving-outside'), 'secret');
  server = await serveSite(folder);
});
after(async () => {
  await server?.close();
  await rm(join(folder, '..', 'trellin-serving-outside'), {force: true});
  await rm(folder, {recursive: true, force: true});
});

test('the codings an Accept-Encoding allows', () => {
  const cases = [
    ['gzip, deflate, br', ['br', 'gzip']],
    ['gzip', ['gzip']],
    ['br;q=0, gzip;q=0.5', ['gzip']],
    ['*', ['br', 'gzip']],
    ['*;q=0.1, br;q=0', ['gzip']],
    ['identity', []],
    ['', []],
    [undefined, []],
    [' BR ; q=1 ', ['br']],
  ];
  for (const [header, codings] of cases) assert.deepEqual([...acceptedEncodings(header)].sort(), codings, `${header}`);
});

test('the module goes out in the best coding the browser takes, as application/wasm', async () => {
  const cases = [['br, gzip', 'br', brotliCompressSync(MODULE)], ['gzip', 'gzip', gzipSync(MODULE)], ['identity', undefined, MODULE]];
  for (const [accept, coding, body] of cases) {
    // fetch undoes the coding; the length says what was sent.
    const response = await fetch(`${server.url}trellin.wasm`, {headers: {'Accept-Encoding': accept}});
    assert.equal(response.status, 200, accept);
    assert.equal(response.headers.get('content-type'), 'application/wasm', accept);
    assert.equal(response.headers.get('content-encoding') ?? undefined, coding, accept);
    assert.equal(response.headers.get('vary'), 'Accept-Encoding', accept);
    assert.equal(Number(response.headers.get('content-length')), body.length, accept);
    assert.ok(Buffer.from(await response.arrayBuffer()).equals(MODULE), accept);
  }
});

test('an unchanged file is not sent again, a changed one is', async () => {
  const first = await fetch(`${server.url}index.html`);
  const tag = first.headers.get('etag');
  assert.ok(tag);
  assert.equal((await fetch(`${server.url}`, {headers: {'If-None-Match': tag}})).status, 304);
  await writeFile(join(folder, 'index.html'), '<!doctype html><title>changed</title>');
  assert.equal((await fetch(`${server.url}index.html`, {headers: {'If-None-Match': tag}})).status, 200);
});

test('a compressed copy older than its file is not sent', async () => {
  const response = await fetch(`${server.url}stale.js`, {headers: {'Accept-Encoding': 'br'}});
  assert.equal(response.headers.get('content-encoding'), null);
  assert.equal(await response.text(), 'new();');
});

// The status of a request for `path` exactly as written (fetch would tidy its dots away).
const statusOf = (path) => new Promise((resolve, reject) => {
  get(new URL(server.url), {path}, (response) => { response.resume(); resolve(response.statusCode); }).on('error', reject);
});

test('nothing outside the site, nothing missing', async () => {
  assert.equal(await statusOf('/..%2ftrellin-serving-outside'), 403);
  assert.equal(await statusOf('/../trellin-serving-outside'), 404);
  assert.equal((await fetch(`${server.url}missing.js`)).status, 404);
});
