// The shared databases of the game, loaded once after the game window opened.
#pragma once

// Empties the five world lists and loads the particle profiles, weapon types, shield
// types and bonus types.
void LoadDatabases();
// Empties the type databases and the world at the end of the program.
void FreeDatabases();
