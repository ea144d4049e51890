// The program entry shared by the game and the headless runner: everything between the
// backend being chosen and the process exit code.
#pragma once

int RunGame();
