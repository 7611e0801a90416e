// Marks the functions a phone library exports by name; everything else stays inside it.
#pragma once

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
