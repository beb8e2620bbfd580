#pragma once
// Numbered handles of one kind of runtime resource (grids, lists, paths, cameras, ...).
// Numbers start at 0 and the lowest freed number is used again first, so a run always
// hands out the same numbers. They stay below 100000, where the world's instance ids begin.
// Each resource remembers whether the running game made it or the set-up before the run (a
// room's camera, made once for every run): a restart frees the run's own.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/console.h"

namespace gm {

inline constexpr int handle_limit = 100000;

// True from the run's start (game_begin) until the world is reset: resources made meanwhile
// belong to the run.
inline bool& handles_belong_to_run() {
    static bool in_run = false;
    return in_run;
}

template <class T>
class HandleTable {
public:
    // kind_name names the resource in console lines ("grid", "path", ...).
    explicit HandleTable(const char* kind_name) : kind_name_(kind_name) {}

    // Stores item under a new number, or returns -1 (with a console line) when all are taken.
    int add(T item, const char* caller) {
        int id;
        if (!free_.empty()) {
            id = *free_.begin();
            free_.erase(free_.begin());
        } else if (static_cast<int>(slots_.size()) < handle_limit) {
            id = static_cast<int>(slots_.size());
            slots_.emplace_back();
            run_owned_.push_back(false);
        } else {
            show_debug_message(std::string(caller) + ": no free " + kind_name_ + " number left");
            return -1;
        }
        slots_[static_cast<size_t>(id)] = std::make_unique<T>(std::move(item));
        run_owned_[static_cast<size_t>(id)] = handles_belong_to_run();
        ++live_;
        return id;
    }

    int create(const char* caller) { return add(T{}, caller); }

    T* find(int id) const {
        if (id < 0 || id >= static_cast<int>(slots_.size())) return nullptr;
        return slots_[static_cast<size_t>(id)].get();
    }

    // As find, but says on the console that the resource does not exist.
    T* get(int id, const char* caller) const {
        T* found = find(id);
        if (!found) report_missing(id, caller);
        return found;
    }

    // Frees the number and hands the resource to the caller, who frees what it owns.
    std::unique_ptr<T> take(int id, const char* caller) {
        if (!get(id, caller)) return nullptr;
        std::unique_ptr<T> taken = std::move(slots_[static_cast<size_t>(id)]);
        free_.insert(id);
        --live_;
        return taken;
    }

    int count() const { return live_; }

    // fn(id, item) for every live resource, in number order.
    template <class F>
    void each(F&& fn) const {
        for (size_t id = 0; id < slots_.size(); ++id)
            if (slots_[id]) fn(static_cast<int>(id), *slots_[id]);
    }

    // The numbers of the live resources the run made, in number order: a restart destroys
    // them through their kind's own destroy, which frees what each one owns.
    std::vector<int> run_owned() const {
        std::vector<int> ids;
        for (size_t id = 0; id < slots_.size(); ++id)
            if (slots_[id] && run_owned_[id]) ids.push_back(static_cast<int>(id));
        return ids;
    }

private:
    // Out of line, so the lookup itself stays small enough to inline into cell access.
    [[gnu::cold, gnu::noinline]] void report_missing(int id, const char* caller) const {
        show_debug_message(std::string(caller) + ": " + kind_name_ + " " + std::to_string(id) +
                           " does not exist");
    }

    const char* kind_name_;
    std::vector<std::unique_ptr<T>> slots_;
    std::vector<bool> run_owned_;   // by number, for the live ones
    std::set<int> free_;
    int live_ = 0;
};

}  // namespace gm
