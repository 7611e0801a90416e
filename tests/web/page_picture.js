// The README's picture of the page: a game in play in a desktop browser window at one device
// pixel a pixel, taken in headless chromium from the built site (the `web-page-picture` target).
import {writeFile} from 'node:fs/promises';
import {join} from 'node:path';

import {REPOSITORY, startSession} from './browser_session.js';
import {LOWER_BUTTON, cellCentre} from './game_spots.js';

const session = await startSession();
try {
  const game = await session.openGame({width: 640, height: 720});
  await game.tap(...LOWER_BUTTON);
  // O in the centre, X in the corner, O in the opposite corner: X to move.
  for (const cell of [4, 0, 8]) await game.tap(...cellCentre(cell));
  await game.settled();
  await writeFile(join(REPOSITORY, 'docs', 'web', 'page.png'), await game.page.screenshot());
} finally {
  await session.close();
}
