// When the program has caught up: it has handled all input sent to it (it went idle since the
// last was sent) and has shown no new frame for a while, so that its 25 ms frame timer has had
// its turn. Tests wait for this before they look at the screen.
(function (page) {
  'use strict';
  const SETTLED_QUIET_MS = 60;
  const SETTLED_POLL_MS = 10;

  class Settling {
    constructor() {
      this.inputsSent = 0;
      this.inputsHandled = 0;
      this.frames = 0;
      this.ended = false;
    }

    noteInput() { this.inputsSent += 1; }
    // The program waits for input: everything sent before this has been handled.
    noteIdle() { this.inputsHandled = this.inputsSent; }
    noteFrame(count) { this.frames = count; }
    noteEnd() { this.ended = true; }

    // What a test that waited too long says about the program.
    describe() {
      return `${this.inputsSent} inputs sent, ${this.inputsHandled} handled; ${this.frames} frames shown; ` +
             (this.ended ? 'ended' : 'running');
    }

    // Resolves once everything sent so far has been handled and no frame came for a while.
    settled() {
      const wanted = this.inputsSent;
      return new Promise((resolve) => {
        let frames = null;
        let since = 0;
        const poll = () => {
          if (this.ended) return resolve();
          if (this.inputsHandled >= wanted) {
            const now = performance.now();
            if (frames !== this.frames) {
              frames = this.frames;
              since = now;
            } else if (now - since >= SETTLED_QUIET_MS) {
              return resolve();
            }
          }
          setTimeout(poll, SETTLED_POLL_MS);
        };
        poll();
      });
    }
  }

  page.Settling = Settling;
})(self.TrellinPage ??= {});
