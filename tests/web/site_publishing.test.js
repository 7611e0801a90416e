// The build's last step, publish_site.cmake, on the module of the built site: the same
// sources give the same site byte for byte (emscripten's random package id aside), each
// compressed copy holds its file, and a build that failed leaves the last site as it was.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {randomUUID} from 'node:crypto';
import {copyFile, mkdir, mkdtemp, readdir, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

import {REPOSITORY, SITE} from './browser_session.js';

const MODULE_FILES = ['trellin.js', 'trellin.wasm', 'trellin.data'];
const PACKAGE_ID = /"package_uuid":"([0-9a-f-]+)"/;

let folder;
let module;
let site;
before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'trellin-publishing-'));
  module = join(folder, 'module');
  site = join(folder, 'site');
  await mkdir(module);
  for (const name of MODULE_FILES) await copyFile(join(SITE, name), join(module, name));
  const sources = [`index.html=${join(REPOSITORY, 'web', 'index.html')}`, ...MODULE_FILES.map((name) => `${name}=${join(module, name)}`)];
  await writeFile(join(folder, 'files.cmake'), `set(SOURCES [[${sources.join(';')}]])\n`);
});
after(async () => { if (folder) await rm(folder, {recursive: true, force: true}); });

function publish() {
  return spawnSync('cmake', [`-DSITE=${site}`, `-DNEXT=${join(folder, 'next')}`, `-DFILE_LIST=${join(folder, 'files.cmake')}`,
    `-DTEMPLATE=${join(REPOSITORY, 'web', 'service-worker.js.in')}`, '-DBROTLI=brotli', '-DGZIP=gzip',
    '-P', join(REPOSITORY, 'web', 'publish_site.cmake')], {encoding: 'utf8'});
}

async function publishedSite() {
  const files = {};
  for (const name of (await readdir(site)).sort()) files[name] = await readFile(join(site, name));
  return files;
}

// What a new link does to the loader: another random package id, all else the same.
async function relink() {
  const loader = join(module, 'trellin.js');
  await writeFile(loader, (await readFile(loader, 'utf8')).replace(PACKAGE_ID, `"package_uuid":"${randomUUID()}"`));
}

test('the same module gives the same site, a new one another, each copy compressed whole', async () => {
  assert.equal(publish().status, 0);
  const first = await publishedSite();
  await relink();
  assert.equal(publish().status, 0);
  const second = await publishedSite();
  assert.deepEqual(Object.keys(second), Object.keys(first));
  for (const name of Object.keys(first)) assert.ok(second[name].equals(first[name]), `${name} changed with the link alone`);

  for (const [name, body] of Object.entries(second)) {
    if (name.endsWith('.br')) assert.ok(brotliDecompressSync(body).equals(second[name.slice(0, -3)]), name);
    if (name.endsWith('.gz')) assert.ok(gunzipSync(body).equals(second[name.slice(0, -3)]), name);
  }
  for (const name of [...MODULE_FILES, 'index.html', 'service-worker.js'])
    assert.ok(second[`${name}.br`] && second[`${name}.gz`], `${name} has no compressed copies`);

  // New data: a new package id, and a worker of another version.
  await writeFile(join(module, 'trellin.data'), Buffer.concat([await readFile(join(module, 'trellin.data')), Buffer.from([0])]));
  assert.equal(publish().status, 0);
  const third = await publishedSite();
  assert.notEqual(third['trellin.js'].toString().match(PACKAGE_ID)[1], second['trellin.js'].toString().match(PACKAGE_ID)[1]);
  assert.ok(!third['service-worker.js'].equals(second['service-worker.js']));
  assert.ok(brotliDecompressSync(third['trellin.data.br']).equals(third['trellin.data']), 'a stale compressed copy');
});

test('a build whose module is missing leaves the last site as it was', async () => {
  assert.equal(publish().status, 0);
  const before = await publishedSite();
  await relink();
  await rm(join(module, 'trellin.wasm'));
  const failed = publish();
  assert.notEqual(failed.status, 0);
  assert.match(failed.stderr, /trellin\.wasm was not built/);
  const after = await publishedSite();
  assert.deepEqual(Object.keys(after), Object.keys(before));
  for (const name of Object.keys(before)) assert.ok(after[name].equals(before[name]), `${name} changed`);
});
