#pragma once
// The item database: item records (maps) by key, and the keys in load order. Records belong
// to the database and live for the whole run.

#include <string>
#include <vector>

#include "runtime/value.h"
#include "startup/global_store.h"

// A new empty database in globals._ex_db and globals._ex_keys; a former one is left untouched.
void ex_init(global_store& globals);
// Adds the records of each item table in order; a key already held keeps its first record,
// but every line's first field is listed again. Tables that cannot be read are skipped.
void ex_db_load(global_store& globals, const std::vector<std::string>& file_names);
// The record's map handle, or undefined for a key the database lacks.
gm::Value ex_db_get(const global_store& globals, const gm::Value& key);
// The key list itself; callers only read it.
int ex_db_keys(const global_store& globals);
// A new map holding a copy of every entry of the map; the caller owns it.
int ds_map_dup(int map);
