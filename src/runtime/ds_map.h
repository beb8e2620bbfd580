#pragma once
// Maps from values to values behind numbered handles. The creator destroys them; nested
// maps and lists added with ds_map_add_map / ds_map_add_list are freed with their owner.

#include "runtime/value.h"

// Keys are numbers or texts and match exactly: a number by its double (no tolerance), a
// text by its bytes. Keys come back from find_first / find_next in the order they came in.

namespace gm {

int ds_map_create();
void ds_map_destroy(int map);
bool ds_map_exists(int map);
bool ds_map_add(int map, const Value& key, const Value& v);      // keeps an existing value
void ds_map_set(int map, const Value& key, const Value& v);
// Sets the value either way; true when the key was there already.
bool ds_map_replace(int map, const Value& key, const Value& v);
// Like ds_map_add: a key that is there already keeps its value, and the child stays the
// caller's to free.
void ds_map_add_map(int map, const Value& key, int child_map);
void ds_map_add_list(int map, const Value& key, int child_list);
Value ds_map_find_value(int map, const Value& key);                // undefined when absent
bool ds_map_key_exists(int map, const Value& key);
// Removing or overwriting an entry never frees the map or list it held.
void ds_map_delete(int map, const Value& key);
int ds_map_size(int map);
void ds_map_clear(int map);
// dest becomes a copy of source; nested maps and lists stay owned by source alone.
void ds_map_copy(int dest, int source);
Value ds_map_find_first(int map);                  // undefined for an empty map
Value ds_map_find_next(int map, const Value& key); // undefined after the last key
bool ds_map_is_map(int map, const Value& key);
bool ds_map_is_list(int map, const Value& key);
int ds_map_count();   // live maps, for leak checks
void ds_map_destroy_run_owned();   // a restart: every one the run made goes

}  // namespace gm
