// What the page says in place of the screen, on the narrowest phone (320 CSS pixels): the notice
// after the game ended and the one after an error, each whole and readable, with the screen
// hidden (not left beside the words as if it still played).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {startSession} from './browser_session.js';
import {lookAt, readableWithin} from './page_looks.js';
import {RECORDING_MODULE} from './recording_module.js';

const NARROW_PHONE = {width: 320, height: 568, deviceScaleFactor: 2};

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

async function assertNoticeAlone(game, text) {
  const notice = await lookAt(game.page, '#notice');
  assert.ok(readableWithin(notice, NARROW_PHONE.width), `the notice does not fit: ${JSON.stringify(notice)}`);
  assert.match(notice.text, text);
  assert.equal(await lookAt(game.page, '#screen'), null, 'the screen shows beside the notice');
}

test('the notice after the game ended is readable and alone, and offers to play again', {timeout: 180_000}, async () => {
  const game = await session.openGame(NARROW_PHONE);
  // A release in the strip along the top quits, as on the phone.
  await game.up(10, 10);
  assert.equal(await game.ended(), 0, game.transcript());
  await assertNoticeAlone(game, /^Trellin has ended\. Play again$/);
  assert.ok(readableWithin(await lookAt(game.page, '#notice-action'), NARROW_PHONE.width));
  await game.page.close();
});

test('the notice of an error is readable and alone, however long its words', async () => {
  const game = await session.openGame(NARROW_PHONE, RECORDING_MODULE);
  await game.page.evaluate(() => Module.onAbort('RuntimeError: memory access out of bounds at trellin_wasm_function_8421'));
  await assertNoticeAlone(game, /^Trellin stopped with an error: RuntimeError: .* Reload$/);
  await game.page.close();
});
