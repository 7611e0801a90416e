// Which of the four screens is shown; 2 is not used.
#pragma once

#include "platform.h"

enum ScreenId : LONG {
  ScreenHome = 1,
  ScreenSettings = 3,
  ScreenScores = 4,
  ScreenSaveLoad = 5,
};
