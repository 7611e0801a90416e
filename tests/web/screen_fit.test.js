// The screen's size on the page: the largest whole zoom that fits, crisp and centred; on a
// phone narrower than the screen, shrunk smoothly to fit; fitted again when the window or the
// screen changes size. Against a module that only sizes the screen.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {startSession} from './browser_session.js';
import {RECORDING_MODULE} from './recording_module.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

function shown(game) {
  return game.page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return {width: box.width, height: box.height, left: box.left, rendering: getComputedStyle(canvas).imageRendering};
  });
}

const VIEWPORTS = [
  {viewport: {width: 1000, height: 1320}, width: 960, height: 1280, rendering: 'pixelated'},
  {viewport: {width: 1500, height: 2000}, width: 1440, height: 1920, rendering: 'pixelated'},
  {viewport: {width: 700, height: 900}, width: 480, height: 640, rendering: 'pixelated'},
  {viewport: {width: 360, height: 700}, width: 360, height: 480, rendering: 'auto'},
];

for (const {viewport, width, height, rendering} of VIEWPORTS) {
  test(`in ${viewport.width} x ${viewport.height} the screen shows ${width} x ${height}, centred`, async () => {
    const game = await session.openGame(viewport, RECORDING_MODULE);
    assert.deepEqual(await shown(game), {width, height, left: (viewport.width - width) / 2, rendering});
    await game.page.close();
  });
}

test('a window or a screen of another size is fitted again', async () => {
  const game = await session.openGame({width: 1000, height: 1320}, RECORDING_MODULE);
  await game.page.setViewport({width: 700, height: 900});
  assert.deepEqual(await shown(game), {width: 480, height: 640, left: 110, rendering: 'pixelated'});
  await game.page.evaluate(() => Module.trellinScreenSized(640, 480));
  assert.deepEqual(await shown(game), {width: 640, height: 480, left: 30, rendering: 'pixelated'});
  await game.page.close();
});
