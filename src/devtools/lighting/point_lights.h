#pragma once
// The point-light experiment: a controller lays a light map (a camera-view-sized surface
// filled with an ambient colour, softened by a two-pass shader blur) over the drawn room with
// a doubling multiply, and each light keeps a small surface with its own shaded disc.
// The scripts keep their state in the variables of the instance that runs them: a controller
// holds a pl_system_vars, a light is a pl_light. No game code calls them.
//
// Where lights reach the map: in every update each listed light redraws its disc unless its
// surface holds that very disc already (first walk of the list) and adds it onto the ambient fill (second walk, additive). The list goes
// with its system in delme_pl_end; the lights and their surfaces are the lights' own.

#include <optional>

#include "runtime/instance.h"
#include "runtime/platform/blend.h"
#include "runtime/real.h"
#include "runtime/value.h"

struct pl_system_vars {
    gm::real _pl_lightObjects = -1;   // list of light instance ids
    gm::real _pl_lightmap = -1;
    gm::real _pl_blurmap = -1;
    gm::real _pl_vivid = 0;
    gm::real _pl_blurring = 0;
    // No script gives these a default: undefined until their setters run.
    gm::Value _pl_ambientColor;
    gm::Value _pl_ambientBrightness;
    gm::Value _pl_blurringAmount;
    gm::Value _pl_blurringAlpha;   // stored; nothing reads it
    gm::real _pl_uni_resolution_hoz = -1;
    gm::real _pl_uni_resolution_vert = -1;
    gm::real _pl_var_resolution_x = 0;
    gm::real _pl_var_resolution_y = 0;
};

// What a light's disc is drawn from: its surface, its sizes and colours, and the blend in force.
struct pl_light_disc {
    double surface = -1, base_radius = 0, radius = 0, colour = 0, alpha = 0;
    gm::BlendFactors blend;
    bool blending = true;
    bool operator==(const pl_light_disc& other) const {
        return surface == other.surface && base_radius == other.base_radius && radius == other.radius &&
               colour == other.colour && alpha == other.alpha && blend.src == other.blend.src &&
               blend.dest == other.blend.dest && blending == other.blending;
    }
};

// An instance that can be a light: its centre is its own position.
class pl_light : public gm::Instance {
public:
    gm::real _pl_radius = 0;
    gm::real _pl_baseRadius = 0;
    gm::real _pl_color = 0;
    gm::real _pl_alpha = 0;
    gm::real _pl_lightSurface = -1;
    // The disc its surface holds (nothing else draws there): drawn again only when it would
    // come out different, as drawing the same disc over it changes no pixel.
    std::optional<pl_light_disc> drawn_disc;
};

// Controller scripts. Each returns 0.
int delme_pl_option_set_ambience(pl_system_vars& self, gm::real colour, gm::real brightness);
int delme_pl_option_set_blur(pl_system_vars& self, gm::real amount, gm::real alpha);
// Before it: delme_pl_option_set_blur. An amount never set, or not above 0, is a console
// line, and the blur resolution is then the port's size.
int delme_pl_init(pl_system_vars& self);
int delme_pl_set_vivid(pl_system_vars& self, gm::real flag);
int delme_pl_set_blurring(pl_system_vars& self, gm::real flag);
int delme_pl_add(pl_system_vars& self, std::initializer_list<int> lights);
// Renders the light map. Without an ambience set, the fill is black at no opacity.
int delme_pl_update(pl_system_vars& self);
// Lays the light map over the scene at the view's top-left corner; in an ordinary Draw event.
int delme_pl_draw(pl_system_vars& self);
// Frees the light map, the blur map and the light list.
int delme_pl_end(pl_system_vars& self);

// Light scripts, run by the light. Each returns 0 unless it says otherwise.
int delme_pl_light_init(pl_light& self, gm::real radius, gm::real colour, gm::real alpha);
int delme_pl_light_update(pl_light& self);
int delme_pl_light_draw(pl_light& self);
int delme_pl_light_destroy(pl_light& self);
gm::real delme_pl_light_get_alpha(const pl_light& self);
int delme_pl_light_set_alpha(pl_light& self, gm::real alpha);
gm::real delme_pl_light_get_radius(const pl_light& self);
int delme_pl_light_set_radius(pl_light& self, gm::real radius);   // empty: the radius stays
gm::real delme_pl_light_get_color(const pl_light& self);
int delme_pl_light_set_color(pl_light& self, gm::real colour);
