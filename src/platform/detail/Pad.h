// Game controllers as the game sees them: the buttons and axes of a standard pad (the
// layout of SDL's game-controller layer) and the one table that turns them into the
// game's own input. Both backends feed the pad's state in here: the window from SDL's
// game-controller events, the headless runner from its script.
#pragma once

#include <string>

enum class TPadButton { A, B, X, Y, Start, Back, LB, RB, Up, Down, Left, Right };
constexpr int PAD_BUTTON_COUNT = 12;
enum class TPadAxis { LX, LY, RX, RY, LT, RT };
constexpr int PAD_AXIS_COUNT = 6;

namespace Pad {
// The names of the headless script (A B X Y START BACK LB RB UP DOWN LEFT RIGHT and
// LX LY RX RY LT RT), without regard to case; -1 for any other name.
int ButtonByName(const std::string& name);
int AxisByName(const std::string& name);
// The sticks reach from -1 (left, up) to 1, the triggers from 0 (at rest) to 1.
float AxisMinimum(TPadAxis axis);

void Button(TPadButton button, bool down);
// Values outside the axis's range are held at its ends; NaN counts as the rest position.
void Axis(TPadAxis axis, float value);
// Every button up and every axis at rest: the last pad was unplugged.
void Release();
// Once per presented frame. In the menus the stick and the d-pad move the pointer,
// inside a picture of the given size, faster the longer they are held (counted in
// frames, so that the headless runner repeats itself). True when the pointer moved.
bool Frame(int width, int height);
// Pad state, bindings and settings as at the start.
void Reset();
} // namespace Pad
