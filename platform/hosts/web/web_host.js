// The browser host's half in the page: the canvas, the page's hooks, and the program's wait.
mergeInto(LibraryManager.library, {
  trellin_web_open_screen: function(width, height) {
    const canvas = Module.canvas;
    if (!canvas) return;
    canvas.width = width;
    canvas.height = height;
    Module.trellinContext = canvas.getContext('2d');
    Module.trellinFramesShown = 0;
    if (Module.trellinScreenSized) Module.trellinScreenSized(width, height);
  },

  trellin_web_show: function(rgba, width, left, top, right, bottom) {
    const context = Module.trellinContext;
    if (!context || right <= left || bottom <= top) return;
    // The rows from `top` to `bottom`, whole, as one image; only the damaged part is put.
    const rows = new Uint8ClampedArray(HEAPU8.buffer, rgba + top * width * 4, (bottom - top) * width * 4);
    context.putImageData(new ImageData(rows, width, bottom - top), 0, top, left, 0, right - left, bottom - top);
  },

  trellin_web_caption: function(caption) {
    if (Module.trellinCaption) Module.trellinCaption(UTF8ToString(caption));
  },

  trellin_web_frame_shown: function() {
    Module.trellinFramesShown = (Module.trellinFramesShown || 0) + 1;
    if (Module.trellinFrame) Module.trellinFrame(Module.trellinFramesShown);
  },

  // Sleeps through the browser's event loop until the time has passed (never, for -1) or input
  // arrives: each input export ends the sleep through Module.trellinWakeUp. The program is idle
  // meanwhile; the time it took since its last wait is added up for the page's benchmark, and
  // its waits are counted (Module.trellinWaits).
  //
  // While the page is hidden nobody sees its frames: the program's timers then get at most one
  // turn a second, each sleep lasting until a second after the last one ended (their own steps
  // are the program's, as they were). The page seen again ends the sleep at once, so the frame
  // it shows is the program's latest.
  trellin_web_wait__deps: ['$Asyncify'],
  trellin_web_wait: function(milliseconds, programMilliseconds) {
    const hiddenTurnMs = 1000;
    // Called again as the program resumes (Asyncify's rewind): the page hears of each wait once.
    if (Asyncify.state !== Asyncify.State.Rewinding) {
      Module.trellinProgramMs = (Module.trellinProgramMs || 0) + programMilliseconds;
      Module.trellinWaits = (Module.trellinWaits || 0) + 1;
      if (Module.trellinIdle) Module.trellinIdle();
    }
    return Asyncify.handleSleep(function(wakeUp) {
      let timer = null;
      const finish = function() {
        if (Module.trellinWakeUp !== finish) return;
        Module.trellinWakeUp = null;
        if (timer !== null) clearTimeout(timer);
        document.removeEventListener('visibilitychange', seen);
        Module.trellinLastWake = performance.now();
        wakeUp();
      };
      const seen = function() {
        if (document.visibilityState === 'visible') finish();
      };
      Module.trellinWakeUp = finish;
      if (milliseconds >= 0 && typeof document !== 'undefined' && document.visibilityState === 'hidden') {
        const nextTurn = (Module.trellinLastWake || 0) + hiddenTurnMs - performance.now();
        milliseconds = Math.max(milliseconds, nextTurn);
        document.addEventListener('visibilitychange', seen);
      }
      if (milliseconds >= 0) timer = setTimeout(finish, milliseconds);
    });
  },

  trellin_web_bring_to_front: function() {
    if (Module.trellinBringToFront) Module.trellinBringToFront();
  },

  trellin_web_screen_texts: function(texts, count) {
    if (!Module.trellinScreenTexts) return;
    const words = [];
    for (let i = 0; i < count; ++i) words.push(UTF8ToString(HEAPU32[(texts >> 2) + i]));
    Module.trellinScreenTexts(words);
  },

  trellin_web_message_box: function(owner, title, text) {
    if (Module.trellinMessageBox)
      Module.trellinMessageBox(owner ? UTF8ToString(owner) : null, UTF8ToString(title), UTF8ToString(text));
  },
});
