// The game on a phone that lacks one of its libraries: the file taken out of the device's
// Windows/ folder (in IndexedDB) and the page reloaded, the error box shows, a finger pressing
// its OK button presses it, and lifting there dismisses it. Without the sensor library the game
// then ends with 0; without the device API library it goes on to its Home screen.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {afterEach, beforeEach, test} from 'node:test';

import {REPOSITORY, startSession} from './browser_session.js';
import {imageDifference, readPng} from './images.js';

const VIEWPORT = {width: 1000, height: 1320};
const HOME = readPng(join(REPOSITORY, 'docs', 'home.png'));
const BUTTON = [0xe4, 0xe4, 0xe4];
const PRESSED_BUTTON = [0xa8, 0xa8, 0xa8];
// The button's fill, inside its outline, is 118 pixels wide; the text beside it is narrower.
const LONGEST_OTHER_RUN = 100;

const PHONES = [
  {missing: 'HTCSensorSDK.dll', text: 'Unable to load Sensor DLL', plays: false},
  {missing: 'HTCAPI.dll', text: 'Unable to load HTC API DLL', plays: true},
];

// The middle of the box's button: of the rows that hold a longer run of `colour` than anything
// else on the screen, the middle row and the middle of its run.
function findButton(screen, colour) {
  const runs = [];
  for (let y = 0; y < screen.height; ++y) {
    for (let x = 0, start = 0; x <= screen.width; ++x) {
      const i = 4 * (y * screen.width + x);
      const same = x < screen.width && colour.every((part, k) => screen.data[i + k] === part);
      if (same) continue;
      if (x - start > LONGEST_OTHER_RUN) runs.push({y, start, end: x});
      start = x + 1;
    }
  }
  if (runs.length === 0) return null;
  const middle = runs[Math.floor(runs.length / 2)];
  return [Math.floor((middle.start + middle.end) / 2), middle.y];
}

let session;
beforeEach(async () => { session = await startSession(); });
afterEach(async () => { await session?.close(); });

for (const phone of PHONES) {
  test(`without ${phone.missing} the error box shows and OK dismisses it`, {timeout: 180_000}, async () => {
    const game = await session.openGame(VIEWPORT);
    await game.page.evaluate((file) => new Promise((resolve, reject) => {
      Module.FS.unlink(file);
      Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }), `/phone/Windows/${phone.missing}`);
    await game.reload();

    assert.deepEqual((await game.boxes()).map(({title, text}) => ({title, text})), [{title: 'Error', text: phone.text}],
                     game.transcript());
    const button = findButton(await game.screen(), BUTTON);
    assert.ok(button, 'no button shows');
    await game.down(...button);
    await game.settled();
    assert.ok(findButton(await game.screen(), PRESSED_BUTTON), 'the button does not show pressed');
    await game.up(...button);
    await game.settled();

    if (!phone.plays) {
      assert.equal(await game.ended(), 0, game.transcript());
      return;
    }
    assert.equal(await game.exitCode(), null, game.transcript());
    assert.equal(imageDifference(await game.screen(), HOME, `without-${phone.missing}-home`), null, game.transcript());
  });
}
