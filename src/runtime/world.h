#pragma once
// The runtime's world: every instance, the frame, and the services that create, find,
// iterate and destroy instances. One world, reached through gm::world().
//
// Targets: an instance id, an object index (the object and its descendants), all, or self
// (the instance whose code is running). Destroyed and deactivated instances are invisible
// to every query and receive no events; destroyed ones are freed at the end of the frame.

#include <functional>
#include <memory>
#include <vector>

#include "runtime/instance.h"
#include "runtime/objects.h"
#include "runtime/real.h"

namespace gm {

class World {
public:
    World();
    ~World();
    // Back to nothing: instances, objects, sprites, rooms, layers, scripts, input.
    void reset();
    // One step of the frame (see step_frame).
    void step();
    int frame() const { return frame_; }

    // ---- Used by the services; game code calls the free functions below.
    Instance* create(real x, real y, real depth, int obj);
    void destroy(Instance& inst);
    // Removal without a Destroy event (leaving a room, ending the run): Clean Up only.
    void remove(Instance& inst);
    Instance* change(Instance& inst, int obj, bool perform_events);
    Instance* find(int id) const;
    // Live instances matching target, in creation order, at the time of the call.
    void collect(int target, std::vector<Instance*>& out) const;
    // Every instance (live or not) in creation order; for iteration by the world's units.
    const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }
    Instance* current_self() const;
    Instance* current_other() const;
    // Runs fn with self (and other) as the running instance(s).
    void run_as(Instance& self, Instance* other, const std::function<void()>& fn);
    void set_active(Instance& inst, bool active);
    // Frees destroyed instances now (the frame does it at its end).
    void free_destroyed();

    struct Impl;   // private state, defined by the world's own units

private:
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<Instance>> instances_;
    int frame_ = 0;
    friend struct WorldAccess;
};

World& world();

// One step: Begin Step; alarms; keyboard (held, pressed, released); mouse; Step; motion and
// paths; animation; collisions; Outside Room; End Step; particles; camera follow; Draw (higher
// depth first, tile layers and particle systems by depth); Draw End; Draw GUI; a requested room change; freeing.
void step_frame();

// Creates an instance of obj; PreCreate and Create run inside the call. Returns the id even
// when the new instance destroyed itself; noone for an unknown object.
int instance_create_depth(real x, real y, real depth, int obj);
// Destroys the target's instances (Destroy, then Clean Up); twice is harmless.
void instance_destroy(int target);
bool instance_exists(int target);
int instance_number(int obj);
int instance_find(int obj, int n);   // n-th in creation order, noone past the end
int instance_count();
int instance_id_get(int n);
int instance_nearest(real x, real y, int obj);
int instance_furthest(real x, real y, int obj);
int instance_position(real x, real y, int obj);   // an instance whose mask holds the point
bool position_meeting(real x, real y, int obj);
void instance_deactivate_all(bool notme);
void instance_activate_all();
void instance_deactivate_object(int target);
void instance_activate_object(int target);

// Runs fn for every live instance of target, with it as self and the caller as other.
// Instances created meanwhile are not visited; destroyed ones are skipped.
void with(int target, const std::function<void(Instance&)>& fn);

// Typed access: T* for a live instance of that class, else nullptr.
template <class T>
T* find(int id) {
    Instance* inst = world().find(id);
    return inst && inst->is_live() ? dynamic_cast<T*>(inst) : nullptr;
}

// with, for instances of class T only (others in the target are passed over).
template <class T, class F>
void with(int target, F&& fn) {
    with(target, [&fn](Instance& inst) {
        if (T* t = dynamic_cast<T*>(&inst)) fn(*t);
    });
}

// Reading through an object: its first live instance in creation order, or nullptr.
template <class T = Instance>
T* first_of(int obj) {
    std::vector<Instance*> found;
    world().collect(obj, found);
    for (Instance* inst : found)
        if (T* t = dynamic_cast<T*>(inst)) return t;
    return nullptr;
}

// Writing through an object: fn on every live instance (none is a no-op).
template <class T = Instance, class F>
void for_each(int obj, F&& fn) {
    std::vector<Instance*> found;
    world().collect(obj, found);
    for (Instance* inst : found)
        if (inst->is_live())
            if (T* t = dynamic_cast<T*>(inst)) fn(*t);
}

// The running instance and the other one (the caller in a with, the partner in a
// collision), or nullptr at top level.
Instance* self_instance();
Instance* other_instance();

}  // namespace gm
