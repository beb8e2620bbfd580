#pragma once
// The object table: each game object's index (chosen by the game), name, parent, sprite,
// mask, flags, collision partners and the factory that makes its C++ class.
//
//   gm::define_object<obj_key>({.index = 40, .name = "obj_key", .parent = 12,
//                               .sprite = 7, .collisions = {
//                                   gm::on_collision(3, &obj_key::collide_player)}});
//
// A collision with X includes X's descendants; a child inherits its parent's collision
// handlers except for partners it declares itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/instance.h"
#include "runtime/physics/physics_fixture.h"

namespace gm {

inline constexpr int no_parent = -100;

struct CollisionHandler {
    int other_object = -1;
    std::function<void(Instance& self, Instance& other)> handler{};
};

// A handler that is a member of the object's class: void T::method(Instance& other).
template <class T>
CollisionHandler on_collision(int other_object, void (T::*method)(Instance& other)) {
    return {other_object, [method](Instance& self, Instance& other) {
                (static_cast<T&>(self).*method)(other);
            }};
}

struct ObjectDef {
    int index = -1;
    std::string name{};
    int parent = no_parent;
    int sprite = -1;
    int mask = -1;
    real depth = 0;
    bool persistent = false;
    bool visible = true;
    bool solid = false;
    std::vector<CollisionHandler> collisions{};
    // Physics-enabled: each instance gets a body of this fixture in a room with a physics world.
    std::optional<PhysicsFixture> physics{};
    std::function<std::unique_ptr<Instance>()> factory{};   // set by define_object<T>
};

// Adds (or replaces) an object. A bad index or a missing factory is reported and ignored.
void object_define(ObjectDef def);

template <class T>
void define_object(ObjectDef def) {
    static_assert(std::is_base_of_v<Instance, T>, "objects derive from gm::Instance");
    def.factory = [] { return std::unique_ptr<Instance>(std::make_unique<T>()); };
    object_define(std::move(def));
}

bool object_exists(int obj);
std::string object_get_name(int obj);          // "<undefined>" for no object
int object_get_parent(int obj);                // no_parent when it has none
int object_get_sprite(int obj);
bool object_get_persistent(int obj);
// True when parent is an ancestor of child (not the object itself).
bool object_is_ancestor(int child, int parent);
// True when obj is family or one of its descendants.
bool object_in_family(int obj, int family);
// Index of the object of that name, else of the sprite of that name, else -1.
int asset_get_index(const std::string& name);

const ObjectDef* object_def(int obj);
// The collision handlers that apply to obj, its own first, then inherited ones.
const std::vector<CollisionHandler>& object_collisions(int obj);

}  // namespace gm
