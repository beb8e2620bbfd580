/*
 * Holds the game still after death until Space restarts it, through a class reached only by its
 * entry in the object table.
 */
#include "player/obj_yourdead.h"

#include "assets/sprite_index.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

class obj_yourdead : public gm::Instance {
public:
    // True spares the calling instance, which must stay active to receive the Space press.
    void create() override { gm::instance_deactivate_all(true); }
    void key_pressed(int vk) override {
        if (vk == gm::vk_space) gm::game_restart();
    }
};

}  // namespace

void define_obj_yourdead() {
    gm::define_object<obj_yourdead>({.index = obj_index::obj_yourdead, .name = "obj_yourdead",
                                     .sprite = spr::spr_yourdead});
}
