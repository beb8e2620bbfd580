/*
 * Pays for a kill while the dying instance still stands, ahead of its explosion.
 */
#include "enemies/kill_reward.h"

#include "score/obj_coin.h"
#include "startup/instance_registry.h"
#include "startup/myglobal_store.h"

void pay_kill(gm::Instance& self) {
    myglobal.newplayerscore += 100;
    scr_drop_some_coins(self);
    change_true_to_false(self);
}
