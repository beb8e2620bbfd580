/*
 * Builds a light map off screen and multiplies it into the scene. delme_pl_init makes the list and
 * the two map surfaces; in each frame delme_pl_update comes before delme_pl_draw, since it
 * refreshes the discs, fills the map, adds the lights, blurs the result and replaces lost
 * surfaces. Lights sit in the list as instance ids, looked up again on every walk, so one that has
 * gone is passed over. The steps also share the global draw target, blend mode, colour and alpha,
 * which makes their order matter.
 */
#include "devtools/lighting/point_lights.h"

#include "assets/shaders.h"
#include "devtools/lighting/view_space.h"
#include "runtime/camera.h"
#include "runtime/console.h"
#include "runtime/ds_list.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/surface.h"
#include "runtime/world.h"

using gm::real;
using lighting::new_view_sized_surface;
using lighting::view_left;
using lighting::view_top;

namespace {

int handle(real h) { return h.to_int(); }

// Each listed light that is still an instance able to be a light, in list order.
template <class Run>
void for_each_light(const pl_system_vars& self, Run run) {
    const int list = handle(self._pl_lightObjects);
    if (!gm::ds_list_exists(list)) return;
    for (int i = 0; i < gm::ds_list_size(list); ++i) {
        const gm::Value id = gm::ds_list_find_value(list, i);
        gm::Instance* inst = id.is_number() ? gm::world().find(id.as_real().to_int()) : nullptr;
        if (auto* light = dynamic_cast<pl_light*>(inst); light && light->is_live()) run(*light);
    }
}

real number_or(const gm::Value& v, real fallback) { return v.is_number() ? v.as_real() : fallback; }

// Draws one surface into another through a blur shader, added onto the target cleared black.
void blur_into(int target, int source, int shader, real uniform, const pl_system_vars& self) {
    // Source and target must differ, as one is read while the other is drawn. The blend mode is
    // left additive for the caller to put back.
    gm::surface_set_target(target);
    gm::draw_clear(gm::c_black);
    gm::gpu_set_blendmode(gm::bm_add);
    gm::shader_set(shader);
    gm::shader_set_uniform_f(handle(uniform), self._pl_var_resolution_x, self._pl_var_resolution_y);
    gm::draw_surface(source, 0, 0);
    gm::shader_reset();
    gm::surface_reset_target();
}

}  // namespace

int delme_pl_option_set_ambience(pl_system_vars& self, real colour, real brightness) {
    self._pl_ambientColor = colour;
    self._pl_ambientBrightness = brightness;
    return 0;
}

int delme_pl_option_set_blur(pl_system_vars& self, real amount, real alpha) {
    self._pl_blurringAmount = amount;
    self._pl_blurringAlpha = alpha;
    return 0;
}

// Pair each call with a delme_pl_end, because the handles are overwritten without freeing what
// they held. It also switches vivid and blurring on, so turning either off has to come after it.
int delme_pl_init(pl_system_vars& self) {
    self._pl_lightObjects = gm::ds_list_create();
    self._pl_lightmap = new_view_sized_surface();
    self._pl_vivid = 1;
    self._pl_blurmap = new_view_sized_surface();
    self._pl_blurring = 1;
    self._pl_uni_resolution_hoz = gm::shader_get_uniform(assets::shd_blur_horizontal, "resolution");
    self._pl_uni_resolution_vert = gm::shader_get_uniform(assets::shd_blur_vertical, "resolution");
    real amount = number_or(self._pl_blurringAmount, 0);
    if (amount <= 0) {
        gm::console_printf("delme_pl_init: no blur amount above 0 is set; the blur steps by the port's size\n");
        amount = 1;
    }
    // A larger amount gives a smaller resolution: a port 1024 wide with amount 2 gives 512. The
    // fallback of 1 above keeps this from dividing by zero.
    self._pl_var_resolution_x = gm::view_get_wport(0) / amount;
    self._pl_var_resolution_y = gm::view_get_hport(0) / amount;
    return 0;
}

int delme_pl_set_vivid(pl_system_vars& self, real flag) {
    self._pl_vivid = flag;
    return 0;
}

int delme_pl_set_blurring(pl_system_vars& self, real flag) {
    self._pl_blurring = flag;
    return 0;
}

int delme_pl_add(pl_system_vars& self, std::initializer_list<int> lights) {
    // Nothing looks for duplicates, so an id added twice is drawn twice and adds its light twice.
    for (int light : lights) gm::ds_list_add(handle(self._pl_lightObjects), light);
    return 0;
}

int delme_pl_update(pl_system_vars& self) {
    // Done before the map becomes the target, because a light's update may switch to its own
    // surface.
    for_each_light(self, delme_pl_light_update);
    if (!gm::surface_exists(handle(self._pl_lightmap))) self._pl_lightmap = new_view_sized_surface();
    const int map = handle(self._pl_lightmap);

    gm::surface_set_target(map);
    gm::draw_clear(gm::c_black);
    // Brightness is the fill's opacity over black: a red of 36 at 0.5 comes out as 18.
    gm::draw_set_alpha(number_or(self._pl_ambientBrightness, 0));
    gm::draw_set_colour(number_or(self._pl_ambientColor, gm::c_black).to_int());
    gm::draw_rectangle(0, 0, gm::surface_get_width(map), gm::surface_get_height(map), false);
    gm::draw_set_alpha(1);
    gm::gpu_set_blendmode(gm::bm_add);
    for_each_light(self, delme_pl_light_draw);
    gm::surface_reset_target();
    gm::draw_set_colour(gm::c_white);
    gm::gpu_set_blendmode(gm::bm_normal);

    if (self._pl_blurring > 0.5) {
        if (!gm::surface_exists(handle(self._pl_blurmap))) self._pl_blurmap = new_view_sized_surface();
        // Each pass blurs along one axis, and the second writes back into the map, so
        // delme_pl_draw uses the same surface whether blurring is on or off.
        blur_into(handle(self._pl_blurmap), map, assets::shd_blur_horizontal, self._pl_uni_resolution_hoz, self);
        blur_into(map, handle(self._pl_blurmap), assets::shd_blur_vertical, self._pl_uni_resolution_vert, self);
        gm::draw_set_colour(gm::c_white);
        gm::gpu_set_blendmode(gm::bm_normal);
    }
    return 0;
}

int delme_pl_draw(pl_system_vars& self) {
    const int map = handle(self._pl_lightmap);
    const real vx = view_left(), vy = view_top();
    if (self._pl_vivid > 0.5) {
        gm::gpu_set_blendmode(gm::bm_add);
        // The faint copy goes on before the multiply and is multiplied too. With an opaque map at
        // 0.8 and a scene at 0.5, the scene rises to 0.58 and ends at 2 × 0.8 × 0.58 = 0.928,
        // against 0.8 without it.
        gm::draw_surface_ext(map, vx, vy, 1, 1, 0, gm::c_white, 0.1);
    }
    // 2 × map × scene: a map of one half leaves the scene, black blacks it out, white doubles it.
    gm::gpu_set_blendmode_ext(gm::bm_dest_colour, gm::bm_src_colour);
    gm::draw_surface(map, vx, vy);
    gm::gpu_set_blendmode(gm::bm_normal);
    return 0;
}

int delme_pl_end(pl_system_vars& self) {
    gm::surface_free(handle(self._pl_lightmap));
    gm::surface_free(handle(self._pl_blurmap));
    // The list goes with its system (the lights stay theirs).
    if (gm::ds_list_exists(handle(self._pl_lightObjects))) gm::ds_list_destroy(handle(self._pl_lightObjects));
    self._pl_lightObjects = -1;
    return 0;
}

int delme_pl_light_init(pl_light& self, real radius, real colour, real alpha) {
    self._pl_radius = radius;
    self._pl_baseRadius = radius;
    self._pl_color = colour;
    self._pl_alpha = alpha;
    // The square holds the full disc: radius 160 needs 320 by 320. The base radius remembers this
    // size, and update and draw centre the disc by it.
    self._pl_lightSurface = gm::surface_create((radius * 2).to_int(), (radius * 2).to_int());
    return 0;
}

int delme_pl_light_update(pl_light& self) {
    if (!gm::surface_exists(handle(self._pl_lightSurface)))
        self._pl_lightSurface = gm::surface_create((self._pl_baseRadius * 2).to_int(), (self._pl_baseRadius * 2).to_int());
    const pl_light_disc disc{self._pl_lightSurface.value(), self._pl_baseRadius.value(), self._pl_radius.value(),
                             self._pl_color.value(),        self._pl_alpha.value(),      gm::blend_current(),
                             gm::gpu_get_blendenable()};
    // drawn_disc is empty at first, so a new light draws once; after that a changed colour, alpha
    // or blend state brings a redraw.
    if (self.drawn_disc != disc || !gm::surface_exists(handle(self._pl_lightSurface))) {
        gm::surface_set_target(handle(self._pl_lightSurface));
        gm::draw_clear(gm::c_black);
        gm::draw_set_alpha(self._pl_alpha);
        // Colour fades from the centre to black at the rim, and black adds nothing to the map, so
        // the light has no hard edge.
        gm::draw_circle_colour(self._pl_baseRadius, self._pl_baseRadius, self._pl_radius, self._pl_color.to_int(),
                               gm::c_black, false);
        gm::surface_reset_target();
        self.drawn_disc = disc;
    }
    // Set on both paths, so the caller finds the same state whether or not the disc was redrawn.
    gm::draw_set_alpha(1);
    gm::draw_set_colour(gm::c_black);
    return 0;
}

int delme_pl_light_draw(pl_light& self) {
    // The surface's corner lies one base radius up and left of the light: x 512 with base 160 and
    // a view left of 0 draws at 352.
    gm::draw_surface(handle(self._pl_lightSurface), self.x - self._pl_baseRadius - view_left(),
                     self.y - self._pl_baseRadius - view_top());
    return 0;
}

int delme_pl_light_destroy(pl_light& self) {
    gm::surface_free(handle(self._pl_lightSurface));
    return 0;
}

real delme_pl_light_get_alpha(const pl_light& self) { return self._pl_alpha; }

// Shows from the next delme_pl_light_update, which finds the disc changed and redraws it.
int delme_pl_light_set_alpha(pl_light& self, real alpha) {
    self._pl_alpha = alpha;
    return 0;
}

real delme_pl_light_get_radius(const pl_light& self) { return self._pl_radius; }

int delme_pl_light_set_radius(pl_light&, real) { return 0; }

real delme_pl_light_get_color(const pl_light& self) { return self._pl_color; }

int delme_pl_light_set_color(pl_light& self, real colour) {
    self._pl_color = colour;
    return 0;
}
