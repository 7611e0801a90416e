// In the page there are no shared objects or processes: the phone's libraries and services are
// linked into the page, and this table, which the build makes from what each one marks for
// export, stands for their files. A module is found by the name of its file in Windows/, so a
// file removed from there still makes it missing.
#pragma once

extern "C" {

struct TrellinLinkedExport {
  const char* name;
  void* address;
};

struct TrellinLinkedModule {
  const char* fileName;  // as in Windows/, e.g. "HTCAPI.dll"
  const TrellinLinkedExport* exports;
  int exportCount;
};

extern const TrellinLinkedModule trellinLinkedModules[];
extern const int trellinLinkedModuleCount;

}  // extern "C"
