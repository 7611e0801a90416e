// Drawing: device contexts, bitmaps, brushes, pens, fonts, blits, shapes and text.
#pragma once

#include "platform/base.h"
