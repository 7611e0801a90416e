// A stand-in for trellin.js that only records what the page hands the program, for the tests
// of the page's own input glue: it keeps the module's side of the contract (the screen size,
// a first frame, an idle after each call) and nothing of the game.
export const RECORDING_MODULE = `
(() => {
  const calls = (Module.recordedCalls = []);
  const idle = () => setTimeout(() => Module.trellinIdle(), 0);
  for (const name of ['_trellin_pointer', '_trellin_key', '_trellin_focus', '_trellin_wheel',
                      '_trellin_wheel_press', '_trellin_tilt']) {
    Module[name] = (...args) => { calls.push([name.slice('_trellin_'.length), ...args]); idle(); };
  }
  Module.canvas.width = 480;
  Module.canvas.height = 640;
  Module.trellinScreenSized(480, 640);
  Module.onRuntimeInitialized();
  Module.trellinFramesShown = 1;
  Module.trellinFrame(1);
  idle();
})();
`;
