/*
 * Moves a total toward a goal and turns it into pixel offsets on the digit strip. A step sets up
 * the speed profile once per count, then runs the counting or the idle branch, and last derives
 * spr_top from ten_count. While counting, one_count gathers fractions until they move
 * odometer_total by whole points, and ten_count holds each place's rolling position. The order
 * inside counting_branch matters: digits are read before the carry flags, and the higher places
 * need both.
 */
#include "score/rolling_counter.h"

#include "runtime/maths.h"
#include "runtime/number_text.h"

namespace score {

RollingCounter::RollingCounter() {
    // Places count from 1, so slot 0 is spare; the last slot is the carry place above a five-digit
    // total.
    const size_t size = static_cast<size_t>(total_places_drawn) + 2;
    pv_odt.assign(size, 0);
    ten_count.assign(size, 0);
    scroll_on.assign(size, 0);
    spr_top.assign(size, 0);
}

real RollingCounter::at(const std::vector<real>& places, int place) {
    return place >= 0 && static_cast<size_t>(place) < places.size() ? places[static_cast<size_t>(place)] : real(0);
}

// A resize invalidates references into the array. roll_ones_place holds one into ten_count across
// further calls, which works because the constructor's seven slots already cover place 4, the
// highest it writes.
real& RollingCounter::grow(std::vector<real>& places, int place) {
    if (static_cast<size_t>(place) >= places.size()) places.resize(static_cast<size_t>(place) + 1, 0);
    return places[static_cast<size_t>(place)];
}

void RollingCounter::step(real playerscore, real newplayerscore) {
    // Scores are read only while idle, so a change during a count waits until that count ends.
    if (counting == 0) {
        grand_total = playerscore;
        target_total = newplayerscore;
        if (target_total != grand_total && !(target_total < 0)) pre_counting = 1;
    }
    if (pre_counting == 1) {
        counting = 1;
        starting_total = grand_total;
        set_up_speed_profile();
        // From here grand_total is the goal. The old value is already in starting_total, and the
        // profile has used target_total before it is cleared.
        grand_total = target_total;
        target_total = 0;
        pre_counting = 0;
    }
    if (counting == 1)
        counting_branch();
    else
        idle_display();
    update_strip_tops();
}

// From 100 to 200, margin_size is 100 / 5 * 1.2 = 24, so the speed rises until 124, eases off
// after 176 and is capped at 50. From 200 to 100 the margins are 176 and 124 and the cap is -50.
void RollingCounter::set_up_speed_profile() {
    spd_dir = gm::sign(target_total - starting_total);
    total_scroll_spd = scroll_inc * scroll_spd * spd_dir;
    diff = gm::abs(starting_total - target_total);
    margin_size = diff / margin_factor * 1.2;
    increase_spd_margin = starting_total + gm::floor(margin_size) * spd_dir;
    decrease_spd_margin = target_total - gm::floor(margin_size) * spd_dir;
    max_spd = gm::floor(diff / 2) * spd_dir;
    min_spd = spd_dir;
}

void RollingCounter::counting_branch() {
    // Uses the speed left by the previous step. At 0.6 a step, two steps gather 1.2: one point
    // moves and 0.2 is kept.
    one_count += total_scroll_spd;
    if (odometer_total == grand_total) {
        one_count = 0;
        counting = 0;
        return;
    }
    while (one_count >= 1) {
        one_count -= 1;
        odometer_total += 1;
    }
    // A fast step can pass the goal. The total is pulled back onto it, and the rest of the branch
    // still runs so that the digits follow.
    if (odometer_total > grand_total && spd_dir > 0) {
        odometer_total = grand_total;
        counting = 0;
    }
    while (one_count <= -1) {
        one_count += 1;
        odometer_total -= 1;
    }
    if (odometer_total < grand_total && spd_dir < 0) {
        odometer_total = grand_total;
        counting = 0;
    }
    roll_ones_place();
    read_shown_digits();
    set_carry_flags();
    update_speed();
    total_scroll_spd = scroll_inc * scroll_spd;
    roll_higher_places();
}

void RollingCounter::roll_ones_place() {
    real& ones = grow(ten_count, 1);
    ones += total_scroll_spd;
    // Larger turns go first: 125 gives one to place 3 and two to place 2, leaving 5.
    for (int i = 3; i >= 1; --i) {
        const real turn = gm::power(10, i);
        while (ones >= turn) {
            ones -= turn;
            grow(ten_count, 1 + i) += 1;
        }
    }
    // A borrow mirrors the carry: one digit off the place above, which its own wrap or
    // snap then settles.
    for (int i = 3; i >= 1; --i) {
        const real turn = gm::power(10, i);
        while (ones < -turn) {
            ones += turn;
            grow(ten_count, 1 + i) -= 1;
        }
    }
    while (ones <= 0) ones += 10;
}

void RollingCounter::read_shown_digits() {
    odt = gm::floor(gm::abs(odometer_total));
    const std::string text = gm::string(odt);
    odt_places = static_cast<int>(text.size());
    for (int a = odt_places; a >= 1; --a)
        grow(pv_odt, odt_places - a + 1) = text[static_cast<size_t>(a - 1)] - '0';
}

// Counting up at 199, places 2 and 3 get the flag because only nines lie below them; place 4 does
// not, as place 3 shows 1.
void RollingCounter::set_carry_flags() {
    const real rolls_over = spd_dir > 0 ? 9 : 0;
    for (int i = odt_places; i >= 1; --i) {
        real& flag = grow(scroll_on, i + 1);
        for (int j = i; j >= 1; --j) {
            if (at(pv_odt, j) != rolls_over) {
                flag = 0;
                break;
            }
            flag = 1;
        }
    }
}

bool RollingCounter::speed_step_for(real new_margin_diff) {
    margin_diff = new_margin_diff;
    if (margin_size == 0) return false;
    spd_inc = gm::ceil(margin_diff / margin_size * 5);
    return true;
}

// The 0.1 keeps spd_inc from being 0 at the very start or end. Counting 100 to 200, a total of 106
// gives ceil(6.1 / 24 * 5) = 2 and a speed of 6 * 2 = 12. Between the margins neither test passes
// and the speed stays.
void RollingCounter::update_speed() {
    if (spd_dir > 0) {
        if (odometer_total < increase_spd_margin && speed_step_for(odometer_total + 0.1 - starting_total))
            scroll_spd = gm::clamp((odometer_total - starting_total) * spd_inc, min_spd, max_spd);
        if (odometer_total > decrease_spd_margin && speed_step_for(grand_total - 0.1 - odometer_total))
            scroll_spd = gm::clamp((grand_total - odometer_total) * spd_inc, min_spd, max_spd);
    } else {
        // Distances are positive here too, so spd_dir supplies the sign, and max_spd, being the
        // more negative, is the lower bound.
        if (odometer_total > increase_spd_margin && speed_step_for(starting_total + 0.1 - odometer_total))
            scroll_spd = gm::clamp((starting_total - odometer_total) * spd_inc * spd_dir, max_spd, min_spd);
        if (odometer_total < decrease_spd_margin && speed_step_for(odometer_total - 0.1 - grand_total))
            scroll_spd = gm::clamp((odometer_total - grand_total) * spd_inc * spd_dir, max_spd, min_spd);
    }
}

void RollingCounter::roll_higher_places() {
    // Starts one place above the number so that a new leading digit can roll in, as place 3 does
    // at 99.
    for (int i = odt_places + 1; i >= 2; --i) {
        real& place = grow(ten_count, i);
        if (at(scroll_on, i) == 1) {
            place += total_scroll_spd;
            while (place > 10) place -= 10;
            while (place < 0) place += 10;
        } else {
            place = i > odt_places ? real(0) : at(pv_odt, i);
        }
    }
}

void RollingCounter::idle_display() {
    read_shown_digits();
    for (int i = odt_places + 1; i >= 1; --i) grow(ten_count, i) = i > odt_places ? real(0) : at(pv_odt, i);
    for (int i = total_places_drawn; i >= 1; --i) grow(scroll_on, i) = 0;
}

void RollingCounter::update_strip_tops() {
    // A position of 9.5 gives 475, which shows the lower half of the 9 and the upper half of the
    // closing 0.
    for (int i = 1; i <= total_places_drawn; ++i) grow(spr_top, i) = at(ten_count, i) * digit_cell;
}

}  // namespace score
