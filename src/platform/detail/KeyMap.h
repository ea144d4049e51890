// Maps SDL key codes to the Windows virtual-key codes the game uses; 0 for keys the game
// has no code for.
#pragma once

#include <SDL_keycode.h>

int VirtualKeyFromSdl(SDL_Keycode key);
