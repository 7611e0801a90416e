// Resources built into a module: bitmaps, accelerator tables, icons and custom data.
#pragma once

#include "platform/base.h"
