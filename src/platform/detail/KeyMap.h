// Maps SDL's key codes to the Windows virtual-key codes the game uses (0 for keys the
// game has no code for), and SDL's game-controller buttons and axes to the pad's
// (platform/detail/Pad.h).
#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

int VirtualKeyFromSdl(SDL_Keycode key);
// -1 for a button or axis the pad has no name for (the guide button, the paddles).
int PadButtonFromSdl(int button);
int PadAxisFromSdl(int axis);
// SDL's axis positions (-32768 to 32767) as -1 to 1.
float PadAxisValueFromSdl(int value);
