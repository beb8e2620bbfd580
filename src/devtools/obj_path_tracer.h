#pragma once
// A probe that answers on request whether an instance standing where it stands could walk to
// (destx, desty) by potential-field steering without touching any other instance: set run to 1
// and the next Step plans (and deletes) a path, sets myglobal.did_i_complete and, on success,
// myglobal.did_make_path and prints "able to complete path".

#include "runtime/instance.h"

class obj_path_tracer : public gm::Instance {
public:
    void create() override;
    void step() override;

    gm::real destx = 0, desty = 0;
    gm::real run = 0;
    int checking_path = -1;
};

// Adds obj_path_tracer to the object table.
void define_obj_path_tracer();
