#pragma once
// The light controllers: each darkens the camera view with one surface (myglobal.light),
// cleared every frame to black at a darkness alpha, with the lights around obj_player cut out
// of it in the subtractive blend mode. Variant 2 is the flashlight, drawn only while the
// lights are out.

#include "runtime/instance.h"

class light_controller : public gm::Instance {
public:
    void create() override;
    void draw() override;
    void clean_up() override;

protected:
    virtual bool room_sized() const { return false; }   // the Create's surface: room or view
    virtual bool shown() const { return true; }
    virtual gm::real darkness() const { return 0.85; }
    // Draws the lights into the darkness surface, already the target in bm_subtract.
    virtual void cut_lights() = 0;

private:
    gm::real made_ = -1;   // the surface this controller's Create made
};

// One filled circle of a radius around the first obj_player (variants 0 and 3).
class delme_obj_ctrl_light_0 : public light_controller {
protected:
    bool room_sized() const override { return true; }
    void cut_lights() override;
};
class delme_obj_crtl_light_3 : public light_controller {
protected:
    void cut_lights() override;
};

// A soft light: 101 circles at alpha 0.01 from radius 200 down to 0.
class delme_obj_crtl_light_1 : public light_controller {
protected:
    void cut_lights() override;
};

// The flashlight: the light sprite turned towards the pointer, 41 shrinking copies.
class delme_obj_crtl_light_2 : public light_controller {
public:
    gm::real flash_light_angle = 0;
    gm::real light_obj = 0;

protected:
    bool room_sized() const override { return true; }
    bool shown() const override;
    gm::real darkness() const override;
    void cut_lights() override;
};

// A circle of radius 64 around every obj_player.
class delme_obj_crtl_light_4 : public light_controller {
protected:
    void cut_lights() override;
};

void define_light_controllers();
