/*
 * Ties instances to Box2D bodies through one shared state: the world, its scale and a map from
 * instance id to body. A world must exist before bodies can be created, and replacing or
 * destroying it drops every body. Each step first removes bodies whose instances are gone, then
 * advances the simulation, then copies positions and angles back to live instances. Pixels become
 * metres on the way in and pixels again on the way out, and angles change sign both ways.
 */
#include "runtime/physics/physics_world.h"

#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "runtime/console.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

namespace gm {

namespace {

struct PhysicsState {
    std::unique_ptr<b2World> world;
    double pixels_per_metre = 32;
    // The world owns the bodies and these are plain pointers, so an entry must go whenever its
    // body does. Keying by id lets a body be found after its instance is gone.
    std::map<int, b2Body*> bodies;   // by instance id
};

PhysicsState& physics() {
    static PhysicsState state;
    return state;
}

// Solver passes per step: more make contacts firmer but cost more time.
constexpr int velocity_iterations = 8;
constexpr int position_iterations = 3;

// Serves positions and sizes alike: at 32 pixels a metre, 64 pixels become 2 metres. Results are
// floats, so a position read back can differ slightly from the one given.
b2Vec2 to_metres(double px, double py) {
    const double s = physics().pixels_per_metre;
    return {static_cast<float>(px / s), static_cast<float>(py / s)};
}

b2Body* body_of(const Instance& inst) {
    auto it = physics().bodies.find(inst.id);
    return it == physics().bodies.end() ? nullptr : it->second;
}

void remove_body(int id) {
    PhysicsState& p = physics();
    auto it = p.bodies.find(id);
    if (it == p.bodies.end()) return;
    if (p.world) p.world->DestroyBody(it->second);
    p.bodies.erase(it);
}

// Moves the body to (px, py) pixels, keeping its rotation, and wakes it.
void place_body(b2Body& body, double px, double py) {
    body.SetTransform(to_metres(px, py), body.GetAngle());
    body.SetAwake(true);
}

}  // namespace

void physics_world_create(real pixels_per_metre) {
    physics_world_destroy();
    PhysicsState& p = physics();
    // The scale is set before any body exists and stays fixed for this world; changing it later
    // would shift every body's pixel position.
    p.pixels_per_metre = pixels_per_metre > 0 ? pixels_per_metre.v : 32.0;
    if (!(pixels_per_metre > 0)) show_debug_message("physics_world_create: the scale must be above 0; 32 pixels a metre used");
    p.world = std::make_unique<b2World>(b2Vec2(0, 0));
}

void physics_world_destroy() {
    PhysicsState& p = physics();
    // Cleared along with the world, or the map would keep pointers to freed bodies.
    p.bodies.clear();
    p.world.reset();   // its bodies go with it
}

bool physics_world_exists() { return physics().world != nullptr; }

void physics_world_gravity(real gx, real gy) {
    if (!physics().world) {
        show_debug_message("physics_world_gravity: the room has no physics world");
        return;
    }
    // Not divided by the scale: at 32 pixels a metre, a gravity of 10 accelerates bodies by 320
    // pixels per second squared.
    physics().world->SetGravity(b2Vec2(static_cast<float>(gx.v), static_cast<float>(gy.v)));
}

bool physics_body_create(Instance& inst, const PhysicsFixture& fixture) {
    PhysicsState& p = physics();
    if (!p.world) {
        show_debug_message("physics: instance " + std::to_string(inst.id) + " needs a physics world in its room");
        return false;
    }
    // Without this, the new map entry would hide the old body, which would stay in the world and
    // keep colliding.
    remove_body(inst.id);
    b2BodyDef def;
    def.type = fixture.is_static ? b2_staticBody : b2_dynamicBody;
    def.position = to_metres(inst.x.value(), inst.y.value());
    def.angle = static_cast<float>(-inst.image_angle.value() * M_PI / 180.0);   // on screen, angles turn the other way
    def.linearDamping = static_cast<float>(fixture.linear_damping.v);
    def.angularDamping = static_cast<float>(fixture.angular_damping.v);
    def.fixedRotation = fixture.fixed_rotation;
    b2Body* body = p.world->CreateBody(&def);
    b2PolygonShape box;
    const b2Vec2 half = to_metres(fixture.half_width.v, fixture.half_height.v);
    // SetAsBox takes half sizes: 16 by 16 pixels at scale 32 gives half sizes of 0.5, a box one
    // metre square.
    box.SetAsBox(half.x, half.y);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = static_cast<float>(fixture.density.v);
    fd.friction = static_cast<float>(fixture.friction.v);
    fd.restitution = static_cast<float>(fixture.restitution.v);
    // Box2D clones the shape and copies the definition, so both locals may end with this call.
    // Mass follows from density times area: 0.5 on one square metre gives a dynamic body 0.5 kg.
    body->CreateFixture(&fd);
    p.bodies[inst.id] = body;
    return true;
}

bool physics_body_exists(const Instance& inst) { return body_of(inst) != nullptr; }

int physics_body_count() { return static_cast<int>(physics().bodies.size()); }

real phy_position_x(const Instance& inst) {
    const b2Body* body = body_of(inst);
    return body ? real(body->GetPosition().x * physics().pixels_per_metre) : inst.x;
}

real phy_position_y(const Instance& inst) {
    const b2Body* body = body_of(inst);
    return body ? real(body->GetPosition().y * physics().pixels_per_metre) : inst.y;
}

void phy_position_x_set(Instance& inst, real x) {
    b2Body* body = body_of(inst);
    if (!body) {
        show_debug_message("phy_position_x: instance " + std::to_string(inst.id) + " has no physics body");
        return;
    }
    // The other coordinate comes from the body, not the instance, so setting x leaves the body's y
    // where the simulation has it.
    place_body(*body, x.v, body->GetPosition().y * physics().pixels_per_metre);
    inst.x = x;
}

void phy_position_y_set(Instance& inst, real y) {
    b2Body* body = body_of(inst);
    if (!body) {
        show_debug_message("phy_position_y: instance " + std::to_string(inst.id) + " has no physics body");
        return;
    }
    place_body(*body, body->GetPosition().x * physics().pixels_per_metre, y.v);
    inst.y = y;
}

void physics_world_step() {
    PhysicsState& p = physics();
    if (!p.world) return;
    // Removal comes before the step so that bodies of vanished instances cannot push others once
    // more. erase returns the next iterator, hence no increment in the loop header.
    for (auto it = p.bodies.begin(); it != p.bodies.end();) {
        const Instance* inst = world().find(it->first);
        if (inst && !inst->is_destroyed()) {
            ++it;
            continue;
        }
        p.world->DestroyBody(it->second);
        it = p.bodies.erase(it);
    }
    // A room speed of 0 or less would give no usable time step, so 60 steps a second stand in.
    const double steps = room_speed().v > 0 ? room_speed().v : 60.0;
    p.world->Step(static_cast<float>(1.0 / steps), velocity_iterations, position_iterations);
    for (auto& [id, body] : p.bodies) {
        Instance* inst = world().find(id);
        // An instance that is neither destroyed nor live keeps its body, which still moves with
        // the world; only the copy back is skipped.
        if (!inst || !inst->is_live()) continue;
        const b2Vec2 at = body->GetPosition();
        inst->x = at.x * p.pixels_per_metre;
        inst->y = at.y * p.pixels_per_metre;
        // Undoes the sign and unit change made at creation: a body angle of -π/2 gives 90 degrees.
        // Box2D does not wrap angles, so a spinning body can yield values beyond 360.
        inst->image_angle = -body->GetAngle() * 180.0 / M_PI;
    }
}

}  // namespace gm
