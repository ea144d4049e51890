// The drawing state of Graphics.h kept across something that would reset or disturb it:
// a renderer made anew in the middle of the game, or the platform drawing its own
// overlay over the game's frame.
#pragma once

#include "platform/Graphics.h"

template <typename Change> void KeepDrawingState(const Change& change) {
    int red, green, blue, viewX, viewY, viewW, viewH;
    float scaleX, scaleY;
    GetColor(red, green, blue);
    GetScale(scaleX, scaleY);
    GetViewport(viewX, viewY, viewW, viewH);
    const float alpha = GetAlpha(), rotation = GetRotation();
    const int blend = GetBlend();
    change();
    SetColor(red, green, blue);
    SetScale(scaleX, scaleY);
    SetViewport(viewX, viewY, viewW, viewH);
    SetAlpha(alpha);
    SetRotation(rotation);
    SetBlend(blend);
}
