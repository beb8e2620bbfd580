#pragma once
// The flame and frost particle stream. The player's fire makes one effect creator when a
// stream starts; it builds a particle system with one type and one emitter for the selected
// thrower, keeps the emitter 50 pixels from the player toward the pointer and streams two
// particles there every step. It owns what it built: switching to the other thrower rebuilds
// the stream in that thrower's colours, and the system and type go with the creator.

#include "weapons/weapon_objects.h"

class obj_weapon_effect_creator : public obj_weapon_flight {
public:
    void create() override;
    void step() override;
    void clean_up() override;

    gm::real orbit = 10;
    gm::real maxdist = 50;
    gm::real dir = 0;
    gm::real len = 0;

    // The thrower row the stream was built for (0: none) and its particle handles.
    int built_row() const { return built_row_; }
    int particle_type() const { return type_; }

private:
    void build(int row);
    void release();

    int built_row_ = 0;
    int system_ = -1, type_ = -1, emitter_ = -1;
};

// A new particle type with the look of the stream of the thrower of that row (3 flame, 4
// frost), as the stream is built with it; -1 for any other row.
int make_stream_type(int row);

// Turns the live stream's particles to move along angle, when the stream was built for the
// thrower of that row (a flame shot never turns the frost stream, nor a type already gone).
void aim_stream(int row, gm::real angle);

// Replaces every effect creator by a new one at (0, 0), or makes one there when none exists.
void renew_weapon_effects();

// Adds obj_weapon_effect_creator to the object table.
void define_weapon_effect();
