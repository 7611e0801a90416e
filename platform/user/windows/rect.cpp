// Rectangle helpers.
#include <algorithm>

#include "platform/rect.h"

// Rectangle arithmetic in which the right and bottom edges lie just outside, so rectangles that
// merely touch share no pixel. IsRectEmpty decides what counts as empty for both IntersectRect and
// UnionRect, which write zeros when nothing is left. A null pointer gives FALSE, except in
// IsRectEmpty, which takes it as empty.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL PtInRect(const RECT* rect, POINT point) {
  if (rect == nullptr) return FALSE;
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

BOOL IsRectEmpty(const RECT* rect) {
  // An inverted rectangle counts as empty too, which is how IntersectRect recognises rectangles
  // that lie apart.
  return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL IntersectRect(LPRECT result, const RECT* first, const RECT* second) {
  if (result == nullptr || first == nullptr || second == nullptr) return FALSE;
  // Built in a local, so `result` may be one of the inputs. {0, 0, 10, 10} and {10, 0, 20, 10}
  // give {10, 0, 10, 10}, which is empty.
  RECT overlap{std::max(first->left, second->left), std::max(first->top, second->top),
               std::min(first->right, second->right), std::min(first->bottom, second->bottom)};
  if (IsRectEmpty(&overlap)) {
    SetRectEmpty(result);
    return FALSE;
  }
  *result = overlap;
  return TRUE;
}

// Empty rectangles are left out of the union; when both are empty the result is all zeros.
BOOL UnionRect(LPRECT result, const RECT* first, const RECT* second) {
  if (result == nullptr || first == nullptr || second == nullptr) return FALSE;
  // Both inputs are judged before anything is written, as `result` may be one of them;
  // UpdateRegion::Bounds grows its rectangle that way.
  const bool firstEmpty = IsRectEmpty(first);
  const bool secondEmpty = IsRectEmpty(second);
  if (firstEmpty && secondEmpty) {
    SetRectEmpty(result);
    return FALSE;
  }
  if (firstEmpty) {
    *result = *second;
  } else if (secondEmpty) {
    *result = *first;
  } else {
    *result = RECT{std::min(first->left, second->left), std::min(first->top, second->top),
                   std::max(first->right, second->right), std::max(first->bottom, second->bottom)};
  }
  return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL EqualRect(const RECT* first, const RECT* second) {
  if (first == nullptr || second == nullptr) return FALSE;
  // Edges are compared, not areas: {0, 0, 0, 0} and {5, 5, 5, 5} are both empty yet not equal.
  return first->left == second->left && first->top == second->top &&
         first->right == second->right && first->bottom == second->bottom;
}
