#pragma once
// Numbered slots for handle-based resources (paths, planning grids, cameras). A freed number
// is handed out again, lowest first, so a program that creates and frees in pairs keeps its
// handles small and its memory flat.

#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <vector>

namespace gm {

// One line on the runtime's debug console (stdout) for misuse such as a stale handle.
void runtime_warning(const std::string& text);

template <class T>
class HandleTable {
public:
    int add(T item) {
        int handle;
        if (free_.empty()) {
            handle = static_cast<int>(slots_.size());
            slots_.emplace_back(std::move(item));
        } else {
            handle = free_.top();
            free_.pop();
            slots_[handle].emplace(std::move(item));
        }
        ++live_;
        return handle;
    }

    bool remove(int handle) {
        if (!find(handle)) return false;
        slots_[handle].reset();
        free_.push(handle);
        --live_;
        return true;
    }

    T* find(int handle) {
        if (handle < 0 || handle >= static_cast<int>(slots_.size()) || !slots_[handle])
            return nullptr;
        return &*slots_[handle];
    }

    // Like find, but says on the console which call got a handle that names nothing.
    T* get(int handle, const char* caller, const char* kind) {
        T* item = find(handle);
        if (!item)
            runtime_warning(std::string(caller) + ": " + kind + " " + std::to_string(handle) +
                            " does not exist");
        return item;
    }

    int count() const { return live_; }

private:
    std::vector<std::optional<T>> slots_;
    std::priority_queue<int, std::vector<int>, std::greater<int>> free_;
    int live_ = 0;
};

}  // namespace gm
