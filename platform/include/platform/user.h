// Windows, classes, messages, timers, accelerators, message boxes and system metrics.
#pragma once

#include "platform/base.h"
