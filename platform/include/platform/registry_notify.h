// The shell's registry notification service: the types its run-time looked-up calls take.
#pragma once

#include "platform/base.h"

// A condition on the watched value's new data. The shell offers none: a caller passes no
// condition, and every change of the value notifies.
struct NOTIFICATIONCONDITION;
