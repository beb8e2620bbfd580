#include "player/chair_carrying.h"

#include "startup/debug_hooks.h"
#include "player/obj_player.h"
#include "runtime/maths.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/sprites.h"
#include "runtime/world.h"
#include "startup/instance_nth_nearest.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr gm::real reach = 20;
constexpr gm::real chair_depth = -10;

// Stands in for a carried chair, drawn with the chair's sprite. Its position is the point one
// sprite width ahead of the player on the facing line, so the chair is drawn centred there
// whatever the sprite's origin.
class obj_no_grab_object : public gm::Instance {
public:
    void draw() override {
        // The result is where the sprite's origin goes, not its left edge. With x 100, width 40
        // and origin 10 it is 90, so the picture spans 80 to 120, centred on 100.
        const gm::real left = x + gm::sprite_get_xoffset(sprite_index) - gm::sprite_get_width(sprite_index) / 2;
        const gm::real top = y + gm::sprite_get_yoffset(sprite_index) - gm::sprite_get_height(sprite_index) / 2;
        gm::draw_sprite(sprite_index, image_index, left, top);
    }
};

// Turns itself, ten steps after it is made, into the object named by myglobal.change_to_this.
class obj_to_change_on_drop : public gm::Instance {
public:
    void create() override { alarm[0] = 10; }
    void alarm_event(int n) override {
        if (n != 0) return;
        changing_to_object = myglobal.change_to_this;
        // The name is resolved only when the alarm fires, and one that matches no object leaves
        // the instance as it is. The false argument skips the destroy and create events during the
        // change.
        const int target = gm::asset_get_index(changing_to_object);
        if (gm::object_exists(target)) instance_change(target, false);
    }

    std::string changing_to_object;
};

// Reads grab_object first as an instance id, then as an object index whose first instance is
// taken. Callers must handle null.
gm::Instance* carrier() {
    gm::Instance* by_id = gm::find<gm::Instance>(myglobal.grab_object.to_int());
    return by_id ? by_id : gm::first_of(myglobal.grab_object.to_int());
}

}  // namespace

void chair_grab(obj_player& self) {
    // A press while carrying (its release fell into a pause) keeps the chair in hand.
    if (self.grabbing == 1) return;
    self.grabbing_object = instance_nth_nearest(self.x, self.y, obj_index::obj_comp_chair, 1);
    // The search result is not positive when no chair was found.
    if (!(self.grabbing_object > 0)) {
        ddo(gm::string(self.grabbing_object) + " Nothing Near");
        self.new_placed_object = gm::noone;
        return;
    }
    const int chair_id = self.grabbing_object.to_int();
    self.first_distance = self.distance_to_object(chair_id);
    // The limit itself is out of reach: 19.9 passes, 20 does not.
    if (!(self.first_distance < reach)) return;
    gm::Instance* chair = gm::find<gm::Instance>(chair_id);
    if (!chair) return;
    // The kind of chair has to be noted here, while the instance still exists.
    self.new_placed_object = gm::object_get_name(chair->object_index);
    self.disp_string = gm::string(self.grabbing_object) + " " + gm::string(self.new_placed_object) +
                       " distance is=" + gm::string(self.distance_to_object(chair_id));
    ddo(self.disp_string);
    self.obj_dist = self.distance_to_object(chair_id);
    if (!(self.obj_dist < reach)) return;
    if (self.created == 0) {
        const int made = gm::instance_create_depth(self.x, self.y, chair_depth, obj_index::obj_no_grab_object);
        myglobal.grab_object = made;
        if (gm::Instance* held = gm::find<gm::Instance>(made)) held->sprite_index = chair->sprite_index;
        self.created = 1;
        chair->instance_destroy();
    }
    self.grabbing = 1;
}

void chair_follow(obj_player& self) {
    gm::Instance* held = carrier();
    if (!held || self.grabbing != 1) return;
    self.depth = chair_depth;
    self.distance = gm::sprite_get_width(self.sprite_index);
    const gm::Instance* avatar = gm::first_of(obj_index::obj_realplayer);
    const gm::real facing = avatar ? avatar->image_angle : gm::real(0);
    held->x = self.x + gm::lengthdir_x(self.distance, facing);
    held->y = self.y + gm::lengthdir_y(self.distance, facing);
}

void chair_put_down(obj_player& self) {
    // Whatever the last press found, a chair in hand is always put down.
    if (self.created != 1) return;
    self.grabbing = 0;
    self.created = 0;
    const gm::Instance* held = carrier();
    self.newposx = gm::round(held ? held->x : self.x);
    self.newposy = gm::round(held ? held->y : self.y);
    myglobal.change_to_this = gm::string(self.new_placed_object);
    gm::instance_create_depth(self.newposx, self.newposy, chair_depth, obj_index::obj_comp_chair);
    gm::instance_destroy(obj_index::obj_no_grab_object);
}

void define_chair_carrying_objects() {
    gm::define_object<obj_no_grab_object>({.index = obj_index::obj_no_grab_object, .name = "obj_no_grab_object",
                                           .depth = chair_depth});
    gm::define_object<obj_to_change_on_drop>({.index = obj_index::obj_to_change_on_drop,
                                              .name = "obj_to_change_on_drop"});
}
