// Under node the program sees the environment it was started with (the device, the run-time
// folder), as a native program does.
Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
  Object.assign(ENV, process.env);
}]);

// And it is the user that runs it: the files it reads on the real file system show their real
// owners, so that the module's own user id (0 in emscripten's runtime) would make every folder of
// a user other than root look like another user's. The runtime's calls for the ids are replaced
// before the module is given them.
if (typeof ___syscall_getuid32 === 'function') ___syscall_getuid32 = function() { return process.getuid(); };
if (typeof ___syscall_geteuid32 === 'function') ___syscall_geteuid32 = function() { return process.geteuid(); };
if (typeof ___syscall_getgid32 === 'function') ___syscall_getgid32 = function() { return process.getgid(); };
if (typeof ___syscall_getegid32 === 'function') ___syscall_getegid32 = function() { return process.getegid(); };
