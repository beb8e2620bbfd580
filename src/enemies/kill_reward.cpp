#include "enemies/kill_reward.h"

#include "runtime/console.h"
#include "runtime/objects.h"
#include "score/obj_coin.h"
#include "startup/instance_registry.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "weapons/impacts.h"

void pay_kill(gm::Instance& self) {
    myglobal.newplayerscore += 100;
    scr_drop_some_coins(self);
    change_true_to_false(self);
}

void become_explosion(gm::Instance& self) {
    if (!gm::object_exists(obj_index::obj_explosion)) {
        // Without its explosion the dead would stay and pay again every step.
        gm::show_debug_message("kill: obj_explosion is not defined; the dead instance is removed instead");
        self.instance_destroy();
        return;
    }
    become_death_explosion(self);
}
