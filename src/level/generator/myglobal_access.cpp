/*
 * Holds the one store, created on first use and replaced whole by a reset, which leaves earlier
 * references to it dangling.
 */
#include "level/generator/myglobal_access.h"

#include <memory>

namespace {
std::unique_ptr<myglobal_store>& store_slot() {
    static std::unique_ptr<myglobal_store> store = std::make_unique<myglobal_store>();
    return store;
}
}  // namespace

myglobal_store& myglobal() { return *store_slot(); }

void myglobal_reset() { store_slot() = std::make_unique<myglobal_store>(); }
