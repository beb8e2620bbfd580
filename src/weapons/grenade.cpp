/*
 * Moves a thrown grenade through flight, landing and countdown, then scatters pieces that slow,
 * blink and explode. The grenade's first step only prepares its numbers; later steps bounce it,
 * scale it by its place along the throw and, past the halfway mark, brake it and start the
 * countdown alarm. Each piece is driven by two alarms, one that waits and one that re-arms itself
 * for each blink. Both kinds share the bounce and the damage rules, and an enemy contact ends
 * either of them early.
 */
#include "weapons/grenade.h"

#include "assets/sprite_index.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_text.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "weapons/hit_rule.h"

namespace {

constexpr int countdown_alarm = 0;
constexpr int flash_start_alarm = 0, flash_alarm = 1;
constexpr int grenade_pieces = 20;
constexpr int flashes = 10;
constexpr gm::real landed_scale = 0.5;
constexpr int white = 16777215;

// Turns back on an axis where the next step would enter a blocked cell.
template <class T>
void bounce(T& self) {
    self.myx = level_cell(self.x + self.hspeed());
    self.myy = level_cell(self.y);
    // Mirrors only the horizontal part: direction 30 becomes 150 and the vertical speed stays the
    // same, so the vertical test below is not disturbed by this turn.
    if (level_cell_blocked(self.x + self.hspeed(), self.y)) self.set_direction(180 - self.direction());
    self.myx = level_cell(self.x);
    self.myy = level_cell(self.y + self.vspeed());
    // Mirrors only the vertical part: 30 becomes -30. In a corner both turns apply and the object
    // goes back the way it came.
    if (level_cell_blocked(self.x, self.y + self.vspeed())) self.set_direction(-self.direction());
}

// The pace of one flash: about a tenth of a second.
gm::real flash_steps() {
    const gm::real extra = gm::random_range(0.1, 0.5);
    // At 30 steps per second this gives between 3.1 and 3.5 steps; the random part keeps the
    // pieces from blinking in unison.
    return gm::real(0.1) * gm::room_speed() + extra;
}

}  // namespace

gm::real arc_scale(gm::real position_of_line, const std::array<gm::real, 10>& b) {
    // The band scales between the boundaries, in the order they are tested.
    constexpr gm::real band_scale[9] = {0.6, 0.7, 0.8, 0.9, 1.0, 0.9, 0.8, 0.7, 0.6};
    if (position_of_line <= b[0]) return 0.5;
    // With boundaries 0, 15, 30 up to 135, position 50 lies between 45 and 60, so k is 3 and the
    // scale 0.9. Nine bands need ten boundaries, which is why k stops at 8.
    for (size_t k = 0; k < 9; ++k)
        if (position_of_line >= b[k] && position_of_line <= b[k + 1]) return band_scale[k];
    return 0.5;   // at least the last boundary
}

void obj_chuckee::create() {
    slow_down_speed = 0.1;
    timer = 5;
    count_down_happening = 0;
    my_length = 0;
    position_of_line = 0;
    half_of_length = 0;
    half_length_segments.fill(0);
    addvalue = 0;
    doing_the_maths = 0;
    image_xscale = image_yscale = 0.5;
    depth = -10;
}

void obj_chuckee::step() {
    if (doing_the_maths == 1) {
        if (position_of_line > half_of_length) {
            // Arms the alarm once. Without this flag each step would set it back to a full second
            // and it would never ring.
            if (count_down_happening == 0) {
                count_down_happening = 1;
                alarm[countdown_alarm] = gm::room_speed();
            }
            if (speed() > 0) {
                // Braking begins only past the halfway mark, and at 0.1 per step a throw at speed
                // 20 needs about 200 steps to stop.
                set_speed(speed() - slow_down_speed);
                image_xscale = image_yscale = landed_scale;
            }
        }
        bounce(*this);
        // The subtraction can end slightly below 0, which would mean moving backwards, so the
        // speed is set to exactly 0.
        if (speed() <= 0) {
            set_speed(0);
            image_speed = 0;
        }
        image_xscale = image_yscale = arc_scale(position_of_line, half_length_segments);
        // Adds the thrown speed, not the current one, so once braking starts this is no longer the
        // distance really covered. By then it only has to stay beyond the half.
        if (speed() > 0) position_of_line += addvalue;
    }
    // Stands after the motion block so that the first step does nothing but this. It cannot move
    // into create, because the thrower writes my_length only after the grenade is created.
    if (doing_the_maths == 0) {
        doing_the_maths = 1;
        half_of_length = my_length / 2;
    }
}

void obj_chuckee::alarm_event(int n) {
    if (n != countdown_alarm) return;
    // The timer starts at 5 and the alarm is set for one second again at each ring, so the fifth
    // ring brings it to 0 and the grenade bursts.
    timer -= 1;
    alarm[countdown_alarm] = gm::room_speed();
    if (timer > 0) return;
    for (int k = 0; k < grenade_pieces; ++k) {
        const int id = gm::instance_create_depth(x, y, -10, obj_index::obj_shrapnal);
        if (gm::Instance* piece = gm::find<gm::Instance>(id)) {
            const gm::real speed = gm::random_range(3, 6);
            piece->set_speed(speed);
            const gm::real direction = gm::random_range(0, 359);
            piece->set_direction(direction);
        }
    }
    instance_destroy();
}

void obj_chuckee::collide_enemy_a(gm::Instance& enemy) {
    // Three times the damage of the weapon selected at the moment of the hit, which is 6 while the
    // Chucker's row with its damage of 2 is selected. The other enemy kind takes the plain amount.
    deal_damage(enemy, 3);
    change_into_impact(*this, true);
}

void obj_chuckee::collide_enemy_b(gm::Instance& enemy) {
    deal_damage(enemy);
    // Passes false, so unlike the contact above the change is made without performing events.
    change_into_impact(*this, false);
}

void obj_chuckee::outside_room() { instance_destroy(); }

void obj_chuckee::draw_end() {
    gm::draw_text_colour(x, y + 20, "Timer: " + gm::string(timer), white, white, white, white, 1);
}

void obj_shrapnal::create() {
    image_xscale = image_yscale = 0.2;
    const gm::real extra = gm::random_range(0.1, 0.5);
    // The wait before blinking: at 30 steps per second between 60.1 and 60.5 steps.
    alarm[flash_start_alarm] = 2 * gm::room_speed() + extra;
    slow_down = 0.15;
    how_many_flashed = 0;
}

void obj_shrapnal::alarm_event(int n) {
    // Rings once per piece and hands over to the second alarm. The flag is set to 1 while the
    // piece is visible, so the first ring of that alarm hides it.
    if (n == flash_start_alarm) {
        am_i_flashing = 1;
        alarm[flash_alarm] = flash_steps();
        return;
    }
    if (n != flash_alarm) return;
    if (am_i_flashing == 1) {
        am_i_flashing = 0;
        image_alpha = 0;
    } else if (am_i_flashing == 0) {
        am_i_flashing = 1;
        image_alpha = 1;
    }
    // Counts every switch, hiding and showing alike, so ten of them are five blinks. The tenth is
    // a showing one, and the piece is visible when it changes.
    how_many_flashed += 1;
    gm::Instance* self = this;
    // From here on the code uses the instance that the change returned, so the alarm below is set
    // on the explosion as well.
    if (how_many_flashed >= flashes) self = change_into(*this, obj_index::obj_explosion, true);
    self->alarm[flash_alarm] = flash_steps();
}

void obj_shrapnal::step() {
    bounce(*this);
    // A piece starting at speed 3 rests after about 20 steps and one at 6 after about 40; the next
    // line catches the overshoot below 0.
    if (speed() > 0) set_speed(speed() - slow_down);
    if (speed() < 0) set_speed(0);
}

void obj_shrapnal::collide_enemy_a(gm::Instance& enemy) {
    deal_damage(enemy);
    // Here the piece just vanishes, while against the other enemy kind it turns into the selected
    // weapon's impact object.
    instance_destroy();
}

void obj_shrapnal::collide_enemy_b(gm::Instance& enemy) {
    deal_damage(enemy);
    change_into_impact(*this, false);
}

void define_grenade() {
    gm::define_object<obj_chuckee>({.index = obj_index::obj_chuckee, .name = "obj_chuckee",
                                    .parent = obj_index::obj_weapon_flight, .sprite = spr::spr_grenade,
                                    .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &obj_chuckee::collide_enemy_a),
                                                   gm::on_collision(hit_kind::enemy_kind_b, &obj_chuckee::collide_enemy_b)}});
    gm::define_object<obj_shrapnal>({.index = obj_index::obj_shrapnal, .name = "obj_shrapnal",
                                     .parent = obj_index::obj_weapon_flight, .sprite = spr::spr_grenade_shrapnel,
                                     .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &obj_shrapnal::collide_enemy_a),
                                                    gm::on_collision(hit_kind::enemy_kind_b, &obj_shrapnal::collide_enemy_b)}});
}
