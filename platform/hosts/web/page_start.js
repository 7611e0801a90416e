// The page's start, before the program's: the device folder (/phone) kept in the browser's
// IndexedDB, and the game's lock, which tells a second tab of the same browser that the game is
// open in another one. Then the program runs as it does natively.
//
// Everything the page keeps or shares belongs to the site's own folder on its origin (its
// scope): another copy of the site under another path is a phone of its own, and no page outside
// the folder meets this one's lock, channel or window list.
Module.trellinScope = Module.trellinScope || location.pathname.replace(/[^/]*$/, '');
Module.trellinLockName = 'trellin-game ' + Module.trellinScope;

Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
  ENV['TRELLIN_DEVICE'] = '/phone';
  // The page's files are its user's alone, as a device folder and those above it must be.
  FS.chmod('/', 0o755);
  FS.chmod('/tmp', 0o1777);
  // The run-time folder (events, locks) lives in the page's memory and goes with the page.
  FS.mkdir('/run', 0o755);
  FS.mkdir('/run/user', 0o700);
  ENV['XDG_RUNTIME_DIR'] = '/run/user';
  FS.mkdir('/phone', 0o700);
  // IndexedDB names the device's database after its folder: the site's folder and "phone", which
  // for a site at the origin's root is the "/phone" of earlier versions.
  const openDatabase = IDBFS.getDB;
  IDBFS.getDB = function(name, callback) {
    return openDatabase(name === '/phone' ? Module.trellinScope + 'phone' : name, callback);
  };
  FS.mount(IDBFS, {}, '/phone');
  FS.chmod('/phone', 0o700);
  addRunDependency('trellin-device');
  FS.syncfs(true, function(error) {
    if (error) err('trellin: the device stored in this browser cannot be read: ' + error);
    removeRunDependency('trellin-device');
  });
  if (typeof navigator !== 'undefined' && navigator.locks) {
    addRunDependency('trellin-lock');
    navigator.locks.request(Module.trellinLockName, {ifAvailable: true}, function(lock) {
      Module.trellinHasTheGame = lock !== null;
      Module.trellinOtherTab = lock === null;
      removeRunDependency('trellin-lock');
      // Held until the program has ended and its device is stored.
      return lock ? new Promise(function(release) { Module.trellinReleaseLock = release; }) : undefined;
    });
  } else {
    Module.trellinHasTheGame = true;
  }
}]);

// The device's files are written back to IndexedDB once the program lets the browser run;
// Module.trellinDeviceStored settles once every write asked for so far has reached it.
Module.trellinDeviceStored = Promise.resolve();
Module.trellinStoreDevice = function() {
  if (Module.trellinStoring) return;
  Module.trellinStoring = true;
  const written = new Promise(function(resolve) {
    setTimeout(function() {
      Module.trellinStoring = false;
      FS.syncfs(false, function(error) {
        if (error) err('trellin: the device cannot be stored in this browser: ' + error);
        resolve();
      });
    }, 0);
  });
  Module.trellinDeviceStored = Promise.all([Module.trellinDeviceStored, written]);
};

// The windows of the tab that has the game, for a second tab's FindWindowW.
Module.trellinWindowsKey = 'trellin-windows ' + Module.trellinScope;
Module.trellinShareWindows = function(windows) {
  if (!Module.trellinHasTheGame || typeof localStorage === 'undefined') return;
  if (windows.length) localStorage.setItem(Module.trellinWindowsKey, JSON.stringify(windows));
  else localStorage.removeItem(Module.trellinWindowsKey);
};
Module.trellinOtherTabWindows = function() {
  if (!Module.trellinOtherTab || typeof localStorage === 'undefined') return [];
  try {
    const windows = JSON.parse(localStorage.getItem(Module.trellinWindowsKey) || '[]');
    return Array.isArray(windows) ? windows.filter(function(w) {
      return typeof w.handle === 'number' && typeof w.className === 'string' && typeof w.title === 'string';
    }) : [];
  } catch (e) {
    return [];
  }
};

// Another tab asks this one's window to come forward, as a second start does natively.
if (typeof BroadcastChannel !== 'undefined') {
  Module.trellinChannel = new BroadcastChannel('trellin ' + Module.trellinScope);
  Module.trellinChannel.onmessage = function(event) {
    const ask = event.data || {};
    if (Module.trellinHasTheGame && typeof ask.bringForward === 'number' && Module['_trellin_bring_forward'])
      Module['_trellin_bring_forward'](ask.bringForward, ask.withPopups ? 1 : 0);
  };
}
Module.trellinAskOtherTab = function(handle, withPopups) {
  if (Module.trellinChannel) Module.trellinChannel.postMessage({bringForward: handle, withPopups: !!withPopups});
};

// Once the program has ended the page may start it again: it then finds the device as this run
// stored it, and the lock free once that is done.
(function() {
  const pageExit = Module['onExit'];
  Module['onExit'] = function(code) {
    Module.trellinShareWindows([]);
    if (Module.trellinChannel) Module.trellinChannel.close();
    Module.trellinHasTheGame = false;
    Module.trellinStoreDevice();
    Module.trellinDeviceStored = Module.trellinDeviceStored.then(function() {
      if (Module.trellinReleaseLock) Module.trellinReleaseLock();
    });
    if (code === 0 && Module.trellinOtherTab && Module.trellinAlreadyOpen) Module.trellinAlreadyOpen();
    if (pageExit) pageExit(code);
  };
})();
