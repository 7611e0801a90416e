// A second tab of the same browser finds the game running in the first: its program ends with
// 0 before it shows a frame, it says where the game is, and the first tab is asked forward and
// plays on, on its full screen.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {REPOSITORY, startSession} from './browser_session.js';
import {LOWER_BUTTON} from './game_spots.js';
import {imageDifference, readPng, sameImage} from './images.js';

const VIEWPORT = {width: 1000, height: 1320};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('a second tab says the game is open in the first and ends with 0', {timeout: 180_000}, async () => {
  const first = await session.openGame(VIEWPORT);

  const second = await session.openGame(VIEWPORT);
  assert.equal(await second.ended(), 0, second.transcript());
  assert.equal(await second.notice(), 'Trellin is already open in another tab.');
  assert.equal(await second.page.evaluate(() => Module.trellinFramesShown ?? 0), 0, 'the second showed a frame');

  await first.page.bringToFront();
  await first.page.waitForFunction(() => Module.trellinAskedForward > 0);
  await first.settled();
  assert.equal(imageDifference(await first.screen(), HOME, 'second-tab-first-forward'), null, first.transcript());
  await first.tap(...LOWER_BUTTON);
  assert.ok(!sameImage(await first.screen(), HOME), 'the first tab no longer plays');
  assert.equal(await first.exitCode(), null);
});
