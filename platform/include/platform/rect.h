// Rectangle helpers; every hit test uses the PtInRect rule (left and top inside, right and bottom out).
#pragma once

#include "platform/base.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IsRectEmpty(const RECT* rect);
BOOL IntersectRect(LPRECT result, const RECT* first, const RECT* second);
BOOL UnionRect(LPRECT result, const RECT* first, const RECT* second);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL EqualRect(const RECT* first, const RECT* second);
