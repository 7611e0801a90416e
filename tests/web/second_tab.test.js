// A second tab of the same browser finds the game running in the first: its program ends with
// 0 before it shows a frame, it says (readably, on the narrowest phone) where the game is, and
// the first tab is asked forward and plays on, on its full screen. Once the first lets the game
// go (it quits, or the tab closes) the second starts it by itself, without a reload.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {REPOSITORY, startSession} from './browser_session.js';
import {LOWER_BUTTON} from './game_spots.js';
import {imageDifference, readPng, sameImage} from './images.js';
import {lookAt, readableWithin} from './page_looks.js';

const VIEWPORT = {width: 1000, height: 1320};
const NARROW_PHONE = {width: 320, height: 568, deviceScaleFactor: 2};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));
const ALREADY_OPEN = 'Trellin is already open in another tab. It starts here once that tab is closed.';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

async function assertWaiting(second) {
  assert.equal(await second.ended(), 0, second.transcript());
  assert.equal(await second.notice(), ALREADY_OPEN);
  assert.equal(await second.page.evaluate(() => Module.trellinFramesShown ?? 0), 0, 'the second showed a frame');
}

async function assertStartsByItself(second) {
  await second.page.bringToFront();
  await second.page.waitForFunction(() => (Module.trellinFramesShown ?? 0) > 0, {timeout: 60_000});
  await second.settled();
  assert.equal(await second.notice(), null);
  assert.equal(imageDifference(await second.screen(), HOME, 'second-tab-started'), null, second.transcript());
}

test('a second tab says the game is open in the first and ends with 0', {timeout: 180_000}, async () => {
  const first = await session.openGame(VIEWPORT);
  const second = await session.openGame(NARROW_PHONE);
  await assertWaiting(second);
  const notice = await lookAt(second.page, '#notice');
  assert.ok(readableWithin(notice, NARROW_PHONE.width), `the notice does not fit: ${JSON.stringify(notice)}`);
  assert.equal(await lookAt(second.page, '#screen'), null, 'the screen shows beside the notice');

  await first.page.bringToFront();
  await first.page.waitForFunction(() => Module.trellinAskedForward > 0);
  await first.settled();
  assert.equal(imageDifference(await first.screen(), HOME, 'second-tab-first-forward'), null, first.transcript());
  await first.tap(...LOWER_BUTTON);
  assert.ok(!sameImage(await first.screen(), HOME), 'the first tab no longer plays');
  assert.equal(await first.exitCode(), null);

  await first.page.close();
  await assertStartsByItself(second);
  await second.page.close();
});

test('a second tab starts the game once the first has quit it', {timeout: 180_000}, async () => {
  const first = await session.openGame(VIEWPORT);
  const second = await session.openGame(VIEWPORT);
  await assertWaiting(second);
  await first.page.bringToFront();
  await first.up(10, 10);
  assert.equal(await first.ended(), 0, first.transcript());
  await assertStartsByItself(second);
  await Promise.all([first.page.close(), second.page.close()]);
});
