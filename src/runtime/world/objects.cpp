// The object table and its family relations.

#include <algorithm>

#include "runtime/world/world_state.h"

namespace gm {

namespace {
// Stores object definitions in a table indexed by object number and derives two lists for each
// from the parent links: its family, which is itself and its descendants, and its collision
// handlers with the inherited ones. Defining an object only marks these lists stale; family_of and
// object_collisions rebuild them for the whole table when next asked. Pointers and references
// handed out lead into that table, so they must not be kept across a later definition.
constexpr int max_object_index = 100000;   // below the first instance id
// Shared empty lists, so that functions returning a reference have something lasting to return for
// an unknown object.
const std::vector<int> no_family;
const std::vector<CollisionHandler> no_collisions;
}  // namespace

ObjectRecord* World::Impl::object(int obj) {
    if (obj < 0 || obj >= static_cast<int>(objects.size()) || !objects[obj].defined) return nullptr;
    return &objects[obj];
}

void World::Impl::rebuild_families() {
    families_dirty = false;
    for (auto& rec : objects) {
        rec.family.clear();
        rec.collisions.clear();
    }
    for (int obj = 0; obj < static_cast<int>(objects.size()); ++obj) {
        if (!objects[obj].defined) continue;
        // Each object joins its own family and every ancestor's; a loop in the parent chain
        // is cut after as many links as there are objects.
        int at = obj;
        for (size_t guard = 0; at >= 0 && guard <= objects.size(); ++guard) {
            ObjectRecord* rec = object(at);
            // A parent that is not defined ends the chain, and the links found so far still count.
            if (!rec) break;
            // If the parent of 7 is 4 and the parent of 4 is 2, object 7 joins the families of 7,
            // 4 and 2. The outer loop rises, so family lists are in index order.
            rec->family.push_back(obj);
            at = rec->def.parent;
        }
        // Own handlers first; an ancestor's only for partners not already handled.
        ObjectRecord& self_rec = objects[obj];
        at = obj;
        for (size_t guard = 0; at >= 0 && guard <= objects.size(); ++guard) {
            ObjectRecord* rec = object(at);
            if (!rec) break;
            for (const auto& h : rec->def.collisions) {
                // If 7 and its parent 4 both handle partner 9, the handler of 7 is already in and
                // that of 4 is skipped. Partners are compared by exact index, so a handler for an
                // ancestor of 9 is kept beside it. The test also keeps only the first of two
                // handlers for one partner in the same definition.
                bool taken = std::any_of(self_rec.collisions.begin(), self_rec.collisions.end(),
                                         [&h](const CollisionHandler& c) { return c.other_object == h.other_object; });
                if (!taken) self_rec.collisions.push_back(h);
            }
            at = rec->def.parent;
        }
    }
}

const std::vector<int>& World::Impl::family_of(int obj) {
    if (families_dirty) rebuild_families();
    ObjectRecord* rec = object(obj);
    return rec ? rec->family : no_family;
}

void object_define(ObjectDef def) {
    // A rejected definition leaves the table as it was, including an earlier object at that index.
    if (def.index < 0 || def.index >= max_object_index || !def.factory) {
        print_message("object_define: object \"" + def.name + "\" has no valid index or class");
        return;
    }
    auto& s = state();
    if (def.index >= static_cast<int>(s.objects.size())) s.objects.resize(def.index + 1);
    s.objects[def.index] = ObjectRecord{true, std::move(def), {}, {}};
    // One new definition can change the families of its ancestors and the handlers of its
    // descendants, so the whole set is marked and not just this record.
    s.families_dirty = true;
}

const ObjectDef* object_def(int obj) {
    ObjectRecord* rec = state().object(obj);
    return rec ? &rec->def : nullptr;
}

bool object_exists(int obj) { return state().object(obj) != nullptr; }

std::string object_get_name(int obj) {
    const ObjectDef* def = object_def(obj);
    return def ? def->name : "<undefined>";
}

int object_get_parent(int obj) {
    const ObjectDef* def = object_def(obj);
    // A parent index without a defined object is reported as no parent.
    return def && object_exists(def->parent) ? def->parent : no_parent;
}

int object_get_sprite(int obj) {
    const ObjectDef* def = object_def(obj);
    return def ? def->sprite : -1;
}

bool object_get_persistent(int obj) {
    const ObjectDef* def = object_def(obj);
    return def && def->persistent;
}

bool object_in_family(int obj, int family) {
    const auto& members = state().family_of(family);
    return std::find(members.begin(), members.end(), obj) != members.end();
}

bool object_is_ancestor(int child, int parent) {
    // A defined object is in its own family, so without the first test it would count as its own
    // ancestor.
    return child != parent && object_exists(child) && object_in_family(child, parent);
}

int asset_get_index(const std::string& name) {
    const auto& objects = state().objects;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        if (objects[i].defined && objects[i].def.name == name) return i;
    return sprite_find(name);
}

const std::vector<CollisionHandler>& object_collisions(int obj) {
    auto& s = state();
    if (s.families_dirty) s.rebuild_families();
    ObjectRecord* rec = s.object(obj);
    return rec ? rec->collisions : no_collisions;
}

}  // namespace gm
