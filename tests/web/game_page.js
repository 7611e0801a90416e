// One tab with the game: a finger on its screen as real input events at the page's zoom (the
// mouse, or a touch screen), the screen's pixels as the canvas holds them, and what the page
// learnt from the program (its boxes, its exit code, the notice in place of the screen).
const STARTED_WITHIN_MS = 60_000;
// Only a program that hangs, or never tells the page it ended, takes this long to catch up.
const SETTLED_WITHIN_MS = 30_000;

export class GamePage {
  constructor(page, cdp, pointer) {
    this.page = page;
    this.cdp = cdp;
    this.pointer = pointer;
    this.pressed = false;
    this.output = [];
    // Less chromium's advice on the tests' own reads of the canvas.
    page.on('console', (message) => {
      if (!message.text().startsWith('Canvas2D: Multiple readback')) this.output.push(message.text());
    });
    page.on('pageerror', (error) => this.output.push(`page error: ${error.message}`));
  }

  async load(url) {
    await this.page.goto(url, {waitUntil: 'load'});
    await this.started();
  }

  async reload() {
    this.pressed = false;
    await this.page.reload({waitUntil: 'load'});
    await this.started();
  }

  // Until the program has shown its first frame or ended, then until it has caught up.
  async started() {
    try {
      await this.page.waitForFunction(
        () => (Module.trellinFramesShown ?? 0) > 0 || Module.trellinExitCode !== null ||
              !document.getElementById('notice').hidden,
        {timeout: STARTED_WITHIN_MS});
    } catch {
      throw new Error(`the program neither showed a frame nor ended: ${await this.page.evaluate(() => trellinActivity())}` +
                      `\n${this.transcript()}`);
    }
    await this.settled();
  }

  async settled() {
    const caughtUp = await this.page.evaluate((within) => Promise.race([
      trellinSettled().then(() => null),
      new Promise((resolve) => setTimeout(() => resolve(trellinActivity()), within)),
    ]), SETTLED_WITHIN_MS);
    if (caughtUp !== null) throw new Error(`the program did not catch up: ${caughtUp}\n${this.transcript()}`);
  }

  // Where screen pixel (x, y) is on the page: the middle of it, at the canvas's CSS scale.
  async pagePoint(x, y) {
    const {left, top, scale} = await this.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const box = canvas.getBoundingClientRect();
      return {left: box.left, top: box.top, scale: box.width / canvas.width};
    });
    return {x: left + (x + 0.5) * scale, y: top + (y + 0.5) * scale};
  }

  async down(x, y) {
    const at = await this.pagePoint(x, y);
    if (this.pointer === 'touch') {
      await this.touch('touchStart', [at]);
    } else {
      await this.mouse('mouseMoved', at, 'none', 0);
      await this.mouse('mousePressed', at, 'left', 1);
    }
    this.pressed = true;
  }

  async move(x, y) {
    const at = await this.pagePoint(x, y);
    if (this.pointer === 'touch') await this.touch('touchMove', [at]);
    else await this.mouse('mouseMoved', at, this.pressed ? 'left' : 'none', this.pressed ? 1 : 0);
  }

  // A mouse may be released where it never went down, as the script's lone releases are; a
  // finger must have touched first.
  async up(x, y) {
    const at = await this.pagePoint(x, y);
    if (this.pointer === 'touch') {
      if (!this.pressed) throw new Error(`a finger cannot lift at ${x} ${y} without touching first`);
      await this.touch('touchMove', [at]);
      await this.touch('touchEnd', []);
    } else {
      if (!this.pressed) await this.mouse('mouseMoved', at, 'none', 0);
      await this.mouse('mouseReleased', at, 'left', 0);
    }
    this.pressed = false;
  }

  async tap(x, y) {
    await this.down(x, y);
    await this.settled();
    await this.up(x, y);
    await this.settled();
  }

  // Chromium takes the input as its DevTools protocol's events; another browser as WebDriver's
  // actions, where a lone release (no button held) is no action, so the page gets it as the
  // browser would send it.
  mouse(type, at, button, buttons) {
    if (this.cdp) return this.cdp.send('Input.dispatchMouseEvent', {type, x: at.x, y: at.y, button, buttons, clickCount: 1});
    const mouse = this.page.mouse;
    if (type === 'mouseMoved') return mouse.move(at.x, at.y);
    if (type === 'mousePressed') return mouse.down({button});
    if (this.pressed) return mouse.up({button});
    return this.page.evaluate(({x, y}) => document.elementFromPoint(x, y).dispatchEvent(new PointerEvent('pointerup', {
      bubbles: true, isPrimary: true, pointerId: 1, pointerType: 'mouse', button: 0, buttons: 0, clientX: x, clientY: y})), at);
  }

  touch(type, points) {
    if (this.cdp) return this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: 1}))});
    const screen = this.page.touchscreen;
    if (type === 'touchStart') return screen.touchStart(points[0].x, points[0].y);
    if (type === 'touchMove') return screen.touchMove(points[0].x, points[0].y);
    return screen.touchEnd();
  }

  // The canvas's pixels, RGBA, row by row.
  async screen() {
    const {width, height, data} = await this.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
      return {width: canvas.width, height: canvas.height, data: btoa(text)};
    });
    return {width, height, data: Buffer.from(data, 'base64')};
  }

  // The canvas's size on the page in CSS pixels.
  cssSize() {
    return this.page.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return {width: box.width, height: box.height};
    });
  }

  exitCode() { return this.page.evaluate(() => Module.trellinExitCode); }
  boxes() { return this.page.evaluate(() => Module.trellinBoxes); }
  notice() {
    return this.page.evaluate(() => {
      const notice = document.getElementById('notice');
      return notice.hidden ? null : document.getElementById('notice-text').textContent;
    });
  }

  // Until the program has ended; its exit code.
  async ended() {
    try {
      await this.page.waitForFunction(() => Module.trellinExitCode !== null, {timeout: STARTED_WITHIN_MS});
    } catch {
      throw new Error(`the program never ended: ${await this.page.evaluate(() => trellinActivity())}`);
    }
    return this.exitCode();
  }

  // What the program and the page wrote, for a failure's message.
  transcript() { return this.output.join('\n'); }
}
