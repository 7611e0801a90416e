// A bitmap's pixels handed to a window's buffer in place of a copy, until either is used again.
#include "gdi/frame/pixel_loans.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::gdi {
namespace {

struct Loan {
  Bitmap* bitmap;
  const PixelBuffer* holder;
};

// A program lends one frame at a time, so the list holds one loan or none.
std::mutex loanMutex;
std::vector<Loan> loans;

// Copies the holder's pixels back into each bitmap whose loan `ends` picks, and ends those loans.
template <typename Picks>
void GiveBack(Picks ends) {
  std::lock_guard lock(loanMutex);
  const auto ended = std::stable_partition(loans.begin(), loans.end(), [&](const Loan& loan) { return !ends(loan); });
  for (auto loan = ended; loan != loans.end(); ++loan)
    std::copy(loan->holder->pixels.begin(), loan->holder->pixels.end(), loan->bitmap->buffer.pixels.begin());
  pixelsLent -= static_cast<int>(loans.end() - ended);
  loans.erase(ended, loans.end());
}

}  // namespace

void LendPixels(Bitmap& bitmap, PixelBuffer& holder) {
  SettleLoansOn(holder);
  ReclaimPixels(bitmap);
  std::swap(bitmap.buffer.pixels, holder.pixels);
  holder.drawing = bitmap.buffer.drawing;
  std::lock_guard lock(loanMutex);
  loans.push_back({&bitmap, &holder});
  ++pixelsLent;
}

void ReclaimPixels(Bitmap& bitmap) {
  if (pixelsLent == 0) return;
  GiveBack([&](const Loan& loan) { return loan.bitmap == &bitmap; });
}

void SettleLoansOn(const PixelBuffer& holder) {
  if (pixelsLent == 0) return;
  GiveBack([&](const Loan& loan) { return loan.holder == &holder; });
}

void EndLoan(const Bitmap& bitmap) {
  if (pixelsLent == 0) return;
  std::lock_guard lock(loanMutex);
  const auto removed = std::erase_if(loans, [&](const Loan& loan) { return loan.bitmap == &bitmap; });
  pixelsLent -= static_cast<int>(removed);
}

}  // namespace platform::gdi
