// Two copies of the site on one origin, under two folders, are two phones: each plays on its own
// (its own lock, window list, channel and saved game), and a page of the origin outside both,
// holding what the whole origin once shared, keeps neither from starting.
import assert from 'node:assert/strict';
import {mkdtemp, rm, symlink, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {after, before, test} from 'node:test';

import {REPOSITORY, SITE, startSession} from './browser_session.js';
import {imageDifference, readPng} from './images.js';

const VIEWPORT = {width: 1000, height: 1320};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));

let folder;
let session;
before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'trellin-web-copies-'));
  for (const copy of ['copy-a', 'copy-b']) await symlink(resolve(SITE), join(folder, copy));
  await writeFile(join(folder, 'elsewhere.html'), '<!doctype html><title>Another page of the origin</title>');
  session = await startSession({folder});
});
after(async () => {
  await session?.close();
  if (folder) await rm(folder, {recursive: true, force: true});
});

async function assertPlays(game, name) {
  assert.equal(await game.notice(), null, game.transcript());
  assert.equal(await game.exitCode(), null, game.transcript());
  assert.equal(imageDifference(await game.screen(), HOME, `site-scope-${name}`), null, game.transcript());
}

test('two copies under two folders both play, whatever the rest of the origin holds', {timeout: 180_000}, async () => {
  const outside = await session.browser.newPage();
  await outside.goto(`${session.url}elsewhere.html`);
  await outside.evaluate(() => {
    navigator.locks.request('trellin-game', () => new Promise(() => {}));
    localStorage.setItem('trellin-windows', JSON.stringify([{handle: 1, className: 'Trellin', title: 'Trellin'}]));
    window.channel = new BroadcastChannel('trellin');
  });

  const first = await session.openGame(VIEWPORT, undefined, 'copy-a/');
  await assertPlays(first, 'copy-a');
  const second = await session.openGame(VIEWPORT, undefined, 'copy-b/');
  await assertPlays(second, 'copy-b');
  assert.equal(await first.page.evaluate(() => Module.trellinAskedForward), 0, 'copy-b asked copy-a forward');

  const databases = await first.page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name).sort());
  assert.deepEqual(databases, ['/copy-a/phone', '/copy-b/phone']);
});
