// The path of the tab bar skin image, as set outside the program.
#pragma once

#include "platform.h"

inline constexpr int SKIN_PATH_LENGTH = 100;

// Empty (a null first character) means the built-in bar skin.
extern WCHAR skinPath[SKIN_PATH_LENGTH];

// Reads "GlobalSkinFile" of the family key into skinPath, once, at window creation.
void ReadBarSkinPath();
