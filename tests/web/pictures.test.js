// The README's pictures script played on the page with the mouse, at a zoom of 2: at each
// snapshot the canvas holds exactly the picture the native headless game made, and the release
// in the top strip ends the program with 0.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {REPOSITORY, startSession} from './browser_session.js';
import {imageDifference, readPng} from './images.js';
import {readScript} from './pictures_script.js';

const DOCS = join(REPOSITORY, 'docs');
// Room for the 480 x 640 screen twice over, and the line of the licence link below it.
const VIEWPORT = {width: 1000, height: 1320};

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('the pictures script gives the native pictures on the canvas', {timeout: 180_000}, async () => {
  const game = await session.openGame(VIEWPORT);
  assert.deepEqual(await game.cssSize(), {width: 960, height: 1280});

  const differences = [];
  // As the native headless host does, each step waits until the program caught up with the last.
  const play = async ({command, args, line}) => {
    const [x, y] = args.map(Number);
    switch (command) {
      case 'down': await game.down(x, y); break;
      case 'move': await game.move(x, y); break;
      case 'up': await game.up(x, y); break;
      case 'snap': {
        const name = `pictures-${args[0].replace(/\.png$/, '')}`;
        const difference = imageDifference(await game.screen(), readPng(join(DOCS, args[0])), name);
        if (difference) differences.push(`line ${line}, ${args[0]}: ${difference}`);
        break;
      }
      default: throw new Error(`line ${line}: the page test has no '${command}'`);
    }
    await game.settled();
  };
  // The pictures taken before a step that failed are reported all the same.
  let stopped = null;
  for (const step of readScript(join(DOCS, 'pictures.script'))) {
    try {
      await play(step);
    } catch (error) {
      stopped = new Error(`line ${step.line}: ${error.message}`);
      break;
    }
  }
  assert.deepEqual(differences, [], game.transcript());
  if (stopped) throw stopped;
  assert.equal(await game.ended(), 0, game.transcript());
});
