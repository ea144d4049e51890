#include "level/Background.h"

#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "platform/Diagnostics.h"
#include "platform/Random.h"

#include <cmath>

float BgSpeedFactorX = 1.0f;
float BgSpeedFactorY = 1.0f;

TBackgroundPtr TBackground::Create(const std::string& path, float xSpeed, float ySpeed) {
    TImagePtr image = LoadImage(path, IMAGE_DEFAULT_FLAGS);
    if (!image) {
        DebugLog("Error: Image " + path + " don\xB4t exists");
        return nullptr;
    }
    auto layer = std::make_shared<TBackground>();
    layer->image = std::move(image);
    layer->xSpeed = xSpeed;
    layer->ySpeed = ySpeed;
    if (xSpeed != 0) layer->offsetX = float(Rand(0, 300));
    if (ySpeed != 0) layer->offsetY = float(Rand(0, 300));
    return layer;
}

void TBackground::SetSpeedFactors(float factorX, float factorY) {
    BgSpeedFactorX = factorX;
    BgSpeedFactorY = factorY;
}

namespace {

// Speeds and factors come from level scripts, where "1e99" or "nan" read as numbers. A
// step that would leave the offset infinite or NaN is not taken, so such a layer stands
// still instead of vanishing for good.
void Move(float& offset, float step) {
    const float moved = offset + step;
    if (std::isfinite(moved)) offset = moved;
}

} // namespace

void TBackground::Update() {
    Move(offsetX, xSpeed * GameDelta * BgSpeedFactorX);
    Move(offsetY, ySpeed * GameDelta * BgSpeedFactorY);

    SetColor(255, 255, 255);
    SetRotation(0);
    SetScale(1, 1);
    if (xSpeed == 0 && ySpeed == 0)
        DrawImageStretched(image, offsetX, offsetY);
    else
        TileImage(image, offsetX, offsetY, 0);
}
