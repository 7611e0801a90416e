// The page around the program: the Module that trellin.js reads, the hooks the runtime calls
// on it, and the notices the page shows in place of the screen. The program can end and start
// again in the same page: each run has a Module of its own, and `Module` is the latest.
var Module = (function (page) {
  'use strict';
  const canvas = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeAction = document.getElementById('notice-action');
  const spoken = document.getElementById('spoken');
  const fitScreen = page.keepScreenFitted(canvas, document.getElementById('stage'));
  let settling = null;
  let running = null;  // the Module of the run that takes input, while it runs
  let caption = 'Trellin';

  // Calls one of the program's exports, counting it as input, while the program runs.
  function send(name, ...args) {
    if (!running) return;
    settling.noteInput();
    running[name](...args);
  }

  // `action`, when given, is the notice's one button: {label, run}.
  function showNotice(text, action) {
    canvas.hidden = true;
    noticeText.textContent = text;
    noticeAction.hidden = !action;
    noticeAction.textContent = action ? action.label : '';
    noticeAction.onclick = action ? () => action.run() : null;
    notice.hidden = false;
  }

  function hideNotice() {
    notice.hidden = true;
    canvas.hidden = false;
  }

  // A line of the page under the screen, with a button when `action` is given.
  function pageLine(id) {
    const line = document.getElementById(id);
    const text = document.getElementById(`${id}-text`);
    const button = document.getElementById(`${id}-action`);
    return {
      say(words, action) {
        text.textContent = words;
        button.hidden = !action;
        button.onclick = action ? () => action() : null;
        line.hidden = false;
      },
      clear() { line.hidden = true; },
    };
  }

  // For tests: resolves once the program has caught up with all input sent so far.
  window.trellinSettled = () => settling.settled();
  window.trellinActivity = () => settling.describe();

  // Starts the program again once the last run's device is stored: trellin.js once more, in a
  // scope of its own, on a new Module.
  async function startAgain(ended) {
    canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
    hideNotice();
    const next = newRun();
    await ended.trellinDeviceStored;
    try {
      const response = await fetch('trellin.js');
      if (!response.ok) throw new Error(`trellin.js: ${response.status} ${response.statusText}`);
      new Function('Module', await response.text())(next);
    } catch (error) {
      showNotice(`Trellin could not start again: ${error.message}`, {label: 'Reload', run: () => location.reload()});
    }
  }

  // The program is open in another tab: it starts here by itself once that tab lets it go.
  function waitForTheGame(ended) {
    showNotice('Trellin is already open in another tab. It starts here once that tab is closed.');
    if (navigator.locks) navigator.locks.request(ended.trellinLockName, () => { setTimeout(() => startAgain(ended)); });
  }

  function newRun() {
    settling = new page.Settling();
    running = null;
    const run = {
      canvas,
      arguments: [],
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      // What the page saw, for tests and for a look in the console.
      trellinExitCode: null,
      trellinBoxes: [],
      trellinAskedForward: 0,

      onRuntimeInitialized() { running = run; },
      onExit(code) {
        running = null;
        run.trellinExitCode = code;
        settling.noteEnd();
        // A second tab that found the game elsewhere ends with 0, and waits for it instead.
        if (code !== 0 || !run.trellinOtherTab)
          showNotice('Trellin has ended.', {label: 'Play again', run: () => startAgain(run)});
      },
      onAbort(what) {
        running = null;
        settling.noteEnd();
        showNotice(`Trellin stopped with an error: ${what}`, {label: 'Reload', run: () => location.reload()});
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
      // The texts of the screen just shown, as the program drew them: said when they change.
      trellinScreenTexts(texts) {
        const words = texts.join('\n');
        if (spoken.textContent !== words) spoken.textContent = words;
      },
      trellinMessageBox(owner, title, text) {
        run.trellinBoxes.push({owner, title, text});
        spoken.textContent = `${title}: ${text}`;
      },
      trellinAlreadyOpen() { waitForTheGame(run); },
      // Another tab of this browser started the game: this one comes forward, and its title
      // blinks for a moment where the browser will not bring it forward.
      trellinBringToFront() {
        run.trellinAskedForward += 1;
        window.focus();
        document.title = `\u25cf ${caption}`;
        setTimeout(() => { document.title = caption; }, 1500);
      },
    };
    window.Module = run;
    return run;
  }

  page.connectInput(canvas, send);
  page.connectMotionTilt(canvas, send, pageLine('motion'));

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    // The worker tells once a new version is cached whole; it takes over at the next reload.
    const workers = navigator.serviceWorker;
    const tellUpdate = () => { document.getElementById('update').hidden = false; };
    workers.addEventListener('message', (event) => {
      if (event.data && event.data.type === 'update-ready') tellUpdate();
    });
    // A page still loading when the new worker takes over misses its word; that the worker it
    // was opened under gave way to another says the same. The first worker taking over a
    // first visit is no update.
    let controller = workers.controller;
    workers.addEventListener('controllerchange', () => {
      if (controller) tellUpdate();
      controller = workers.controller;
    });
    window.addEventListener('load', () => navigator.serviceWorker.register('service-worker.js').catch(() => {}));
  }
  return newRun();
})(self.TrellinPage);
