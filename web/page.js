// The page around the program: the Module that trellin.js reads, the hooks the runtime calls
// on it, and the notices the page shows in place of the screen.
var Module = (function (page) {
  'use strict';
  const canvas = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const spoken = document.getElementById('spoken');
  const settling = new page.Settling();
  const fitScreen = page.keepScreenFitted(canvas, document.getElementById('stage'));
  let running = false;
  let caption = 'Trellin';

  // Calls one of the program's exports, counting it as input, while the program runs.
  function send(name, ...args) {
    if (!running) return;
    settling.noteInput();
    program[name](...args);
  }

  function showNotice(text) {
    canvas.hidden = true;
    notice.textContent = text;
    notice.hidden = false;
  }

  // For tests: resolves once the program has caught up with all input sent so far.
  window.trellinSettled = () => settling.settled();
  window.trellinActivity = () => settling.describe();

  const program = {
    canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // What the page saw, for tests and for a look in the console.
    trellinExitCode: null,
    trellinBoxes: [],
    trellinAskedForward: 0,

    onRuntimeInitialized() {
      running = true;
      page.connectInput(canvas, send);
      page.connectMotionTilt(canvas, send);
    },
    onExit(code) {
      running = false;
      program.trellinExitCode = code;
      settling.noteEnd();
      if (!canvas.hidden) showNotice('Trellin has ended. Reload the page to play again.');
    },
    onAbort(what) {
      running = false;
      settling.noteEnd();
      showNotice(`Trellin stopped with an error: ${what}`);
    },

    trellinScreenSized(width, height) {
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      fitScreen();
    },
    trellinCaption(text) {
      caption = text || 'Trellin';
      document.title = caption;
    },
    trellinFrame(count) { settling.noteFrame(count); },
    trellinIdle() { settling.noteIdle(); },
    trellinMessageBox(owner, title, text) {
      program.trellinBoxes.push({owner, title, text});
      spoken.textContent = `${title}: ${text}`;
    },
    trellinAlreadyOpen() {
      running = false;
      showNotice('Trellin is already open in another tab.');
    },
    // Another tab of this browser started the game: this one comes forward, and its title
    // blinks for a moment where the browser will not bring it forward.
    trellinBringToFront() {
      program.trellinAskedForward += 1;
      window.focus();
      document.title = `\u25cf ${caption}`;
      setTimeout(() => { document.title = caption; }, 1500);
    },
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => navigator.serviceWorker.register('service-worker.js').catch(() => {}));
  }
  return program;
})(self.TrellinPage);
