#pragma once
// The game's fonts by the index its drawing code asks for.

// Defines every font the game draws with:
//   0 small labels (item counts, the score panel),
//   1 the title screen's headings and options,
//   2 the text left in force after the title (floating messages, overlays),
//   5 the answers and 6 the question of a question box,
//   7 the fixed-pitch face whose letter width sizes the question box.
void fonts_register();
