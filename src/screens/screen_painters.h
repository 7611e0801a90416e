// The painters of the four screens; each covers the whole frame and draws its screen.
#pragma once

#include "platform.h"

void PaintHomeScreen(HDC dc);
void PaintSettingsScreen(HDC dc);
void PaintScoresScreen(HDC dc);
void PaintSaveLoadScreen(HDC dc);
