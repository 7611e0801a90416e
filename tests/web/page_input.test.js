// The page's own input glue, against a module that records what it is handed: where a pointer
// lands in screen pixels at a zoom of 2, which pointer and button is the finger, keys as virtual
// keys (Tab left to the page), the tab's focus as activation, the wheel's notches and press, and
// T as a tilt. Where a case needs chromium's own input events it runs in chromium alone.
import assert from 'node:assert/strict';
import {after, before, beforeEach, describe, test} from 'node:test';

import {CHROMIUM_ONLY, startSession} from './browser_session.js';
import {RECORDING_MODULE} from './recording_module.js';

const VIEWPORT = {width: 1000, height: 1320, hasTouch: true};

let session;
let game;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });
beforeEach(async () => {
  await game?.page.close();
  game = await session.openGame(VIEWPORT, RECORDING_MODULE);
});

async function recorded() {
  await game.settled();
  return game.page.evaluate(() => Module.recordedCalls.splice(0));
}

// Input events at CSS offsets from the canvas's top left corner.
async function canvasCorner() {
  return game.page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return {left: box.left, top: box.top};
  });
}
async function mouse(type, dx, dy, button = 'none', buttons = 0) {
  const {left, top} = await canvasCorner();
  await game.cdp.send('Input.dispatchMouseEvent', {type, x: left + dx, y: top + dy, button, buttons, clickCount: 1});
}
async function touch(type, points) {
  const {left, top} = await canvasCorner();
  await game.cdp.send('Input.dispatchTouchEvent',
                      {type, touchPoints: points.map(([id, dx, dy]) => ({id, x: left + dx, y: top + dy}))});
}

describe('the finger', {skip: CHROMIUM_ONLY}, () => {
  test('a mouse press, its moves to other pixels and its release, even off the screen', async () => {
    await mouse('mouseMoved', 41, 81);
    await mouse('mousePressed', 41, 81, 'left', 1);
    await mouse('mouseMoved', 41.9, 81.9, 'left', 1);
    await mouse('mouseMoved', 43, 80, 'left', 1);
    await mouse('mouseMoved', -5, 80, 'left', 1);
    await mouse('mouseReleased', -5, 80, 'left', 0);
    assert.deepEqual(await recorded(), [
      ['pointer', 0, 20, 40], ['pointer', 1, 21, 40], ['pointer', 1, -3, 40], ['pointer', 2, -3, 40]]);
  });

  test('the right button is no finger, the middle one presses the wheel', async () => {
    await mouse('mouseMoved', 41, 81);
    await mouse('mousePressed', 41, 81, 'right', 2);
    await mouse('mouseMoved', 61, 81, 'right', 2);
    await mouse('mouseReleased', 61, 81, 'right', 0);
    await mouse('mousePressed', 61, 81, 'middle', 4);
    await mouse('mouseReleased', 61, 81, 'middle', 0);
    assert.deepEqual(await recorded(), [['wheel_press']]);
  });

  test('of two fingers only the first counts, and a cancelled touch lifts where it was', async () => {
    await touch('touchStart', [[1, 100, 100]]);
    await touch('touchStart', [[1, 100, 100], [2, 300, 300]]);
    await touch('touchMove', [[1, 100, 100], [2, 320, 320]]);
    await touch('touchMove', [[1, 120, 104], [2, 320, 320]]);
    await touch('touchCancel', []);
    assert.deepEqual(await recorded(), [['pointer', 0, 50, 50], ['pointer', 1, 60, 52], ['pointer', 2, 60, 52]]);
  });
});

describe('keys', () => {
  const cases = [
    {keys: ['KeyQ'], calls: [['key', 1, 0x51], ['key', 0, 0x51]]},
    {keys: ['Digit7'], calls: [['key', 1, 0x37], ['key', 0, 0x37]]},
    {keys: ['Enter', 'Escape', ' ', 'Backspace'],
     calls: [0x0d, 0x1b, 0x20, 0x08].flatMap((key) => [['key', 1, key], ['key', 0, key]])},
    {keys: ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'],
     calls: [0x25, 0x26, 0x27, 0x28].flatMap((key) => [['key', 1, key], ['key', 0, key]])},
    {keys: ['Tab', 'F1', 'PageDown'], calls: []},
  ];
  for (const {keys, calls} of cases) {
    test(keys.join(' '), async () => {
      for (const key of keys) await game.page.keyboard.press(key);
      assert.deepEqual(await recorded(), calls);
    });
  }

  test('held with Shift or Ctrl, a key is still the one at its place', async () => {
    await game.page.keyboard.down('Shift');
    await game.page.keyboard.press('Digit1');
    await game.page.keyboard.up('Shift');
    await game.page.keyboard.down('Control');
    await game.page.keyboard.press('KeyQ');
    await game.page.keyboard.up('Control');
    assert.deepEqual(await recorded(), [
      ['key', 1, 0x10], ['key', 1, 0x31], ['key', 0, 0x31], ['key', 0, 0x10],
      ['key', 1, 0x11], ['key', 1, 0x51], ['key', 0, 0x51], ['key', 0, 0x11]]);
  });

  test('a held key repeats as further presses', async () => {
    await game.page.keyboard.down('KeyA');
    await game.page.keyboard.down('KeyA');
    await game.page.keyboard.up('KeyA');
    assert.deepEqual(await recorded(), [['key', 1, 0x41], ['key', 1, 0x41], ['key', 0, 0x41]]);
  });
});

test('the window deactivates while another tab is in front, and activates when this one is again', async () => {
  const other = await session.browser.newPage();
  assert.deepEqual(await recorded(), [['focus', 0]]);
  await game.page.bringToFront();
  assert.deepEqual(await recorded(), [['focus', 1]]);
  await other.close();
});

describe('the phone', () => {
  test('T tilts once however long it is held', async () => {
    await game.page.keyboard.down('KeyT');
    await game.page.keyboard.down('KeyT');
    await game.page.keyboard.up('KeyT');
    assert.deepEqual(await recorded(), [['tilt']]);
  });

  test('the wheel turns a notch per 100 pixels, clockwise away from the person, keeping the rest', {skip: CHROMIUM_ONLY}, async () => {
    await mouse('mouseMoved', 100, 100);
    for (const deltaY of [-250, -50, 300, 40]) {
      const {left, top} = await canvasCorner();
      await game.cdp.send('Input.dispatchMouseEvent', {type: 'mouseWheel', x: left + 100, y: top + 100, deltaX: 0, deltaY});
    }
    await game.page.evaluate(() => document.getElementById('screen').dispatchEvent(
      new WheelEvent('wheel', {deltaY: 3, deltaMode: WheelEvent.DOM_DELTA_LINE, cancelable: true})));
    assert.deepEqual(await recorded(), [['wheel', 2], ['wheel', 1], ['wheel', -3], ['wheel', -1]]);
  });
});
