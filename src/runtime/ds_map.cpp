/*
 * Keeps maps from number or text keys to values in one shared handle table. Each map holds its
 * entries in a linked list, which gives the iteration order, and a hash index of iterators into
 * that list, which gives fast lookup; the two must change together. Calls that take a key go
 * through locate, which turns the handle and the key value into a map pointer and a normalised
 * key, or gives up. A nest tag on each entry decides whether destroying or clearing the map frees
 * a child too, and that freeing can re-enter these functions.
 */
#include "runtime/ds_map.h"

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/handle_table.h"
#include "runtime/ds_nesting.h"

namespace gm {

namespace {

// Keys match exactly: numbers by their double (without the tolerance of ==, which no hash
// can follow), texts by their bytes. A number key never matches a text key.
struct Key {
    // Decides which of the two fields below counts; the other one keeps a fixed default.
    bool is_text = false;
    double number = 0;
    std::string text;

    bool operator==(const Key& o) const {
        return is_text == o.is_text && (is_text ? text == o.text : number == o.number);
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        // Equal keys must hash alike, and they do. Numbers and texts may still collide, so it is
        // is_text in operator== that keeps them apart.
        return k.is_text ? std::hash<std::string>()(k.text) : std::hash<double>()(k.number) ^ 1;
    }
};

// key is the value as the caller first gave it, kept so that iteration can hand it back; lookups
// use the normalised Key instead.
struct Entry {
    Value key;
    Value value;
    DsNest nest = DsNest::none;
};

// Entries in the order their keys came in, which is the order of find_first / find_next.
struct Map {
    // A linked list keeps its iterators valid while other entries come and go, and the index
    // depends on that.
    std::list<Entry> entries;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;

    Entry* find(const Key& k) {
        auto it = index.find(k);
        return it == index.end() ? nullptr : &*it->second;
    }
    // The key must be absent. Otherwise emplace would keep the old iterator, and the new entry
    // would show up in iteration but never in a lookup.
    void append(const Key& k, Entry e) {
        entries.push_back(std::move(e));
        index.emplace(k, std::prev(entries.end()));
    }
};

HandleTable<Map>& maps() {
    static HandleTable<Map> table("map");
    return table;
}

std::optional<Key> key_of(const Value& v, const char* caller) {
    if (v.is_string()) return Key{true, 0, v.as_string()};
    if (v.is_number()) {
        double d = v.as_real().value();
        return Key{false, d == 0 ? 0.0 : d, {}};   // -0 and 0 are one key
    }
    show_debug_message(std::string(caller) + ": a map key must be a number or a text, not " +
                       string(v));
    return std::nullopt;
}

// The map and the key, or nothing (with a console line) when either is unusable.
std::optional<std::pair<Map*, Key>> locate(int map, const Value& key, const char* caller) {
    Map* m = maps().get(map, caller);
    if (!m) return std::nullopt;
    auto k = key_of(key, caller);
    if (!k) return std::nullopt;
    return std::make_pair(m, std::move(*k));
}

void free_owned(const std::list<Entry>& entries) {
    for (const Entry& e : entries) ds_free_nested(e.nest, e.value);
}

// Returns false alike for a missing map, an unusable key and a key already present; in the last
// case the old entry stays untouched.
bool add(int map, const Value& key, Entry e, const char* caller) {
    auto at = locate(map, key, caller);
    if (!at || at->first->find(at->second)) return false;
    at->first->append(at->second, std::move(e));
    return true;
}

}  // namespace

int ds_map_create() { return maps().create("ds_map_create"); }

void ds_map_destroy(int map) {
    // Taken out of the table first, so a map that contains itself is not found again while its
    // children are freed.
    if (auto m = maps().take(map, "ds_map_destroy")) free_owned(m->entries);
}

bool ds_map_exists(int map) { return maps().find(map) != nullptr; }

bool ds_map_add(int map, const Value& key, const Value& v) {
    return add(map, key, {key, v}, "ds_map_add");
}

void ds_map_set(int map, const Value& key, const Value& v) {
    auto at = locate(map, key, "ds_map_set");
    if (!at) return;
    if (Entry* e = at->first->find(at->second)) {
        // The entry keeps its place in the order and its original key. Resetting the tag stops the
        // map from later taking a plain number for a child it owns.
        e->value = v;
        e->nest = DsNest::none;
    } else {
        at->first->append(at->second, {key, v});
    }
}

bool ds_map_replace(int map, const Value& key, const Value& v) {
    // Must come before the set, after which the key would be there in either case.
    bool had = ds_map_key_exists(map, key);
    ds_map_set(map, key, v);
    return had;
}

void ds_map_add_map(int map, const Value& key, int child_map) {
    // Value and tag go in together. Whether the child exists is not checked here, only when the
    // owner frees it.
    add(map, key, {key, ds_nested_value(DsNest::map, child_map), DsNest::map}, "ds_map_add_map");
}

void ds_map_add_list(int map, const Value& key, int child_list) {
    add(map, key, {key, ds_nested_value(DsNest::list, child_list), DsNest::list},
        "ds_map_add_list");
}

// An absent key and a stored undefined look the same here; ds_map_key_exists tells them apart.
Value ds_map_find_value(int map, const Value& key) {
    auto at = locate(map, key, "ds_map_find_value");
    if (!at) return Value();
    const Entry* e = at->first->find(at->second);
    return e ? e->value : Value();
}

bool ds_map_key_exists(int map, const Value& key) {
    auto at = locate(map, key, "ds_map_key_exists");
    return at && at->first->find(at->second);
}

void ds_map_delete(int map, const Value& key) {
    auto at = locate(map, key, "ds_map_delete");
    if (!at) return;
    auto it = at->first->index.find(at->second);
    if (it == at->first->index.end()) return;
    // The list entry goes first, since erasing the index element would destroy the iterator that
    // leads to it.
    at->first->entries.erase(it->second);
    at->first->index.erase(it);
}

int ds_map_size(int map) {
    const Map* m = maps().get(map, "ds_map_size");
    return m ? static_cast<int>(m->entries.size()) : 0;
}

void ds_map_clear(int map) {
    Map* m = maps().get(map, "ds_map_clear");
    if (!m) return;
    // Both containers are emptied before any child is freed, so a call that comes back to this map
    // finds it empty and consistent, with no iterators into old.
    std::list<Entry> old;
    old.swap(m->entries);
    m->index.clear();
    free_owned(old);
}

void ds_map_copy(int dest, int source) {
    const Map* from = maps().get(source, "ds_map_copy");
    const Map* to = maps().get(dest, "ds_map_copy");
    // Copying a map onto itself would clear it and free the children its entries still refer to.
    if (!from || !to || from == to) return;
    std::vector<Entry> copy;   // the source keeps what it owns
    for (const Entry& e : from->entries) copy.push_back({e.key, e.value});
    ds_map_clear(dest);   // may free the source, when dest owned it
    // dest may be gone as well, if freeing its children destroyed it.
    Map* cleared = maps().find(dest);
    if (!cleared) return;
    for (Entry& e : copy) {
        // Always holds a key, because this value passed key_of when it entered the source. It is
        // built before e is moved from.
        Key k = *key_of(e.key, "ds_map_copy");
        cleared->append(k, std::move(e));
    }
}

Value ds_map_find_first(int map) {
    const Map* m = maps().get(map, "ds_map_find_first");
    if (!m || m->entries.empty()) return Value();
    return m->entries.front().key;
}

// Steps from the key's own list position, so a key that has been deleted gives undefined. A loop
// that deletes as it goes must fetch the next key first.
Value ds_map_find_next(int map, const Value& key) {
    auto at = locate(map, key, "ds_map_find_next");
    if (!at) return Value();
    auto it = at->first->index.find(at->second);
    if (it == at->first->index.end()) return Value();
    auto next = std::next(it->second);
    return next == at->first->entries.end() ? Value() : next->key;
}

bool ds_map_is_map(int map, const Value& key) {
    auto at = locate(map, key, "ds_map_is_map");
    if (!at) return false;
    const Entry* e = at->first->find(at->second);
    return e && e->nest == DsNest::map;
}

bool ds_map_is_list(int map, const Value& key) {
    auto at = locate(map, key, "ds_map_is_list");
    if (!at) return false;
    const Entry* e = at->first->find(at->second);
    return e && e->nest == DsNest::list;
}

int ds_map_count() { return maps().count(); }

void ds_map_destroy_run_owned() {
    for (int id : maps().run_owned())
        if (ds_map_exists(id)) ds_map_destroy(id);   // a nested one may have gone with its owner
}

}  // namespace gm
