#pragma once
// The two camera set-ups of a floor on view 0, and the switch between them.

// The camera as large as the level room, following nothing.
void whole_level_view();
// The small camera that follows the player.
void follow_view();
// screen_view_small 1 applies whole_level_view, 0 follow_view, anything else nothing.
void change_screen_big_small();

// obj_change_screensize: applies the same choice once, in its Create event.
void define_obj_change_screensize();
