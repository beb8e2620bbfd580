#include "devtools/obj_debug_text_keys.h"

#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "world/obj_drawquestion.h"
#include "world/question_choice.h"

namespace {

constexpr int vk_f6 = 117;

struct obj_debug_text_keys : gm::Instance, question_chooser {
    void key_pressed(int vk) override {
        if (vk == vk_f6) open_debug_question_box();
    }

    // F6: a question box that no door made, so its right answer opens nothing. The key
    // stays locked only while a box it opened stands; one that removed itself at once (the
    // one-box latch) leaves the key free.
    void open_debug_question_box() {
        if (myglobal.displaying != 0) return;
        generate_fresh_question(*this);
        if (gm::instance_exists(open_question_box())) myglobal.displaying = 1;
    }
};

}  // namespace

void define_obj_debug_text_keys() { gm::define_object<obj_debug_text_keys>({.index = obj_index::obj_debug_text_keys, .name = "obj_debug_text_keys"}); }
