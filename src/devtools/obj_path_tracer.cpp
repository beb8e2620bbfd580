/*
 * Tests once per request whether a path to a destination can be planned. The caller sets destx and
 * desty before run, then waits for did_i_complete and reads did_make_path.
 */
#include "devtools/obj_path_tracer.h"

#include "runtime/console.h"
#include "runtime/objects.h"
#include "runtime/path.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr gm::real step_size = 50;
constexpr gm::real detour_factor = 4;

}  // namespace

void obj_path_tracer::create() {
    myglobal.did_i_complete = 0;
    myglobal.did_make_path = 0;
    destx = 0;
    desty = 0;
    run = 0;
}

void obj_path_tracer::step() {
    if (run != 1) return;
    checking_path = gm::path_add();
    // A failed plan leaves did_make_path as it was, so it must be 0 before a new request.
    if (mp_potential_path(checking_path, destx, desty, step_size, detour_factor, true)) {
        gm::show_debug_message("able to complete path");
        myglobal.did_make_path = 1;
    }
    gm::path_delete(checking_path);
    myglobal.did_i_complete = 1;
    run = 0;
}

void define_obj_path_tracer() {
    gm::define_object<obj_path_tracer>({.index = obj_index::obj_path_tracer, .name = "obj_path_tracer"});
}
