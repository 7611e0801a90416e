// A saved game outlives the page: saved on the SAVE screen, the page reloaded (the program
// starts again, on the hives kept in IndexedDB), and "Load game" brings back the same board,
// scores and player to move. Played with a finger on a phone narrower than the screen, where
// the page shrinks the screen to fit.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {REPOSITORY, startSession} from './browser_session.js';
import {LOWER_BUTTON, SAVE_TAB, UPPER_BUTTON, cellCentre, tabCentre} from './game_spots.js';
import {imageDifference, readPng, sameImage} from './images.js';

const PHONE = {width: 360, height: 656, isMobile: true, hasTouch: true};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('a saved game comes back after the page is reloaded', {timeout: 180_000}, async () => {
  const game = await session.openGame(PHONE);
  // 360 CSS pixels for 480 screen pixels: shrunk, by three quarters.
  assert.deepEqual(await game.cssSize(), {width: 360, height: 480});

  // O wins the first game; in the second X begins, and after X, O and X it is O's turn.
  await game.tap(...LOWER_BUTTON);
  for (const cell of [0, 3, 1, 4, 2]) await game.tap(...cellCentre(cell));
  await game.tap(...UPPER_BUTTON);
  for (const cell of [4, 0, 8]) await game.tap(...cellCentre(cell));
  const beforeSave = await game.screen();
  assert.ok(!sameImage(beforeSave, HOME), 'the game never left Home');

  await game.tap(...SAVE_TAB);
  await game.tap(...UPPER_BUTTON);
  await game.tap(...tabCentre(0));
  assert.equal(imageDifference(await game.screen(), beforeSave, 'saved-game-after-saving'), null);

  await game.reload();
  assert.equal(imageDifference(await game.screen(), HOME, 'saved-game-reloaded'), null);
  await game.tap(...UPPER_BUTTON);
  assert.equal(imageDifference(await game.screen(), beforeSave, 'saved-game-loaded'), null, game.transcript());
});
