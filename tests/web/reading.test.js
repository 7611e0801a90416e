// The page for someone who does not use a pointer: Tab reaches the Licences link (the program
// takes no keys, so Tab stays the page's), focus shows, the link is legible; and a screen reader
// hears, in a polite live region, the texts the program drew on the screen it shows now.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {startSession} from './browser_session.js';
import {LOWER_BUTTON, cellCentre} from './game_spots.js';
import {contrast} from './page_looks.js';

const VIEWPORT = {width: 1000, height: 1320};

let session;
let game;
before(async () => {
  session = await startSession();
  game = await session.openGame(VIEWPORT);
});
after(async () => { await session?.close(); });

test('Tab reaches the Licences link, which shows its focus and reads well on the page', async () => {
  await game.page.keyboard.press('Tab');
  const link = await game.page.evaluate(() => {
    const focused = document.activeElement;
    const style = getComputedStyle(focused);
    return {text: focused.textContent, outline: style.outlineStyle, outlineWidth: parseFloat(style.outlineWidth),
            color: style.color, page: getComputedStyle(document.body).backgroundColor};
  });
  assert.equal(link.text, 'Licences');
  assert.notEqual(link.outline, 'none');
  assert.ok(link.outlineWidth >= 2, `an outline of ${link.outlineWidth} px`);
  const ratio = contrast(link.color, link.page);
  assert.ok(ratio >= 4.5, `the link's contrast is ${ratio.toFixed(2)}:1`);
  await game.page.evaluate(() => document.activeElement.blur());
});

const spoken = () => game.page.$eval('#spoken', (region) => ({polite: region.getAttribute('aria-live'), text: region.textContent}));

test('the live region says what the screen shows, and follows it as it changes', async () => {
  const home = await spoken();
  assert.equal(home.polite, 'polite');
  for (const tab of ['HOME', 'SETTINGS', 'SAVE', 'SCORES']) assert.ok(home.text.includes(tab), home.text);

  await game.tap(...LOWER_BUTTON);
  assert.match((await spoken()).text, /Player 1's turn/);
  await game.tap(...cellCentre(4));
  const after = (await spoken()).text;
  assert.match(after, /Player 2's turn/);
  assert.doesNotMatch(after, /Player 1's turn/);
});
