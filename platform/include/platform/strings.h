// The wide-string C runtime calls and the safe string functions the program uses.
#pragma once

#include "platform/base.h"
