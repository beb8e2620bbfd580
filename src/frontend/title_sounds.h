#pragma once
// The title menu's sounds, each played once until its latch is cleared and only while the
// title's sound effects are on.

class obj_title;

// The hover sound, unless it already counts as playing.
void hover_over_choice_audio(obj_title& caller);
// Stops the hover sound and clears both latches.
void hover_off_choice_audio(obj_title& caller);
// The click sound, unless a click already sounded since the latch was last cleared.
void click_menu_choice(obj_title& caller);
