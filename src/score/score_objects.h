#pragma once
// Defines the coins and the score displays.
void define_score_objects();
