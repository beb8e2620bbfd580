/*
 * Three independent hooks for developers: one sets a store flag, one prints a value, and
 * toggle_debug_visuals keeps the detectors' visibility in line with debugvisual.
 */
#include "startup/debug_hooks.h"

#include "runtime/console.h"
#include "runtime/input.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_v = 86;

// The surround detectors, in the order their visibility is set.
constexpr int surround_detectors[] = {obj_index::obj_detectNS1, obj_index::obj_detectEW1,
                                      obj_index::obj_detectNS2, obj_index::obj_detectEW2};

}  // namespace

void debug_output_on_off() { myglobal.fileoutput = 1; }

void toggle_debug_visuals() {
    myglobal_store& mg = myglobal;
    if (gm::keyboard_check_pressed(vk_v)) {
        if (mg.debugvisual == 1) {
            mg.debugvisual = 0;
            // Without this return the next test would see the new 0 and set it straight back to 1.
            return;
        }
        if (mg.debugvisual == 0) {
            mg.debugvisual = 1;
            return;
        }
    }
    // Any other value leaves the detectors as they are.
    if (mg.debugvisual != 1 && mg.debugvisual != 0) return;
    const bool shown = mg.debugvisual == 1;
    for (int obj : surround_detectors) gm::for_each(obj, [shown](gm::Instance& inst) { inst.visible = shown; });
}

void ddo(const gm::Value& value) { gm::show_debug_message(gm::string(value)); }
