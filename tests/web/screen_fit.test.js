// The screen's size on the page: the largest whole number of device pixels for each of its
// pixels that fits, drawn pixelated and centred, at any pixel ratio; on a display where not even
// one device pixel a pixel fits, shrunk smoothly; fitted again when the window or the screen
// changes size; and a phone held sideways is told that the game is made for portrait.
// Against a module that only sizes the screen.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {startSession} from './browser_session.js';
import {lookAt} from './page_looks.js';
import {RECORDING_MODULE} from './recording_module.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// How the screen shows: device pixels for each of its pixels, where, how drawn.
function shown(game) {
  return game.page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const centre = box.left + box.width / 2;
    return {devicePixels: Math.round(box.width * devicePixelRatio / canvas.width * 1000) / 1000,
            tall: Math.round(box.height * devicePixelRatio / canvas.height * 1000) / 1000,
            centred: Math.abs(centre - innerWidth / 2) < 0.5, rendering: getComputedStyle(canvas).imageRendering};
  });
}

const SCREENS = [
  {what: 'a phone, 360 x 740 at 3', viewport: {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
   devicePixels: 2, portraitLine: false},
  {what: 'a tablet, 800 x 1280 at 2', viewport: {width: 800, height: 1280, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
   devicePixels: 3, portraitLine: false},
  {what: 'a desktop window, 1000 x 1320', viewport: {width: 1000, height: 1320}, devicePixels: 2, portraitLine: false},
  {what: 'a large desktop window, 1500 x 2000', viewport: {width: 1500, height: 2000}, devicePixels: 3, portraitLine: false},
  {what: 'a small desktop window, 700 x 900', viewport: {width: 700, height: 900}, devicePixels: 1, portraitLine: false},
  {what: 'a landscape phone, 740 x 360 at 3', viewport: {width: 740, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true},
   devicePixels: 1, portraitLine: true},
];

for (const {what, viewport, devicePixels, portraitLine} of SCREENS) {
  test(`on ${what} each pixel is ${devicePixels} device pixels, crisp and centred`, async () => {
    const game = await session.openGame(viewport, RECORDING_MODULE);
    assert.deepEqual(await shown(game), {devicePixels, tall: devicePixels, centred: true, rendering: 'pixelated'});
    const line = await lookAt(game.page, '#portrait');
    assert.equal(line !== null, portraitLine, `the portrait line: ${JSON.stringify(line)}`);
    if (portraitLine) assert.match(line.text, /made for portrait/);
    await game.page.close();
  });
}

test('a display without room for a device pixel a pixel shrinks the screen smoothly', async () => {
  const game = await session.openGame({width: 360, height: 700}, RECORDING_MODULE);
  assert.deepEqual(await shown(game), {devicePixels: 0.75, tall: 0.75, centred: true, rendering: 'auto'});
  await game.page.close();
});

test('a window or a screen of another size is fitted again', async () => {
  const game = await session.openGame({width: 1000, height: 1320}, RECORDING_MODULE);
  await game.page.setViewport({width: 700, height: 900});
  // The page says when it has fitted the screen to the window as it is now.
  await game.page.waitForFunction(() => document.getElementById('screen').dataset.fittedWindow === '700x900@1');
  assert.deepEqual(await shown(game), {devicePixels: 1, tall: 1, centred: true, rendering: 'pixelated'});
  await game.page.evaluate(() => Module.trellinScreenSized(640, 480));
  assert.deepEqual(await shown(game), {devicePixels: 1, tall: 1, centred: true, rendering: 'pixelated'});
  assert.equal(await game.page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width), 640);
  await game.page.close();
});
