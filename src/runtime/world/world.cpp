// The world: instance storage, creation, destruction, change, lookup and the services on
// top of them.

#include <algorithm>
#include <cstdio>
#include <limits>

#include "runtime/console.h"
#include "runtime/camera.h"
#include "runtime/handle_table.h"
#include "runtime/particles.h"
#include "runtime/physics/physics_world.h"
#include "runtime/world/world_state.h"

namespace gm {

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

World& world() {
    static World w;
    return w;
}

// Drops definitions as well as run state, since both live in Impl, and ids start again from
// first_instance_id. The instances are freed without a call to their destroy or clean_up.
void World::reset() {
    impl_->context.clear();
    instances_.clear();
    impl_ = std::make_unique<Impl>();
    // Instance masks worked out before the reset must not match the count afterwards, when the
    // sprites they came from are gone.
    sprite_definitions_changed();
    handles_belong_to_run() = false;
    physics_world_destroy();
    frame_ = 0;
    input_reset();
    views_reset();
    part_reset();
}

Instance* World::current_self() const {
    return impl_->context.empty() ? nullptr : impl_->context.back().self;
}

Instance* World::current_other() const {
    return impl_->context.empty() ? nullptr : impl_->context.back().other;
}

Instance* self_instance() { return world().current_self(); }
Instance* other_instance() { return world().current_other(); }

// Contexts form a stack, so a nested call hides the outer pair and restores it on return.
// World::change may rewrite entries while fn runs.
void World::run_as(Instance& self, Instance* other, const std::function<void()>& fn) {
    impl_->context.push_back({&self, other});
    fn();
    impl_->context.pop_back();
}

// Binary search, which needs instances_ sorted by id. A destroyed instance is still found until
// free_destroyed runs, so callers test is_live themselves.
Instance* World::find(int id) const {
    auto it = std::lower_bound(instances_.begin(), instances_.end(), id,
                               [](const std::unique_ptr<Instance>& p, int v) { return p->id < v; });
    return it != instances_.end() && (*it)->id == id ? it->get() : nullptr;
}

// Grows the table on demand, so a reference from an earlier call may dangle after a call with a
// higher obj. obj must not be negative.
static std::vector<Instance*>& object_list(World::Impl& s, int obj) {
    if (obj >= static_cast<int>(s.by_object.size())) s.by_object.resize(obj + 1);
    return s.by_object[obj];
}

// Sets the instance up completely, files it in the three places that track it, and only then runs
// its events, so that code in them can already find it. Gives nullptr for an unknown object.
Instance* World::create(real x, real y, real depth, int obj) {
    const ObjectDef* def = object_def(obj);
    if (!def) {
        show_debug_message("instance_create: object " + std::to_string(obj) + " does not exist");
        return nullptr;
    }
    std::unique_ptr<Instance> made = def->factory();
    Instance* inst = made.get();
    // Ids only rise during a run, so appending below keeps both instances_ and the object's list
    // in id order.
    inst->id = impl_->next_id++;
    inst->object_index = obj;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    inst->depth = depth;
    inst->sprite_index = def->sprite;
    inst->mask_index = def->mask;
    inst->visible = def->visible;
    inst->persistent = def->persistent;
    inst->solid = def->solid;
    instances_.push_back(std::move(made));
    impl_->masks.enter(*inst);
    object_list(*impl_, obj).push_back(inst);
    if (def->physics) physics_body_create(*inst, *def->physics);
    // The code that asked for the instance is its other. pre_create may destroy the instance, in
    // which case create is skipped. The object returned may therefore be destroyed already.
    run_as(*inst, current_self(), [inst] {
        inst->pre_create();
        if (!inst->is_destroyed()) inst->create();
    });
    return inst;
}

void World::destroy(Instance& inst) {
    if (inst.destroyed_) return;
    // Set before the events run, so a Destroy event that destroys its own instance returns at once
    // instead of recursing. The memory stays until free_destroyed.
    inst.destroyed_ = true;
    impl_->masks.leave(inst);
    run_as(inst, current_self(), [&inst] {
        inst.destroy();
        inst.clean_up();
    });
}

// Takes an instance away without its Destroy event: only clean_up runs, and with no other.
void World::remove(Instance& inst) {
    if (inst.destroyed_) return;
    inst.destroyed_ = true;
    impl_->masks.leave(inst);
    run_as(inst, nullptr, [&inst] { inst.clean_up(); });
}

// Turns an instance into another object by building a new one, copying the carried state and
// putting it in the old one's slot. The caller must go on with the returned pointer; it is inst
// itself when the object is unknown or inst is already destroyed.
Instance* World::change(Instance& inst, int obj, bool perform_events) {
    const ObjectDef* def = object_def(obj);
    if (!def) {
        show_debug_message("instance_change: object " + std::to_string(obj) + " does not exist");
        return &inst;
    }
    if (inst.destroyed_) return &inst;
    if (perform_events) run_as(inst, current_self(), [&inst] { inst.destroy(); });
    if (inst.destroyed_) return &inst;   // its Destroy event destroyed it

    std::unique_ptr<Instance> made = def->factory();
    Instance* next = made.get();
    // Keeping the id means ids held elsewhere now lead to the replacement, and the slot's place in
    // the sorted list stays right.
    next->id = inst.id;
    next->object_index = obj;
    next->x = inst.x; next->y = inst.y;
    next->xprevious = inst.xprevious; next->yprevious = inst.yprevious;
    next->xstart = inst.xstart; next->ystart = inst.ystart;
    next->image_index = inst.image_index;
    next->image_speed = inst.image_speed;
    next->image_angle = inst.image_angle;
    next->image_xscale = inst.image_xscale;
    next->image_yscale = inst.image_yscale;
    next->image_alpha = inst.image_alpha;
    next->image_blend = inst.image_blend;
    next->sprite_index = def->sprite;
    // A frame the new sprite does not have starts it from its first.
    if (const SpriteDef* sd = sprite_def(def->sprite); sd && next->image_index.v >= sd->frames) next->image_index = 0;
    next->mask_index = def->mask;
    next->depth = inst.depth;
    next->visible = def->visible;
    next->persistent = def->persistent;
    next->solid = def->solid;
    for (int a = 0; a < alarm_count; ++a) next->alarm[a] = inst.alarm[a];
    next->path_index = inst.path_index;
    next->path_position = inst.path_position;
    next->path_positionprevious = inst.path_positionprevious;
    next->path_speed = inst.path_speed;
    next->path_endaction = inst.path_endaction;
    next->path_scale = inst.path_scale;
    next->path_xoffset_ = inst.path_xoffset_;
    next->path_yoffset_ = inst.path_yoffset_;
    next->speed_ = inst.speed_; next->direction_ = inst.direction_;
    next->hspeed_ = inst.hspeed_; next->vspeed_ = inst.vspeed_;
    next->active_ = inst.active_;
    next->was_outside_ = inst.was_outside_;

    // The old object stays in memory until the frame ends: its code may still be running.
    inst.destroyed_ = true;
    impl_->masks.leave(inst);
    auto slot = std::lower_bound(instances_.begin(), instances_.end(), inst.id,
                                 [](const std::unique_ptr<Instance>& p, int v) { return p->id < v; });
    // Ownership moves to the graveyard before the slot is overwritten; assigning straight over it
    // would free the old object at once.
    impl_->graveyard.push_back(std::move(*slot));
    *slot = std::move(made);
    impl_->masks.enter(*next);

    // The old list is finished with before object_list is called again, because that call may
    // resize the table and leave old_list dangling.
    auto& old_list = object_list(*impl_, inst.object_index);
    old_list.erase(std::find(old_list.begin(), old_list.end(), &inst));
    auto& new_list = object_list(*impl_, obj);
    // Inserted by id, not appended, because find_in_target stops early on the strength of that
    // order. Id 5 joining a list of 3, 8 and 12 goes between 3 and 8.
    new_list.insert(std::lower_bound(new_list.begin(), new_list.end(), next->id,
                                     [](Instance* p, int v) { return p->id < v; }),
                    next);
    // Code further up the stack may be running as the old object. After this, current_self and
    // current_other give the replacement, though references already held still lead to the old
    // one.
    for (auto& c : impl_->context) {
        if (c.self == &inst) c.self = next;
        if (c.other == &inst) c.other = next;
    }
    if (perform_events) {
        // Unlike create, this passes on the running code's other, not its self.
        run_as(*next, current_other(), [next] {
            next->pre_create();
            if (!next->is_destroyed()) next->create();
        });
    }
    return next;
}

void World::set_active(Instance& inst, bool active) { inst.active_ = active; }

// The order matters: the lists by object hold plain pointers and read destroyed_ through them, so
// they are purged before the owners are freed. Call it only when no code of a destroyed or
// replaced instance is still running.
void World::free_destroyed() {
    impl_->masks.drop_departed();
    for (auto& list : impl_->by_object)
        std::erase_if(list, [](Instance* p) { return p->destroyed_; });
    std::erase_if(instances_, [](const std::unique_ptr<Instance>& p) { return p->destroyed_; });
    impl_->graveyard.clear();
}

// Resolves every kind of target: all, self, other, a single id, or an object with its descendants.
// It walks the containers themselves, so fn must not create or change instances; use collect for
// that.
Instance* find_in_target(int target, const std::function<bool(Instance&)>& fn) {
    World& w = world();
    World::Impl& s = state();
    if (target == all) {
        for (const auto& p : w.instances())
            if (p->is_live() && fn(*p)) return p.get();
        return nullptr;
    }
    if (target == self || target == other) {
        Instance* inst = target == self ? w.current_self() : w.current_other();
        return inst && inst->is_live() && fn(*inst) ? inst : nullptr;
    }
    if (target >= first_instance_id) {
        Instance* inst = w.find(target);
        return inst && inst->is_live() && fn(*inst) ? inst : nullptr;
    }
    if (target < 0 || !object_exists(target)) return nullptr;
    // A family spans several lists; the earliest match across them wins.
    Instance* best = nullptr;
    for (int obj : s.family_of(target)) {
        // An object that has had no instances yet may lie past the end of the table.
        if (obj >= static_cast<int>(s.by_object.size())) continue;
        for (Instance* p : s.by_object[obj]) {
            // Each list is in id order, so nothing beyond this point can beat best. With best at 7
            // and a list of 3 and 9, 3 is asked and 9 ends the loop.
            if (best && p->id > best->id) break;
            if (p->is_live() && fn(*p)) { best = p; break; }
        }
    }
    return best;
}

// How many instances (live or not) asking target one by one visits, up to limit.
static size_t instances_in_target(World::Impl& s, int target, size_t limit) {
    // The exact size costs nothing here, so limit is not applied.
    if (target == all) return world().instances().size();
    size_t n = 0;
    for (int obj : s.family_of(target)) {
        if (obj < static_cast<int>(s.by_object.size())) n += s.by_object[obj].size();
        // The caller only needs to know that the limit was passed, so a large family is not
        // counted to its end.
        if (n > limit) break;
    }
    return n;
}

Instance* find_near(int target, const Box& area, const std::function<bool(Instance&)>& fn) {
    // Below this many instances, asking each costs less than asking the index.
    constexpr size_t few = 16;
    const bool by_object = target >= 0 && target < first_instance_id;
    if (target != all && !by_object) return find_in_target(target, fn);   // one instance at most
    if (by_object && !object_exists(target)) return nullptr;
    World::Impl& s = state();
    // At 16 instances the plain walk is used, at 17 the index.
    if (instances_in_target(s, target, few) <= few) return find_in_target(target, fn);
    std::vector<Instance*>& near = s.near_scratch;
    // When the index gives no candidates list for this area, the full walk still finds the answer.
    if (!s.masks.near(area, near)) return find_in_target(target, fn);
    // The index knows nothing of target, so the family is tested here. Returning the first match
    // agrees with find_in_target only if the candidates come in id order.
    for (Instance* p : near)
        if (p->is_live() && (target == all || object_in_family(p->object_index, target)) && fn(*p)) return p;
    return nullptr;
}

void note_mask_moved(Instance& inst) { state().masks.moved(inst); }

// Takes a snapshot, so callers can create, change or destroy instances while they walk it.
// Whatever out held is discarded.
void World::collect(int target, std::vector<Instance*>& out) const {
    out.clear();
    if (target >= 0 && target < first_instance_id && object_exists(target)) {
        const auto& family = impl_->family_of(target);
        for (int obj : family) {
            if (obj >= static_cast<int>(impl_->by_object.size())) continue;
            for (Instance* p : impl_->by_object[obj])
                if (p->is_live()) out.push_back(p);
        }
        // The lists were joined one after another, each sorted only within itself. A single list
        // needs no sorting.
        if (family.size() > 1)
            std::sort(out.begin(), out.end(), [](Instance* a, Instance* b) { return a->id < b->id; });
        return;
    }
    // Refusing each instance keeps find_in_target going to the end of the target.
    find_in_target(target, [&out](Instance& inst) {
        out.push_back(&inst);
        return false;
    });
}

// ---- Services.

int instance_create_depth(real x, real y, real depth, int obj) {
    Instance* inst = world().create(x, y, depth, obj);
    return inst ? inst->id : noone;
}

void instance_destroy(int target) {
    std::vector<Instance*> found;
    world().collect(target, found);
    // An instance destroyed by an earlier one's event is still in the snapshot; destroy returns
    // early for it.
    for (Instance* inst : found) world().destroy(*inst);
}

bool instance_exists(int target) {
    return find_in_target(target, [](Instance&) { return true; }) != nullptr;
}

int instance_number(int obj) {
    int n = 0;
    find_in_target(obj, [&n](Instance&) { ++n; return false; });
    return n;
}

// n counts from 0 in id order; a negative n or one past the last live instance gives noone.
int instance_find(int obj, int n) {
    if (n < 0) return noone;
    std::vector<Instance*> found;
    world().collect(obj, found);
    return n < static_cast<int>(found.size()) ? found[n]->id : noone;
}

int instance_count() { return instance_number(all); }

int instance_id_get(int n) { return instance_find(all, n); }

static int instance_by_distance(real x, real y, int obj, bool nearest) {
    Instance* best = nullptr;
    double best_d = 0;
    find_in_target(obj, [&](Instance& inst) {
        double dx = inst.x.value() - x.v, dy = inst.y.value() - y.v;
        // Squared distances rank the same as real ones and need no root: an offset of (3, 4) gives
        // 25 and beats (0, 6) with 36.
        double d = dx * dx + dy * dy;
        // The strict comparisons leave a tie with the lower id. The calling instance is not left
        // out, so it can be its own nearest.
        if (!best || (nearest ? d < best_d : d > best_d)) { best = &inst; best_d = d; }
        return false;
    });
    return best ? best->id : noone;
}

int instance_nearest(real x, real y, int obj) { return instance_by_distance(x, y, obj, true); }
int instance_furthest(real x, real y, int obj) { return instance_by_distance(x, y, obj, false); }

int instance_position(real x, real y, int obj) {
    Instance* hit = find_near(obj, Box{x.v, y.v, x.v, y.v, true}, [x, y](Instance& inst) {
        Box b = instance_box(inst);
        // Left and top edges count as inside, right and bottom do not: a box from 10 to 20 holds
        // 10 but not 20, so boxes that touch never share a point.
        return b.solid && b.l <= x.v && x.v < b.r && b.t <= y.v && y.v < b.b;
    });
    return hit ? hit->id : noone;
}

bool position_meeting(real x, real y, int obj) { return instance_position(x, y, obj) != noone; }

void instance_deactivate_all(bool notme) {
    // Null outside any run_as; no instance matches it then, so notme spares none.
    Instance* me = world().current_self();
    for (const auto& p : world().instances())
        if (!p->is_destroyed() && !(notme && p.get() == me)) world().set_active(*p, false);
}

void instance_activate_all() {
    for (const auto& p : world().instances())
        if (!p->is_destroyed()) world().set_active(*p, true);
}

void instance_deactivate_object(int target) {
    std::vector<Instance*> found;
    world().collect(target, found);
    for (Instance* inst : found) world().set_active(*inst, false);
}

// Walks all instances itself because collect yields only live ones, and those to be woken are not
// among them.
void instance_activate_object(int target) {
    World& w = world();
    auto matches = [target](Instance& inst) {
        if (target == all) return true;
        if (target >= first_instance_id) return inst.id == target;
        return object_in_family(inst.object_index, target);
    };
    for (const auto& p : w.instances())
        if (!p->is_destroyed() && !p->is_active() && matches(*p)) w.set_active(*p, true);
}

// Runs fn with each instance as self and the caller as other. The list is fixed beforehand, so
// instances created by fn are not visited.
void with(int target, const std::function<void(Instance&)>& fn) {
    World& w = world();
    std::vector<Instance*> found;
    w.collect(target, found);
    Instance* caller = w.current_self();
    for (Instance* inst : found) {
        // An earlier visit may have changed or destroyed it.
        Instance* now = w.find(inst->id);
        if (!now || !now->is_live()) continue;
        w.run_as(*now, caller, [&] { fn(*now); });
    }
}

}  // namespace gm
