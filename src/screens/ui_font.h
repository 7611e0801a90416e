// The one way the program makes fonts: Tahoma at a given height.
#pragma once

#include "platform.h"

// Medium (500) or semibold (600) weight; the low 8 bits of `italic` become lfItalic.
HFONT CreateUiFont(LONG height, BOOL semibold, BOOL italic);
