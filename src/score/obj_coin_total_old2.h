#pragma once
// A rolling counter for trying out the counting rules: it counts from a total kept in the
// store, draws at the bottom right of the view and prints its counting values.

#include "runtime/instance.h"
#include "score/rolling_counter.h"

class obj_coin_total_old2 : public gm::Instance {
public:
    void step() override;
    void draw() override;

    score::RollingCounter counter;
    gm::real x_position = 0, y_position = 0;
};
