// A hidden page costs next to nothing: while another tab is in front the program gets at most one
// turn a second, and seen again it gets its turn at once, showing the screen it would have.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {REPOSITORY, startSession} from './browser_session.js';
import {imageDifference, readPng} from './images.js';

const VIEWPORT = {width: 1000, height: 1320};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));
const HIDDEN_MS = 3000;

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const waits = (game) => game.page.evaluate(() => Module.trellinWaits);

test('hidden, the program waits a second between turns; seen again, it has its turn at once', {timeout: 180_000}, async () => {
  const game = await session.openGame(VIEWPORT);
  const other = await session.browser.newPage();
  await game.page.waitForFunction(() => document.visibilityState === 'hidden');
  const hiddenFrom = await waits(game);
  await new Promise((resolve) => setTimeout(resolve, HIDDEN_MS));
  const turns = (await waits(game)) - hiddenFrom;
  assert.ok(turns <= HIDDEN_MS / 1000 + 1, `${turns} turns in ${HIDDEN_MS} ms hidden`);

  // Just after a hidden turn, the next is a second away: the page seen again must not wait for it.
  await game.page.evaluate(() => new Promise((resolve) => {
    const from = Module.trellinWaits;
    const poll = () => (Module.trellinWaits > from ? resolve() : setTimeout(poll, 5));
    poll();
  }));
  await game.page.evaluate(() => {
    document.addEventListener('visibilitychange', () => {
      const from = Module.trellinWaits;
      const shownAt = performance.now();
      const poll = () => {
        if (Module.trellinWaits > from) window.turnAfterMs = performance.now() - shownAt;
        else setTimeout(poll, 1);
      };
      poll();
    }, {once: true});
  });
  await game.page.bringToFront();
  await game.page.waitForFunction(() => window.turnAfterMs !== undefined);
  const turnAfterMs = await game.page.evaluate(() => window.turnAfterMs);
  assert.ok(turnAfterMs < 250, `the first turn came ${turnAfterMs} ms after the page was seen`);
  await game.settled();
  assert.equal(imageDifference(await game.screen(), HOME, 'hidden-page-seen-again'), null, game.transcript());
  await other.close();
});
