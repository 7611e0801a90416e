// The texts DrawTextW draws while a window paints: what a screen reader's off-screen model
// knew of a screen, kept for the host to hand on with the screen it shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

// Begins a paint's recording, forgetting what the last one heard.
void StartRecordingTexts();

// Ends the recording: `texts` becomes the texts drawn since it began, in the order drawn (and
// the recording takes the buffers `texts` held, for the next paint).
void StopRecordingTexts(std::vector<std::u16string>& texts);

// Called by DrawTextW for each text it draws; kept only while a recording is open.
void RecordDrawnText(std::u16string_view text);

}  // namespace platform::gdi
