// The small window shown during start-up, with one caption per loading step.
#pragma once

#include "platform/Graphics.h"

#include <string>

class TLoadingScreen {
public:
    TImagePtr background; // null when the picture is missing: captions on a cleared window

    // Opens the 400 x 300 loading window.
    TLoadingScreen();
    // One presented frame with the caption centred near the bottom edge.
    void Show(const std::string& text);
};
