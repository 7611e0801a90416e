// Under node the program sees the environment it was started with (the device, the run-time
// folder), as a native program does.
Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
  Object.assign(ENV, process.env);
}]);
