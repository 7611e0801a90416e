// The phone's own motion as tilts, against a module that records what the page hands it: a
// turn past 45 degrees tilts once, and once more on the way back; where the browser asks
// first, the page asks at the first tap and, refused, offers to ask again; a device that tells
// no motion is named on the page, with the key that tilts instead.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {startSession} from './browser_session.js';
import {RECORDING_MODULE} from './recording_module.js';
import {lookAt} from './page_looks.js';

const PHONE = {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

async function recorded(game) {
  await game.settled();
  return game.page.evaluate(() => Module.recordedCalls.splice(0));
}

// Gravity along the readings' axes; a reading each 20 ms, as a phone gives them.
function hold(game, x, y, z, readings) {
  return game.page.evaluate(async (g, count) => {
    for (let i = 0; i < count; ++i) {
      window.dispatchEvent(new DeviceMotionEvent('devicemotion', {accelerationIncludingGravity: g}));
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }, {x, y, z}, readings);
}

// Where the browser asks before it tells the motion (chromium, iOS), it asks at the first tap.
async function firstTap(game) {
  await game.tap(100, 100);
  assert.equal((await recorded(game)).length, 2);
}

// A browser that asks before it tells the motion (as iOS does), answering `answers` in turn.
const asking = (answers) => (page) => page.evaluateOnNewDocument((answers) => {
  window.motionAsked = 0;
  DeviceMotionEvent.requestPermission = async () => answers[Math.min(window.motionAsked++, answers.length - 1)];
}, answers);

test('turned past 45 degrees from where it rested, the device tilts once, and again on the way back', async () => {
  const game = await session.openGame(PHONE, RECORDING_MODULE);
  await firstTap(game);
  await hold(game, 0, 9.8, 0, 10);
  await hold(game, 3, 9.3, 0, 10);   // 18 degrees: a wobble
  assert.deepEqual(await recorded(game), []);
  await hold(game, 9.8, 0, 0, 30);   // on its side
  assert.deepEqual(await recorded(game), [['tilt']]);
  await hold(game, 0, 9.8, 0, 30);   // upright again, after the half second of quiet
  assert.deepEqual(await recorded(game), [['tilt']]);
  assert.equal(await lookAt(game.page, '#motion'), null, 'a line about motion shows while the device tells it');
  await game.page.close();
});

test('where the browser asks, the page asks at the first tap, and again after a refusal', async () => {
  const game = await session.openGame(PHONE, RECORDING_MODULE, '', asking(['denied', 'granted']));
  assert.equal(await game.page.evaluate(() => window.motionAsked), 0);
  await game.tap(100, 100);
  assert.equal(await game.page.evaluate(() => window.motionAsked), 1);
  assert.match((await lookAt(game.page, '#motion')).text, /^Motion was refused: tilting does nothing\. Ask again$/);

  await game.page.tap('#motion-action');
  await game.page.waitForFunction(() => document.getElementById('motion').hidden);
  assert.equal(await game.page.evaluate(() => window.motionAsked), 2);
  await recorded(game);
  await hold(game, 0, 9.8, 0, 10);
  await hold(game, 9.8, 0, 0, 30);
  assert.deepEqual(await recorded(game), [['tilt']]);
  await game.page.close();
});

test('a device that tells no motion is named on the page, with the key that tilts', async () => {
  const game = await session.openGame(PHONE, RECORDING_MODULE);
  await firstTap(game);
  // A browser without the sensor tells so with a reading of nothing, or with no reading at all.
  await game.page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {})));
  await game.page.waitForFunction(() => !document.getElementById('motion').hidden, {timeout: 5000});
  assert.match((await lookAt(game.page, '#motion')).text, /^No motion sensor here: press T to tilt\.$/);
  await game.page.close();
});
