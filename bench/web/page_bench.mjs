// What the page costs: the size of each of its files as sent (brotli, gzip or as it is), the time
// from navigation to its first frame, what the page needs to play (sent compressed), and what a first visit downloads (a browser with nothing
// cached opens the page and its service worker caches the site: every request the server
// answered and every byte of body it sent, the page's and the worker's alike); idle on Home for a while, the share of a core the page's thread takes and the program's time per
// repaint (every 25 ms); and with a finger sliding along the tab bar, the time per frame shown.
// Script time is all of the page's JavaScript and WebAssembly (the page's input handlers and the
// browser's own work included); program time is the program's alone, from the end of one of its
// waits to the start of the next, as the browser host counts it. A benchmark, run by hand after `scripts/web build`:
//   node bench/web/page_bench.mjs [SITE_FOLDER [IDLE_SECONDS]]   (build-web/site, 60)
// It uses the page tests' puppeteer-core (build-web/tests/web/node_modules) and Debian's chromium.
import {createRequire} from 'node:module';
import {existsSync, readdirSync, statSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const repository = resolve(fileURLToPath(import.meta.url), '../../..');
const site = resolve(process.argv[2] ?? join(repository, 'build-web/site'));
const idleSeconds = Number(process.argv[3] ?? 60);
const require = createRequire(join(repository, 'build-web/tests/web/'));
const puppeteer = require('puppeteer-core');
const {serveSite} = await import(join(repository, 'tests/web/site_server.js'));

const sizeOf = (path) => (existsSync(path) ? statSync(path).size : undefined);
const fileSizes = {};
for (const name of readdirSync(site).filter((name) => !/\.(br|gz)$/.test(name)).sort())
  fileSizes[name] = {plain: sizeOf(join(site, name)), brotli: sizeOf(join(site, `${name}.br`)), gzip: sizeOf(join(site, `${name}.gz`))};
const sent = (name) => fileSizes[name].brotli ?? fileSizes[name].plain;
// What a visit needs to show the game and play it: the page, its style and scripts, the module
// and its data, the manifest and the icon the browser's tab asks for at once, and the worker the
// page registers. The larger icons and the screenshots are not: only an install asks for them
// (the worker caches them too, which the first visit's bytes below count).
const PAGE_NEEDS = ['index.html', 'page.css', 'screen_fit.js', 'page_input.js', 'motion_tilt.js', 'settling.js', 'page.js',
                    'trellin.js', 'trellin.wasm', 'trellin.data', 'manifest.webmanifest', 'icon-64.png', 'service-worker.js'];

const answers = [];
const server = await serveSite(site, {onServed: (answer) => answers.push(answer)});
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox']});
try {
  const page = await browser.newPage();
  const started = Date.now();
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.trellinFramesShown > 0, {timeout: 30000});
  const firstFrameMs = Date.now() - started;
  // The worker has cached the site once it is active; a second more lets any late request land.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active?.state !== 'activated') await new Promise((done) => setTimeout(done, 50));
  });
  await new Promise((done) => setTimeout(done, 1000));
  const firstVisit = {requests: answers.length, bytes: answers.reduce((sum, answer) => sum + answer.bytes, 0), byPath: {}};
  for (const {path, bytes} of answers) {
    const entry = firstVisit.byPath[path] ??= {requests: 0, bytes: 0};
    entry.requests += 1;
    entry.bytes += bytes;
  }
  // The program paints on a timer; counting its paints needs no hook of its own: each paint is a
  // wait that ended for the timer, and the page's idle hook runs at each wait.
  await page.evaluate(() => {
    window.benchWaits = 0;
    const idle = Module.trellinIdle;
    Module.trellinIdle = () => { ++window.benchWaits; if (idle) idle(); };
  });
  await new Promise((done) => setTimeout(done, 2000));
  const before = await page.metrics();
  const programBefore = await page.evaluate(() => Module.trellinProgramMs);
  const waitsBefore = await page.evaluate(() => window.benchWaits);
  const framesBefore = await page.evaluate(() => Module.trellinFramesShown);
  await new Promise((done) => setTimeout(done, idleSeconds * 1000));
  const after = await page.metrics();
  const waits = (await page.evaluate(() => window.benchWaits)) - waitsBefore;
  const program = (await page.evaluate(() => Module.trellinProgramMs)) - programBefore;
  const shown = (await page.evaluate(() => Module.trellinFramesShown)) - framesBefore;
  const task = after.TaskDuration - before.TaskDuration;
  const script = after.ScriptDuration - before.ScriptDuration;

  // A finger sliding to and fro along the tab bar: every frame differs.
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, scale: r.width / c.width};
  });
  const at = (x, y) => [box.x + x * box.scale, box.y + y * box.scale];
  await page.mouse.move(...at(60, 600));
  await page.mouse.down();
  const slideBefore = await page.metrics();
  const slideProgramBefore = await page.evaluate(() => Module.trellinProgramMs);
  const slideFramesBefore = await page.evaluate(() => Module.trellinFramesShown);
  for (let step = 0; step < 400; ++step) {
    await page.mouse.move(...at(60 + Math.abs((step * 12) % 720 - 360), 600));
    await new Promise((done) => setTimeout(done, 25));
  }
  const slideAfter = await page.metrics();
  const slideProgram = (await page.evaluate(() => Module.trellinProgramMs)) - slideProgramBefore;
  const slideFrames = (await page.evaluate(() => Module.trellinFramesShown)) - slideFramesBefore;
  await page.mouse.up();
  const slideScript = slideAfter.ScriptDuration - slideBefore.ScriptDuration;
  console.log(JSON.stringify({
    fileSizes,
    moduleBytesSent: sent('trellin.wasm') + sent('trellin.js') + sent('trellin.data'),
    pageNeedsBytesSent: PAGE_NEEDS.reduce((sum, name) => sum + sent(name), 0),
    firstFrameMs,
    firstVisit,
    idleSeconds,
    idleCorePercent: +(100 * task / idleSeconds).toFixed(2),
    programWaits: waits,
    scriptMsPerWait: +(1000 * script / Math.max(waits, 1)).toFixed(3),
    programMsPerRepaint: +(program / Math.max(waits, 1)).toFixed(3),
    framesShownWhileIdle: shown,
    framesShownSliding: slideFrames,
    scriptMsPerFrameSliding: +(1000 * slideScript / Math.max(slideFrames, 1)).toFixed(3),
    programMsPerFrameSliding: +(slideProgram / Math.max(slideFrames, 1)).toFixed(3),
  }, null, 1));
} finally {
  await browser.close();
  await server.close();
}
