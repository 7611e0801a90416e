// No dead end after the game quits: the notice's "Play again" starts the program again in the
// same page, not reloaded, on the device as the last run left it, so that "Load game" brings
// back the game saved before the quit.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {REPOSITORY, startSession} from './browser_session.js';
import {LOWER_BUTTON, SAVE_TAB, UPPER_BUTTON, cellCentre, tabCentre} from './game_spots.js';
import {imageDifference, readPng, sameImage} from './images.js';

const VIEWPORT = {width: 1000, height: 1320};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

async function playAgain(game) {
  await game.page.click('#notice-action');
  await game.started();
}

test('played again after a quit, the page starts the program anew with the saved game', {timeout: 180_000}, async () => {
  const game = await session.openGame(VIEWPORT);
  await game.page.evaluate(() => { window.sameDocument = true; });
  await game.tap(...LOWER_BUTTON);
  for (const cell of [4, 0, 8]) await game.tap(...cellCentre(cell));
  const saved = await game.screen();
  await game.tap(...SAVE_TAB);
  await game.tap(...UPPER_BUTTON);
  await game.tap(...tabCentre(0));
  await game.up(10, 10);
  assert.equal(await game.ended(), 0, game.transcript());

  await playAgain(game);
  assert.equal(await game.exitCode(), null, game.transcript());
  assert.equal(await game.page.evaluate(() => window.sameDocument), true, 'the page was loaded again');
  assert.equal(await game.notice(), null);
  assert.equal(imageDifference(await game.screen(), HOME, 'play-again-home'), null, game.transcript());
  await game.tap(...UPPER_BUTTON);
  assert.equal(imageDifference(await game.screen(), saved, 'play-again-loaded'), null, game.transcript());

  // And again: each run ends and starts as the first did.
  await game.up(10, 10);
  assert.equal(await game.ended(), 0, game.transcript());
  await playAgain(game);
  assert.ok(sameImage(await game.screen(), HOME), game.transcript());
});
