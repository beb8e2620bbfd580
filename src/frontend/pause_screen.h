#pragma once
// The pause screen: freezes every other instance, dims the screen and shows the pause
// picture until P is pressed again. The GUI layer takes the view's size while paused and
// gets its former size back when the pause ends.

#include "runtime/instance.h"

class oPause : public gm::Instance {
public:
    using real = gm::real;
    real gui_width = 0;    // the view's size at the moment of pausing
    real gui_height = 0;
    int surf_pause = -1;   // the frame as it was when the pause began

    void create() override;
    void alarm_event(int n) override;
    void end_step() override;
    void room_end() override;
    void draw() override {}
    void draw_gui() override;
    void key_pressed(int vk) override;
    void clean_up() override;

private:
    real old_gui_width_ = 0;
    real old_gui_height_ = 0;
};

void define_pause_screen();
