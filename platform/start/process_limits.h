// The limits the system sets on the program (ulimit, PATH_MAX): those the start-up checks before
// anything runs, and the one line that names a limit that ran out later, in place of an abort.
#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::start {

// How many files the program, its host and the device's shared objects hold open at once (about
// fifteen), with room to spare.
inline constexpr long kOpenFilesNeeded = 32;

// Raises the soft limit on open files to kOpenFilesNeeded where the hard limit allows it; else the
// line that says why the program cannot run.
std::optional<std::string> EnsureOpenFiles();

// The memory limit, in words for the line said when memory runs out.
std::string MemoryLimit();

// Why the device folder cannot be used, when its path leaves the files in it no room below the
// system's limit on a path's length.
std::optional<std::string> DevicePathProblem(const std::filesystem::path& device);

// The line for an error that a limit ran out (memory, open files), or nothing for any other.
std::optional<std::string> ExhaustedLimit(const std::exception& error);

// From now on an exception of an exhausted limit that escapes any thread ends the process with its
// line on standard error and `exitCode`; any other still aborts.
void EndEscapedExhaustion(const char* programName, int exitCode);

}  // namespace platform::start
