/*
 * Takes screenshots and shows a short notice over the picture. Before each present, a pending
 * request makes the backend keep that frame; otherwise a running notice is drawn. After the
 * present, KeepPresentedFrame saves the kept frame as a PNG named by the wall clock, then sets the
 * notice's text and start time. ConfirmationRunning shows that notice for two seconds and empties
 * the text once it is over; empty text means no notice.
 */
#include "platform/detail/Screenshots.h"

#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/detail/DrawingState.h"
#include "platform/detail/InputState.h"

#include <cstdio>

namespace {

std::string screenshotFolder = "Screenshots";

constexpr int32_t CONFIRMATION_MS = 2000;
// Enough for any number of shots a player takes in one second.
constexpr int MAX_ATTEMPTS = 1000;

struct TConfirmation {
    std::string text;
    int32_t shownAt = 0;
};
TConfirmation confirmation;

bool ConfirmationRunning(int32_t now) {
    if (confirmation.text.empty()) return false;
    // The clock wraps; the difference of two readings does not.
    const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(confirmation.shownAt));
    // For example, shown at 1000 ms: at 2500 elapsed is 1500 and the notice stays; at 3000 it is
    // 2000 and the text is cleared, as it is for any negative difference.
    if (elapsed >= 0 && elapsed < CONFIRMATION_MS) return true;
    confirmation.text.clear();
    return false;
}

// In the picture's top-left corner, on a dark band, whatever the game last set.
void DrawConfirmation() {
    KeepDrawingState([] {
        // The band starts at (8, 8) and is 16 pixels wider and 8 higher than the text, which sits
        // at (16, 12), so there is 8 pixels of margin on each side and 4 above and below.
        const int width = TextWidth(confirmation.text) + 16;
        const int height = TextHeight(confirmation.text) + 8;
        SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
        SetScale(1, 1);
        SetRotation(0);
        SetBlend(BLEND_ALPHA);
        SetAlpha(0.7f);
        SetColor(0, 0, 0);
        DrawRect(8, 8, static_cast<float>(width), static_cast<float>(height));
        SetAlpha(1);
        SetColor(255, 255, 255);
        DrawText(confirmation.text, 16, 12);
    });
}

} // namespace

void SetScreenshotFolder(const std::string& gamePath) {
    screenshotFolder = gamePath;
}

std::string ScreenshotFileName(const TDateTime& t, int attempt) {
    char name[96];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::string text = name;
    if (attempt > 1) text += "_" + std::to_string(attempt);
    return text + ".png";
}

void BeforePresentForScreenshot(TBackend& backend) {
    // A frame kept for a screenshot is presented without the notice, so an earlier notice never
    // appears in the new shot.
    if (InputState::TakeScreenshotRequest())
        backend.KeepNextFrame();
    else if (ConfirmationRunning(backend.Millisecs()))
        DrawConfirmation();
}

// A name already taken gets the next attempt's: a screenshot never replaces another.
void KeepPresentedFrame(TBackend& backend) {
    TPixels frame;
    std::string saved;
    if (backend.CaptureLastFrame(frame)) {
        CreateFolder(screenshotFolder);
        const TDateTime now = backend.WallClock();
        for (int attempt = 1; attempt <= MAX_ATTEMPTS && saved.empty(); ++attempt) {
            const std::string name = ScreenshotFileName(now, attempt);
            const std::string path = screenshotFolder + "\\" + name;
            // A taken name moves on to the next attempt, but a failed write ends the search.
            if (FileType(path) != FILETYPE_NONE) continue;
            if (!WritePngFile(path, frame)) break;
            saved = name;
        }
    }
    confirmation.text = saved.empty() ? "Screenshot failed" : "Screenshot " + saved;
    confirmation.shownAt = backend.Millisecs();
    DebugLog(confirmation.text);
}
