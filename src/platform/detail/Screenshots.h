// F12 in every screen: the frame goes into a PNG in the screenshot folder, and a short
// confirmation shows over the next frames. The confirmation is never part of a picture:
// it is left out of the frame being captured.
#pragma once

#include "platform/detail/BackendInterface.h"

#include <string>

// "YYYY-MM-DD_HH-MM-SS.png", with "_2", "_3" ... before the extension for later attempts
// within the same second.
std::string ScreenshotFileName(const TDateTime& time, int attempt);
// Called by PresentFrame before the backend presents: after F12 the backend is asked to
// keep this frame (KeepNextFrame); otherwise a running confirmation is drawn.
void BeforePresentForScreenshot(TBackend& backend);
// The backend's part, right after presenting a frame to be kept (before anything else
// can happen, such as the headless script ending the run): writes it and starts the
// confirmation.
void KeepPresentedFrame(TBackend& backend);
