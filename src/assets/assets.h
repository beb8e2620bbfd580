#pragma once
// Every asset the game makes in code: fonts, sounds and sprites, by the indices its code uses.

void assets_register();
