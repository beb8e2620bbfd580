/*
 * Keeps the test room set-ups in one sorted map, which the functions here share through
 * registry().
 */
#include "devtools/test_rooms.h"

#include <map>

namespace devtools {

namespace {
std::map<std::string, TestRoomSetup>& registry() {
    // Built on first use, so a registration during static initialisation finds it ready.
    static std::map<std::string, TestRoomSetup> rooms;
    return rooms;
}
}  // namespace

void register_test_room(const std::string& name, TestRoomSetup setup) { registry()[name] = setup; }

void unregister_test_room(const std::string& name) { registry().erase(name); }

TestRoomSetup find_test_room(const std::string& name) {
    // Indexing with [] would add an empty entry for an unknown name.
    auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second;
}

std::vector<std::string> test_room_names() {
    std::vector<std::string> names;
    for (const auto& [name, setup] : registry()) names.push_back(name);
    return names;
}

}  // namespace devtools
