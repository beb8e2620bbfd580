#pragma once
// The pause screen's picture: a dark panel with the pause bars and the word PAUSED,
// its origin at its centre.

void pause_sprite_register();
