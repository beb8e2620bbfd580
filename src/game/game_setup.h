#pragma once
// Everything the game defines before its first step: objects, scripts and rooms. The program,
// the headless tool and the tests call it on a fresh world, then start the run in room 0.

void game_register();
