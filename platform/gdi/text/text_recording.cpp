// The texts drawn during a paint, kept in buffers that go back and forth between the recording
// and the window that painted, so that a frame costs no allocation once its texts have been seen.
#include "gdi/text/text_recording.h"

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
  heard.resize(heardCount);
  texts.swap(heard);
}

void RecordDrawnText(std::u16string_view text) {
  if (!recording) return;
  if (heardCount == heard.size()) heard.emplace_back();
  heard[heardCount++].assign(text);
}

}  // namespace platform::gdi
