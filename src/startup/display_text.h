#pragma once
// Floating messages: one short text at a time that rises from a point and fades out.

#include "runtime/instance.h"
#include "runtime/value.h"

// One message. The latch myglobal.already_displaying is raised by its Draw, so a message made
// later while one shows removes itself in its Create event.
class obj_display_text : public gm::Instance {
public:
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void outside_room() override;

    gm::Value disp_string;
    gm::real effect = 0;      // kept only; every message looks the same
    gm::real duration = 0;    // life budget, lowered 0.85 a step
    gm::real alphavalue = 1;  // lowered 0.03 a step; the message ends at its 34th step

private:
    void end_message();
};

// Shows text at (x, y) unless a message is already showing (then the request is dropped
// silently). An effect outside 0..4 becomes 0. Returns 0.
int display_text(gm::real x, gm::real y, const gm::Value& text, gm::real effect, gm::real duration);

// Adds obj_display_text to the object table.
void define_display_text_object();
