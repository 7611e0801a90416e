// Registry keys and values, kept in the device's hive files.
#pragma once

#include "platform/base.h"
