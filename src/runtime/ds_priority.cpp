/*
 * Keeps each priority queue as an unsorted vector behind a shared handle table. Adding appends,
 * while finding or removing the lowest or highest scans the whole vector, so those calls cost time
 * in proportion to its size. Position in the vector records arrival and settles ties, so removals
 * must close the gap and not fill it with the last entry. Calls that name a value act on the first
 * entry equal to it.
 */
#include "runtime/ds_priority.h"

#include <vector>

#include "runtime/handle_table.h"

namespace gm {

namespace {

// Entries in the order they came in; a search takes the first of the tied entries, which
// keeps equal priorities first-in, first-out. Priorities tie within the runtime's
// tolerance, as everywhere else.
struct Entry {
    Value value;
    real priority;
};

using Queue = std::vector<Entry>;

HandleTable<Queue>& queues() {
    static HandleTable<Queue> table("priority queue");
    return table;
}

// The position of the first entry holding the lowest (or highest) priority; -1 when empty.
int extreme(const Queue& q, bool highest) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(q.size()); ++i) {
        const real p = q[static_cast<size_t>(i)].priority;
        if (best < 0) {
            best = i;
            continue;
        }
        const real b = q[static_cast<size_t>(best)].priority;
        // A strict comparison leaves the earlier entry in place on a tie. With priorities 3, 1, 1
        // the lowest search moves from position 0 to 1 and stays there.
        if (highest ? p > b : p < b) best = i;
    }
    return best;
}

// With duplicates this is the oldest entry; comparison is by Value's own ==.
int position_of(const Queue& q, const Value& v) {
    for (int i = 0; i < static_cast<int>(q.size()); ++i) {
        if (q[static_cast<size_t>(i)].value == v) return i;
    }
    return -1;
}

// Leaves the queue unchanged. Undefined stands for a missing queue and for an empty one alike.
Value find(int queue, bool highest, const char* caller) {
    const Queue* q = queues().get(queue, caller);
    if (!q) return Value();
    int at = extreme(*q, highest);
    return at < 0 ? Value() : (*q)[static_cast<size_t>(at)].value;
}

Value take(int queue, bool highest, const char* caller) {
    Queue* q = queues().get(queue, caller);
    if (!q) return Value();
    int at = extreme(*q, highest);
    if (at < 0) return Value();
    // Moved out before the erase, which overwrites or destroys this slot as later entries shift
    // down.
    Value v = std::move((*q)[static_cast<size_t>(at)].value);
    q->erase(q->begin() + at);
    return v;
}

}  // namespace

int ds_priority_create() { return queues().create("ds_priority_create"); }

// Entries carry no nest tag, so a map or list whose number is stored here is not freed.
void ds_priority_destroy(int queue) { queues().take(queue, "ds_priority_destroy"); }

bool ds_priority_exists(int queue) { return queues().find(queue) != nullptr; }

void ds_priority_add(int queue, const Value& v, real priority) {
    // No check for duplicates: adding a value twice gives two entries, each with its own priority.
    if (Queue* q = queues().get(queue, "ds_priority_add")) q->push_back({v, priority});
}

void ds_priority_change_priority(int queue, const Value& v, real priority) {
    Queue* q = queues().get(queue, "ds_priority_change_priority");
    if (!q) return;
    int at = position_of(*q, v);
    // The entry keeps its position, so among equal priorities it still counts from when it was
    // first added.
    if (at >= 0) (*q)[static_cast<size_t>(at)].priority = priority;
}

void ds_priority_delete_value(int queue, const Value& v) {
    Queue* q = queues().get(queue, "ds_priority_delete_value");
    if (!q) return;
    int at = position_of(*q, v);
    if (at >= 0) q->erase(q->begin() + at);
}

Value ds_priority_delete_min(int queue) { return take(queue, false, "ds_priority_delete_min"); }
Value ds_priority_delete_max(int queue) { return take(queue, true, "ds_priority_delete_max"); }
Value ds_priority_find_min(int queue) { return find(queue, false, "ds_priority_find_min"); }
Value ds_priority_find_max(int queue) { return find(queue, true, "ds_priority_find_max"); }

Value ds_priority_find_priority(int queue, const Value& v) {
    const Queue* q = queues().get(queue, "ds_priority_find_priority");
    if (!q) return Value();
    int at = position_of(*q, v);
    // Undefined marks an absent value, which 0 could not, being a possible priority.
    return at < 0 ? Value() : Value((*q)[static_cast<size_t>(at)].priority);
}

int ds_priority_size(int queue) {
    const Queue* q = queues().get(queue, "ds_priority_size");
    return q ? static_cast<int>(q->size()) : 0;
}

bool ds_priority_empty(int queue) {
    const Queue* q = queues().get(queue, "ds_priority_empty");
    // A missing queue counts as empty, so a loop that runs until the queue is empty also ends when
    // the handle is bad.
    return !q || q->empty();
}

void ds_priority_clear(int queue) {
    if (Queue* q = queues().get(queue, "ds_priority_clear")) q->clear();
}

int ds_priority_count() { return queues().count(); }

void ds_priority_destroy_run_owned() {
    for (int id : queues().run_owned())
        if (ds_priority_exists(id)) ds_priority_destroy(id);   // a nested one may have gone with its owner
}

}  // namespace gm
