// The program's one window: its procedure and the frame timer that keeps the picture moving.
#pragma once

#include "platform.h"

inline constexpr UINT_PTR FRAME_TIMER_ID = 1;
inline constexpr UINT FRAME_PERIOD_MS = 25;

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
