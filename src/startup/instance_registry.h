#pragma once
// The instance registry: which placed instances have been used up, for the whole run. An
// instance is known by its key "room,x,y,xscale,yscale" (numbers as the runtime prints them),
// kept in myglobal.custom_id with the flag "True" or "False" at the same position of
// myglobal.custom_id_used. Entries are only ever appended, and flags replaced in place.

#include <string>

#include "runtime/instance.h"
#include "runtime/value.h"

// The key the instance has at its position and scales in the current room.
std::string get_my_id(const gm::Instance& self);
// Registers the instance's key with "True" unless the key is listed already; an instance that
// no longer exists registers "Failure!" instead. Returns the position found before adding
// (-1 when the key was new).
int assign_id(int instance);
// The first position of the key in the registry, or -1.
int get_my_position(const std::string& key);
// The flag at the position, or undefined outside the list.
gm::Value am_I_used(int position);
// The caller's own flag, or undefined when its key is not registered. (The game calls this
// script `create`, which every instance already has as its Create event.)
gm::Value registry_create(const gm::Instance& self);
// Marks the caller's key used up ("False") or back in use ("True"); an unregistered key is
// left unregistered.
void change_true_to_false(const gm::Instance& self);
void change_false_to_true(const gm::Instance& self);
