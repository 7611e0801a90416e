// The page as an app: chromium finds it installable (manifest, icons, service worker), and
// once its worker has cached the site the game starts again with no server at all; its manifest
// has what an installed app shows; an update ready, or a new worker taking over, is told in one line.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {CHROMIUM_ONLY, REPOSITORY, startSession} from './browser_session.js';
import {imageDifference, readPng} from './images.js';
import {lookAt, readableWithin} from './page_looks.js';

const VIEWPORT = {width: 1000, height: 1320};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// First: on a first visit the page has no worker yet, and the first one taking it over is no update.
test('a page whose worker gives way to a new one tells of the update, a first visit does not', async () => {
  const game = await session.openGame(VIEWPORT);
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  assert.equal(await lookAt(game.page, '#update'), null);
  // Opened under that worker, the page sees another take over, as when a new version claims it.
  await game.reload();
  await game.page.evaluate(() => navigator.serviceWorker.dispatchEvent(new Event('controllerchange')));
  const line = await lookAt(game.page, '#update');
  assert.ok(readableWithin(line, VIEWPORT.width), JSON.stringify(line));
  assert.match(line.text, /^An update of Trellin is ready: reload the page/);
  await game.page.close();
});

test('an update the worker has cached whole is told in one line, with what a reload does', async () => {
  const game = await session.openGame(VIEWPORT);
  assert.equal(await lookAt(game.page, '#update'), null);
  // As the worker tells its pages, once the new version is in its cache.
  await game.page.evaluate(() => navigator.serviceWorker.dispatchEvent(
    new MessageEvent('message', {data: {type: 'update-ready'}})));
  const line = await lookAt(game.page, '#update');
  assert.ok(readableWithin(line, VIEWPORT.width), JSON.stringify(line));
  assert.match(line.text, /^An update of Trellin is ready: reload the page to play the new version/);
  await game.page.close();
});

test('the manifest is an installable app\'s: an id, screenshots and a maskable icon, all served', async () => {
  const game = await session.openGame(VIEWPORT);
  const manifest = await game.page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.id, './');
  assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'), 'no maskable icon');
  assert.ok(manifest.screenshots.length > 0, 'no screenshots');
  for (const {src, sizes} of [...manifest.icons, ...manifest.screenshots]) {
    const size = await game.page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }, src);
    assert.equal(size, sizes, src);
  }
  await game.page.close();
});

// Last: the server goes away.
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
  if (!CHROMIUM_ONLY) {
    const {installabilityErrors} = await game.cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  }

  await session.stopServing();
  await game.reload();
  assert.equal(await game.exitCode(), null, game.transcript());
  assert.equal(imageDifference(await game.screen(), HOME, 'offline-home'), null, game.transcript());
});
