#include "startup/display_text.h"

#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr gm::real message_depth = -10;
constexpr int alarm_steps = 90;

}  // namespace

void obj_display_text::create() {
    // Destroyed, the instance goes on with its Create but is never stepped or drawn.
    if (myglobal.already_displaying == 1) instance_destroy();
    effect = 0;
    duration = 0;
    alphavalue = 1;
    alarm[0] = alarm_steps;
    gm::draw_set_alpha(1);
}

void obj_display_text::step() {
    y -= 2;
    duration -= 0.85;
    alphavalue -= 0.03;
    if (alphavalue > 0 && duration > 0) return;
    gm::draw_set_alpha(1);
    end_message();
}

// Raising the latch here, not in Create, lets every message made before a step's drawing show.
// Font and alignment are whatever the drawing before left.
void obj_display_text::draw() {
    myglobal.already_displaying = 1;
    gm::draw_set_alpha(alphavalue);
    gm::draw_set_colour(gm::c_white);
    gm::draw_text(x, y, gm::string_hash_to_newline(gm::string(disp_string)));
    gm::draw_set_alpha(1);
}

void obj_display_text::alarm_event(int n) {
    if (n != 0) return;
    alarm[0] = alarm_steps;
    myglobal.already_displaying = 0;
}

void obj_display_text::outside_room() { end_message(); }

void obj_display_text::end_message() {
    myglobal.already_displaying = 0;
    instance_destroy();
}

int display_text(gm::real x, gm::real y, const gm::Value& text, gm::real effect, gm::real duration) {
    if (effect < 0 || effect > 4) effect = 0;
    const int id = gm::instance_create_depth(x, y, message_depth, obj_index::obj_display_text);
    if (auto* message = gm::find<obj_display_text>(id)) {
        message->disp_string = text;
        message->effect = effect;
        message->duration = duration;
    }
    return 0;
}

void define_display_text_object() {
    gm::ObjectDef def;
    def.index = obj_index::obj_display_text;
    def.name = "obj_display_text";
    gm::define_object<obj_display_text>(std::move(def));
}
