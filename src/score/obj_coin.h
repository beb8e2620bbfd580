#pragma once
// A coin left by a kill: it lies for 10 seconds, flashes for 10 more, then fades out. The
// player touching it adds 15 to the target score.

#include "runtime/instance.h"

class obj_coin : public gm::Instance {
public:
    // Opacity of a flashing coin on its dim steps.
    static constexpr double dim_alpha = 0.5;

    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void collide_player(gm::Instance& other);

    gm::real amiflashing = 0;
    gm::real amifading = 0;
};

// Scatters one to five coins within 10 pixels of a killed enemy or turret.
void scr_drop_some_coins(const gm::Instance& dying);
