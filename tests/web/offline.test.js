// The page as an app: chromium finds it installable (manifest, icons, service worker), and
// once its worker has cached the site the game starts again with no server at all.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {REPOSITORY, startSession} from './browser_session.js';
import {imageDifference, readPng} from './images.js';

const VIEWPORT = {width: 1000, height: 1320};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('the page installs and plays offline', {timeout: 180_000}, async () => {
  const game = await session.openGame(VIEWPORT);
  const cached = await game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = await (await caches.open(names[0])).keys();
    return {names, files: files.map((request) => new URL(request.url).pathname).sort()};
  });
  assert.equal(cached.names.length, 1);
  assert.match(cached.names[0], /^trellin-\/-[0-9a-f]{16}$/);
  for (const file of ['/', '/index.html', '/page.js', '/trellin.js', '/trellin.wasm', '/trellin.data',
                      '/manifest.webmanifest', '/icon-512.png', '/licences.html'])
    assert.ok(cached.files.includes(file), `${file} is not cached: ${cached.files}`);
  const {installabilityErrors} = await game.cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);

  await session.stopServing();
  await game.reload();
  assert.equal(await game.exitCode(), null, game.transcript());
  assert.equal(imageDifference(await game.screen(), HOME, 'offline-home'), null, game.transcript());
});
