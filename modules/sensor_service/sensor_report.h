// What the sensor service tells programs: its reading of the phone's tilts, kept current in the
// registry value "EventChanged" that programs watch, and how often it has been woken.
#pragma once

#include <mutex>

#include "platform/base.h"

class SensorReport {
 public:
  // Starts from the reading the registry holds (a reading left by an earlier run) and writes it.
  SensorReport();

  // A program has set the service's event: the reading is written again as it stands.
  void Woken();
  // The phone has been tilted `tilts` more times: the reading moves on and is written.
  void Tilted(DWORD tilts);

 private:
  void Write();

  std::mutex mutex_;
  DWORD reading_ = 0;
  DWORD wakes_ = 0;
};
