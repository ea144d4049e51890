// The desktop icon: the Fly, the ship every game starts with, climbing out of a blue glow
// on a rounded night-sky tile. Drawn at each size rather than shrunk from the largest, so
// that the small sizes keep a crisp outline.
#include "AssetGen.h"

#include <algorithm>

namespace assetgen {

TCanvas DesktopIcon(int size) {
    const float s = static_cast<float>(size);
    TCanvas icon(size, size);
    const float inset = s / 32.f, radius = s * 0.2f;
    icon.FillRoundRect(inset, inset, s - inset, s - inset, radius,
                       LinearGradient(0, 0, Rgb(22, 30, 62), 0, s, Rgb(6, 8, 20)));
    icon.Glow(s * 0.5f, s * 0.62f, s * 0.48f, Rgb(70, 140, 255, 0.55f));
    // A few stars; fixed places so that every run draws the same icon.
    TRng rng(size);
    for (int n = 0; n < 12; ++n)
        icon.FillCircle(rng.Range(s * 0.12f, s * 0.88f), rng.Range(s * 0.1f, s * 0.5f),
                        std::max(0.5f, s / 128.f) * rng.Range(0.6f, 1.2f), Solid(Rgb(200, 220, 255, 0.8f)));
    const int ship = static_cast<int>(s * 0.78f);
    const TCanvas fly = RenderPlayerShip("Fly", ship, 0);
    TCanvas shadow = fly.Blurred(s / 40.f);
    shadow.Multiply({0, 0, 0, 0.6f});
    const float at = (s - ship) / 2.f;
    icon.Draw(shadow, at + s / 48.f, at + s / 24.f);
    icon.Draw(fly, at, at);
    icon.StrokeRoundRect(inset + 0.5f, inset + 0.5f, s - inset - 0.5f, s - inset - 0.5f, radius,
                         std::max(1.f, s / 64.f), Solid(Rgb(90, 160, 255, 0.85f)));
    icon.ClampAll();
    return icon;
}

} // namespace assetgen
