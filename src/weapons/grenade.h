#pragma once
// The thrown grenade and its shrapnel. Seen from above, the grenade fakes its flight: it
// moves straight at the thrown speed while its sprite grows to full size and shrinks back
// over the first half of the throw. Then it lands, counts five seconds down (shown below it),
// slides to a stop and bounces off blocked cells, and bursts into twenty pieces, which slow
// down, bounce, flash ten times and each become a small explosion. An enemy touched on the
// way is damaged at once.

#include <array>

#include "weapons/weapon_objects.h"

class obj_chuckee : public obj_weapon_flight {
public:
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void outside_room() override;
    void draw_end() override;
    void collide_enemy_a(gm::Instance& enemy);
    void collide_enemy_b(gm::Instance& enemy);

    gm::real slow_down_speed = 0.1;
    gm::real timer = 5;
    gm::real count_down_happening = 0;
    gm::real my_length = 0;
    gm::real position_of_line = 0;
    gm::real half_of_length = 0;
    std::array<gm::real, 10> half_length_segments{};
    gm::real addvalue = 0;
    gm::real doing_the_maths = 0;
    gm::real myx = 0, myy = 0;
};

class obj_shrapnal : public obj_weapon_flight {
public:
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void collide_enemy_a(gm::Instance& enemy);
    void collide_enemy_b(gm::Instance& enemy);

    gm::real slow_down = 0.15;
    gm::real am_i_flashing = 0;
    gm::real how_many_flashed = 0;
    gm::real myx = 0, myy = 0;
};

// The grenade's scale for its place along the throw: from 0.5 up to 1 and back over the ten
// boundaries (bounds inclusive, the first band that holds wins).
gm::real arc_scale(gm::real position_of_line, const std::array<gm::real, 10>& boundaries);

// Adds the grenade and its shrapnel to the object table.
void define_grenade();
