/*
 * Runs the point-light scripts from one controller instance, which creates its lamps, steers the
 * first and renders the light map when it draws. The lamps are separate instances, known by id
 * both to the system's list and to lights_, in the order of light_places.
 */
#include "devtools/lighting/point_light_objects.h"

#include "runtime/objects.h"
#include "runtime/platform/colour.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

struct LightPlace {
    double x, y, radius;
    int red, green, blue;
    double alpha;
};
// A warm lamp carried by the walking player, then lamps about the room.
constexpr LightPlace light_places[] = {
    {512, 288, 160, 170, 140, 90, 1},   {160, 120, 96, 60, 90, 200, 1},   {880, 140, 120, 200, 60, 60, 1},
    {200, 480, 110, 70, 190, 80, 0.8}, {800, 470, 140, 150, 150, 150, 1},
};
constexpr int ambient_red = 36, ambient_green = 38, ambient_blue = 58;   // a dim blue night
constexpr double blur_amount = 2;

}  // namespace

void obj_lighting_point_light::clean_up() { delme_pl_light_destroy(*this); }

void obj_lighting_point_lights::create() {
    // The blur amount goes in before delme_pl_init, which divides the port size by it once; the
    // ambience is read at each update, so its place here is free.
    delme_pl_option_set_blur(pl_, blur_amount, 1);
    delme_pl_init(pl_);
    delme_pl_option_set_ambience(pl_, gm::make_colour_rgb(ambient_red, ambient_green, ambient_blue), 1);
    for (const LightPlace& p : light_places) {
        const int id = gm::instance_create_depth(p.x, p.y, depth, obj_index::obj_lighting_point_light);
        // The cast relies on define_point_light_objects tying this index to a class derived from
        // pl_light.
        auto* light = dynamic_cast<pl_light*>(gm::world().find(id));
        delme_pl_light_init(*light, p.radius, gm::make_colour_rgb(p.red, p.green, p.blue), p.alpha);
        delme_pl_add(pl_, {id});
        lights_.push_back(id);
    }
}

void obj_lighting_point_lights::draw() {
    // The lamp moves before the update so that the map shows it at the walker's present place;
    // with no walker it stays where it was.
    const gm::Instance* walker = gm::first_of(obj_index::delme_obj_player_2);
    if (gm::Instance* lamp = gm::world().find(lights_.front()); lamp && walker) {
        lamp->x = walker->x;
        lamp->y = walker->y;
    }
    delme_pl_update(pl_);
    delme_pl_draw(pl_);
}

void obj_lighting_point_lights::clean_up() {
    delme_pl_end(pl_);
    // Ending the system leaves the lamps alive, so they are destroyed here, and each one's
    // clean_up frees its surface.
    for (int id : lights_) gm::instance_destroy(id);
}

void define_point_light_objects() {
    gm::define_object<obj_lighting_point_light>(
        {.index = obj_index::obj_lighting_point_light, .name = "obj_lighting_point_light"});
    gm::define_object<obj_lighting_point_lights>(
        {.index = obj_index::obj_lighting_point_lights, .name = "obj_lighting_point_lights"});
}
