#pragma once
// The score display of every floor: a five-place rolling counter in the GUI layer that rolls
// the shown score up to the target score.

#include "runtime/instance.h"
#include "runtime/platform/overlay_picture.h"
#include "score/rolling_counter.h"

class obj_coin_total : public gm::Instance {
public:
    void step() override;
    void draw_gui() override;

    score::RollingCounter counter;
    gm::real x_position = 0, y_position = 0;

private:
    // The drawn places, laid again as they were while the counter stands still.
    gm::OverlayPicture picture_;
};
