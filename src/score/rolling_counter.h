#pragma once
// The odometer behind the score counters: five 50-pixel windows onto a strip of digits. The
// ones place rolls continuously toward the target; a higher place rolls along only while all
// places below it show 9 (counting up) or 0 (counting down); the speed ramps up over the
// first part of a count and eases off over its last part.

#include <vector>

#include "runtime/real.h"

namespace score {

using gm::real;

// Cells of the digit strip, in pixels; it holds 0 to 9 and then 0 again.
inline constexpr int digit_cell = 50;

struct RollingCounter {
    int total_places_drawn = 5;
    real margin_factor = 5;
    real counting = 0;
    real pre_counting = 0;
    real grand_total = 0;
    real target_total = 0;
    real odometer_total = 0;
    real starting_total = 0;
    real one_count = 0;
    real spd_dir = 0;
    real scroll_inc = 0.02;
    real scroll_spd = 1;
    real total_scroll_spd = 0.02;
    real min_spd = 1, max_spd = 0;
    real diff = 0;
    real margin_size = 0;
    real increase_spd_margin = 0;
    real decrease_spd_margin = 0;
    real margin_diff = 0, spd_inc = 0;
    real odt = 0;
    int odt_places = 0;
    // Indexed by place, 1 the ones place; they grow when a higher place is written.
    std::vector<real> pv_odt, ten_count, scroll_on, spr_top;

    RollingCounter();

    // One step of the game's score display: idle check against the two scores, set-up,
    // counting or idle display, strip positions.
    void step(real playerscore, real newplayerscore);

    // The speed profile of a count from starting_total toward target_total.
    void set_up_speed_profile();
    void counting_branch();
    void idle_display();
    void update_strip_tops();

    // Place value of a per-place array, 0 where it has not grown yet.
    static real at(const std::vector<real>& places, int place);

private:
    static real& grow(std::vector<real>& places, int place);
    void read_shown_digits();
    void roll_ones_place();
    void set_carry_flags();
    void update_speed();
    void roll_higher_places();
    // ceil(margin_diff / margin_size * 5); a count without margins keeps its speed.
    bool speed_step_for(real new_margin_diff);
};

}  // namespace score
