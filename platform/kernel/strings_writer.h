// Appends characters to a fixed-size wide buffer, keeping room for the terminator.
#pragma once

#include "platform/strings.h"

namespace platform::strings {

class BoundedWriter {
 public:
  // `size` is the whole buffer in characters (at least 1); writing starts at `length`.
  BoundedWriter(WCHAR* buffer, std::size_t size, std::size_t length)
      : buffer_(buffer), size_(size), length_(length) {}

  void Put(WCHAR character) {
    if (length_ + 1 < size_) {
      buffer_[length_++] = character;
    } else {
      truncated_ = true;
    }
  }

  void PutText(const WCHAR* text) {
    for (; *text != 0 && !truncated_; ++text) Put(*text);
  }

  // Terminates what was written and reports whether all of it fitted.
  HRESULT Finish() {
    buffer_[length_] = 0;
    return truncated_ ? STRSAFE_E_INSUFFICIENT_BUFFER : S_OK;
  }

 private:
  WCHAR* buffer_;
  std::size_t size_;
  std::size_t length_;
  bool truncated_ = false;
};

inline bool IsValidSize(std::size_t size) { return size != 0 && size <= STRSAFE_MAX_CCH; }

}  // namespace platform::strings
