// One headless browser with a profile of its own and the built site served to it: what each
// test file starts, and removes again (browser, profile folder and server) when it is done.
// Chromium unless TRELLIN_BROWSER=firefox asks for Debian's Firefox ESR (over WebDriver BiDi).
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
const FIREFOX = process.env.TRELLIN_FIREFOX ?? '/usr/bin/firefox-esr';
export const BROWSER = process.env.TRELLIN_BROWSER ?? 'chrome';
// For a test's `skip`: what only chromium's DevTools protocol can do, false in chromium.
export const CHROMIUM_ONLY = BROWSER !== 'chrome' && 'it needs chromium\'s DevTools protocol';

const LAUNCH = {
  // Root runs chromium only without its sandbox.
  chrome: {browser: 'chrome', executablePath: CHROMIUM, args: ['--no-sandbox', '--no-first-run', '--no-default-browser-check']},
  firefox: {browser: 'firefox', protocol: 'webDriverBiDi', executablePath: FIREFOX},
};

// The page keeps no service worker, so that every fetch of trellin.js gets `module`.
async function replaceModule(page, module) {
  await page.evaluateOnNewDocument(() => { delete Navigator.prototype.serviceWorker; });
  await page.setRequestInterception(true);
  // A page closed while its request waits leaves nothing to answer.
  page.on('request', (request) => {
    if (new URL(request.url()).pathname.endsWith('/trellin.js')) {
      request.respond({contentType: 'text/javascript', body: module}).catch(() => {});
    } else {
      request.continue().catch(() => {});
    }
  });
}

// `folder` is what the server serves: the built site unless given (a folder that holds it under
// other names, say).
export async function startSession({folder = SITE} = {}) {
  if (!existsSync(join(SITE, 'index.html'))) throw new Error(`no built site in ${SITE}`);
  const profile = await mkdtemp(join(tmpdir(), 'trellin-web-profile-'));
  const server = await serveSite(folder);
  let browser;
  try {
    browser = await puppeteer.launch({...LAUNCH[BROWSER], headless: true, userDataDir: profile});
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
    // `path` is where on the server the page is (the site is served under any folder);
    // `prepare(page)`, when given, runs before the page loads.
    async openGame(viewport, module, path = '', prepare) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      if (module) await replaceModule(page, module);
      if (prepare) await prepare(page);
      const cdp = BROWSER === 'chrome' ? await page.createCDPSession() : null;
      const game = new GamePage(page, cdp, viewport.hasTouch ? 'touch' : 'mouse');
      await game.load(server.url + path);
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
