#pragma once
// The two objects that stand for nothing: obj_nobullet is the unarmed row's shot and
// obj_noweapon the no-weapon state; each removes itself as it is made.

#include "runtime/instance.h"

class obj_nobullet : public gm::Instance {
public:
    void create() override { instance_destroy(); }
};

class obj_noweapon : public gm::Instance {
public:
    void create() override { instance_destroy(); }
};
