#pragma once
// The player's remaining keys: numpad 4 and 6 turn the view, Esc quits, Alt switches the
// flashlight (F1, on release, opens the guide: open_instructions); and the player's debug marks.

class obj_player;

void rotate_view(int vk);          // numpad 4 / 6 held
void toggle_flashlight();          // Alt pressed
void draw_player_debug_marks(const obj_player& self);
