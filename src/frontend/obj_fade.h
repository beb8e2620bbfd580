#pragma once
// A fade to black that hides a floor rebuild: the view darkens over 20 drawn frames, the
// floor is rebuilt at full black, the view clears over the next 20 and the player may move.

#include "runtime/instance.h"

class obj_fade : public gm::Instance {
public:
    using real = gm::real;
    real a = 0;      // opacity of the cover, 0..1
    real fade = 1;   // 1 darkening, -1 clearing

    void create() override;
    void draw() override;
};

void define_fade();
