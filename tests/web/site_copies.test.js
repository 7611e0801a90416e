// The site as a browser downloads and keeps it: a first visit fetches each file once, in the
// compressed copy the browser takes; two copies of the site on one origin each keep their own
// caches; and a new build, once its worker has cached it whole, tells the open page so.
import assert from 'node:assert/strict';
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {SITE, startSession} from './browser_session.js';

let folder;
let session;
const answers = [];
before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'trellin-site-copies-'));
  await cp(SITE, join(folder, 'first'), {recursive: true, preserveTimestamps: true});
  await cp(SITE, join(folder, 'second'), {recursive: true, preserveTimestamps: true});
  session = await startSession({folder, onServed: (answer) => answers.push(answer)});
});
after(async () => {
  await session?.close();
  if (folder) await rm(folder, {recursive: true, force: true});
});

// A tab on `path` that collects what the service workers tell it, once the game shows its
// first frame and the worker of its copy is active.
async function openCopy(path) {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.workerMessages = [];
    navigator.serviceWorker.addEventListener('message', (event) => window.workerMessages.push(event.data));
  });
  await page.goto(session.url + path);
  await page.waitForFunction(() => window.Module && Module.trellinFramesShown > 0, {timeout: 30_000});
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active?.state !== 'activated') await new Promise((done) => setTimeout(done, 50));
  });
  return page;
}

const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).sort());
const workerFiles = async (copy) =>
  JSON.parse((await readFile(join(folder, copy, 'service-worker.js'), 'utf8')).match(/^const FILES = (.*);$/m)[1].replaceAll("'", '"'))
    .map(([name]) => name);

test('a first visit downloads each file once, compressed', {timeout: 120_000}, async () => {
  const page = await openCopy('second/');
  await new Promise((done) => setTimeout(done, 500));
  const requests = new Map();
  for (const answer of answers.filter(({path}) => path.startsWith('/second/'))) {
    const name = answer.path.slice('/second/'.length) || 'index.html';
    requests.set(name, [...(requests.get(name) ?? []), answer]);
  }
  for (const name of await workerFiles('second'))
    assert.equal(requests.get(name)?.length, 1, `${name}: ${JSON.stringify(requests.get(name))}`);
  for (const name of ['trellin.wasm', 'trellin.data', 'trellin.js', 'index.html'])
    assert.equal(requests.get(name)[0].encoding, 'br', name);
  assert.equal(requests.get('service-worker.js')?.length, 1);
  await page.close();
});

test('each copy keeps its own caches, and an update cached whole tells the page', {timeout: 120_000}, async () => {
  const first = await openCopy('first/');
  const names = await cacheNames(first);
  const version = (name) => name.match(/-([0-9a-f]{16})$/)[1];
  const [firstCache] = names.filter((name) => name.startsWith('trellin-/first/-'));
  const [secondCache] = names.filter((name) => name.startsWith('trellin-/second/-'));
  assert.ok(firstCache && secondCache, `${names}`);
  assert.deepEqual(await first.evaluate(() => window.workerMessages), [], 'a first visit is no update');

  // A new build of the first copy: its worker differs, and so does its version.
  const worker = join(folder, 'first', 'service-worker.js');
  const newVersion = version(firstCache) === 'f'.repeat(16) ? 'e'.repeat(16) : 'f'.repeat(16);
  await writeFile(worker, (await readFile(worker, 'utf8')).replace(/^const VERSION = '[0-9a-f]{16}';$/m, `const VERSION = '${newVersion}';`));
  // The page asks, as each navigation does.
  await first.evaluate(async () => (await navigator.serviceWorker.ready).update());
  await first.waitForFunction(() => window.workerMessages.some((message) => message.type === 'update-ready'), {timeout: 30_000});
  assert.deepEqual(await cacheNames(first), [`trellin-/first/-${newVersion}`, secondCache].sort());
  await first.close();
});
