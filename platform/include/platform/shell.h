// The phone shell library: full screen, image loading, extra controls.
#pragma once

#include "platform/base.h"
