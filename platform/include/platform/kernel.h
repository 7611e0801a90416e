// Kernel calls: module loading, named events and handles, the module file name and the OS version.
#pragma once

#include "platform/base.h"
