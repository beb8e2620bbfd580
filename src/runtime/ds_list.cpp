/*
 * Keeps lists of values in one table shared by all functions here and reaches each list through an
 * integer handle; when a lookup yields no list, the call does nothing or returns a neutral result.
 * Beside its value an entry carries a nest tag, and the tag decides whether destroying or clearing
 * the list also frees a nested map or list. Storing a value leaves the position untagged, so a
 * child's number must be stored first and marked afterwards. Entries are detached from the table
 * before children are freed, because that freeing can come back into these same functions.
 */
#include "runtime/ds_list.h"

#include <algorithm>
#include <vector>

#include "runtime/handle_table.h"
#include "runtime/ds_nesting.h"
#include "runtime/ds_sort_order.h"

namespace gm {

namespace {

// Writing {v} over an entry leaves nest at none, so a plain store also drops any ownership the
// position had.
struct Entry {
    Value value;
    DsNest nest = DsNest::none;
};

using List = std::vector<Entry>;

HandleTable<List>& lists() {
    static HandleTable<List> table("list");
    return table;
}

bool inside(const List& l, int pos) { return pos >= 0 && pos < static_cast<int>(l.size()); }

// Expects entries already out of the table, as ds_free_nested may destroy other lists in it.
void free_owned(const List& l) {
    for (const Entry& e : l) ds_free_nested(e.nest, e.value);
}

// Sets the tag alone; whether the value really names an existing child is checked when it is
// freed.
void mark(int list, int pos, DsNest nest, const char* caller) {
    List* l = lists().get(list, caller);
    if (l && inside(*l, pos)) (*l)[static_cast<size_t>(pos)].nest = nest;
}

}  // namespace

int ds_list_create() { return lists().create("ds_list_create"); }

void ds_list_destroy(int list) {
    if (auto l = lists().take(list, "ds_list_destroy")) free_owned(*l);
}

bool ds_list_exists(int list) { return lists().find(list) != nullptr; }

void ds_list_add(int list, const Value& v) {
    if (List* l = lists().get(list, "ds_list_add")) l->push_back({v});
}

void ds_list_insert(int list, int pos, const Value& v) {
    List* l = lists().get(list, "ds_list_insert");
    // The end position is allowed here: with 3 entries, 3 appends and 4 is ignored.
    if (l && pos >= 0 && pos <= static_cast<int>(l->size())) l->insert(l->begin() + pos, {v});
}

void ds_list_delete(int list, int pos) {
    List* l = lists().get(list, "ds_list_delete");
    if (l && inside(*l, pos)) l->erase(l->begin() + pos);
}

void ds_list_replace(int list, int pos, const Value& v) {
    List* l = lists().get(list, "ds_list_replace");
    if (l && inside(*l, pos)) (*l)[static_cast<size_t>(pos)] = {v};
}

void ds_list_set(int list, int pos, const Value& v) {
    List* l = lists().get(list, "ds_list_set");
    if (!l || pos < 0) return;
    // Setting position 5 of a 2-entry list resizes it to 6. The 1 is added in size_t so that the
    // largest int cannot overflow.
    if (pos >= static_cast<int>(l->size())) l->resize(static_cast<size_t>(pos) + 1, {Value(0)});
    (*l)[static_cast<size_t>(pos)] = {v};
}

Value ds_list_find_value(int list, int pos) {
    const List* l = lists().get(list, "ds_list_find_value");
    if (!l || !inside(*l, pos)) return Value();
    return (*l)[static_cast<size_t>(pos)].value;
}

int ds_list_find_index(int list, const Value& v) {
    const List* l = lists().get(list, "ds_list_find_index");
    if (!l) return -1;
    for (size_t i = 0; i < l->size(); ++i) {
        if ((*l)[i].value == v) return static_cast<int>(i);
    }
    return -1;
}

int ds_list_size(int list) {
    const List* l = lists().get(list, "ds_list_size");
    return l ? static_cast<int>(l->size()) : 0;
}

bool ds_list_empty(int list) {
    const List* l = lists().get(list, "ds_list_empty");
    return !l || l->empty();
}

void ds_list_clear(int list) {
    List* l = lists().get(list, "ds_list_clear");
    if (!l) return;
    // Freeing a child can reach this list again or even destroy it, so neither l nor its entries
    // are used once the loop runs.
    List old;
    old.swap(*l);
    free_owned(old);
}

void ds_list_sort(int list, bool ascending) {
    List* l = lists().get(list, "ds_list_sort");
    if (!l) return;
    // Descending order swaps the arguments instead of negating the result; a negation would call
    // equal values "before" each other, which is no valid ordering for the sort.
    std::stable_sort(l->begin(), l->end(), [ascending](const Entry& a, const Entry& b) {
        return ascending ? ds_sort_before(a.value, b.value) : ds_sort_before(b.value, a.value);
    });
}

void ds_list_copy(int dest, int source) {
    const List* from = lists().get(source, "ds_list_copy");
    const List* to = lists().get(dest, "ds_list_copy");
    // Copying a list onto itself must stop here, or the clear below would free the children its
    // entries still refer to.
    if (!from || !to || from == to) return;
    List copy;
    copy.reserve(from->size());
    for (const Entry& e : *from) copy.push_back({e.value});   // the source keeps what it owns
    ds_list_clear(dest);
    // Looked up again because clearing dest may have destroyed dest itself through a nested child.
    if (List* cleared = lists().find(dest)) *cleared = std::move(copy);
}

void ds_list_mark_as_map(int list, int pos) { mark(list, pos, DsNest::map, "ds_list_mark_as_map"); }

void ds_list_mark_as_list(int list, int pos) {
    mark(list, pos, DsNest::list, "ds_list_mark_as_list");
}

bool ds_list_is_map(int list, int pos) {
    const List* l = lists().get(list, "ds_list_is_map");
    return l && inside(*l, pos) && (*l)[static_cast<size_t>(pos)].nest == DsNest::map;
}

bool ds_list_is_list(int list, int pos) {
    const List* l = lists().get(list, "ds_list_is_list");
    return l && inside(*l, pos) && (*l)[static_cast<size_t>(pos)].nest == DsNest::list;
}

int ds_list_count() { return lists().count(); }

void ds_list_destroy_run_owned() {
    for (int id : lists().run_owned())
        if (ds_list_exists(id)) ds_list_destroy(id);   // a nested one may have gone with its owner
}

}  // namespace gm
