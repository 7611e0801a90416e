// The texts drawn during a paint, kept in buffers that are reused from paint to paint, so that a
// frame costs no allocation once its texts have been seen.
#include "gdi/text_recording.h"

namespace platform::gdi {
namespace {

bool recording = false;
std::vector<std::u16string> heard;
std::size_t heardCount = 0;

}  // namespace

void StartRecordingTexts() {
  recording = true;
  heardCount = 0;
}

void StopRecordingTexts(std::vector<std::u16string>& texts) {
  recording = false;
  texts.resize(heardCount);
  for (std::size_t i = 0; i < heardCount; ++i)
    if (texts[i] != heard[i]) texts[i] = heard[i];
}

void RecordDrawnText(std::u16string_view text) {
  if (!recording) return;
  if (heardCount == heard.size()) heard.emplace_back();
  heard[heardCount++].assign(text);
}

}  // namespace platform::gdi
