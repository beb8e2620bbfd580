#pragma once
// The debug keys and their help text; one per level room, kept across floors.
//   F2 camera toggle, F3 new floor, F4 help text, F6 a question box, Esc quit, Enter debug
//   dump, Alt+Shift with a mouse press an elevator at the mouse, the held middle button a
//   blocked path-grid cell.

#include "runtime/instance.h"
#include "runtime/value.h"
#include "world/question_choice.h"

class obj_debug_text_keys : public gm::Instance, public question_chooser {
public:
    void create() override;
    void draw() override;
    void key_held(int vk) override;
    void key_pressed(int vk) override;
    void mouse_event(const gm::MouseEvent& e) override;

    gm::real x_for_text = 0, y_for_text = 0;   // the camera's top-left, taken in every Draw
    gm::real xlock1 = 0, ylock1 = 0;           // the path-grid cell the middle button blocked last
    // Labels of the debug dump, kept from one dump to the next.
    gm::Value numberabove = "";
    gm::Value numbertoleft = "";
    gm::Value numbernumberunderx0;
    gm::Value numbernumberundery0;
};

// Adds obj_debug_text_keys to the object table.
void define_obj_debug_text_keys();
