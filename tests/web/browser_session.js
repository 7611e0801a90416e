// One headless chromium with a profile of its own and the built site served to it: what each
// test file starts, and removes again (browser, profile folder and server) when it is done.
import {existsSync} from 'node:fs';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

import {GamePage} from './game_page.js';
import {serveSite} from './site_server.js';

const here = dirname(fileURLToPath(import.meta.url));
// The sources (for docs/): TRELLIN_SOURCE_DIR, or the checkout these files are in.
export const REPOSITORY = process.env.TRELLIN_SOURCE_DIR ?? join(here, '..', '..');
// The site the web build made: build-web/site unless TRELLIN_WEB_SITE names another.
export const SITE = process.env.TRELLIN_WEB_SITE ?? join(REPOSITORY, 'build-web', 'site');
const CHROMIUM = process.env.TRELLIN_CHROMIUM ?? '/usr/bin/chromium';

async function replaceModule(page, module) {
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname.endsWith('/trellin.js')) {
      request.respond({contentType: 'text/javascript', body: module});
    } else {
      request.continue();
    }
  });
}

// `folder` is what the server serves (the built site unless given); `onServed` hears of each
// request it answered.
export async function startSession({folder = SITE, onServed} = {}) {
  if (!existsSync(join(SITE, 'index.html'))) throw new Error(`no built site in ${SITE}`);
  const profile = await mkdtemp(join(tmpdir(), 'trellin-web-profile-'));
  const server = await serveSite(folder, {onServed});
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      userDataDir: profile,
      // Root runs chromium only without its sandbox.
      args: ['--no-sandbox', '--no-first-run', '--no-default-browser-check'],
    });
  } catch (error) {
    await server.close();
    await rm(profile, {recursive: true, force: true});
    throw error;
  }
  return {
    url: server.url,
    browser,
    // A new tab showing the game; `viewport` as puppeteer takes it. With `module` (the text
    // of a script) the page gets that in place of trellin.js, and no service worker.
    async openGame(viewport, module) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      if (module) await replaceModule(page, module);
      const game = new GamePage(page, await page.createCDPSession(), viewport.hasTouch ? 'touch' : 'mouse');
      await game.load(server.url);
      return game;
    },
    // The server goes away, as the network does when the phone is offline.
    stopServing: () => server.close(),
    async close() {
      await browser.close();
      await server.close();
      await rm(profile, {recursive: true, force: true});
    },
  };
}
