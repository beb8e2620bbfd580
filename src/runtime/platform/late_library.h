#pragma once
// A shared library opened when the game first needs it instead of by the loader at start-up:
// a run that never needs it pays nothing for it (the sound library alone brings some twenty
// libraries of its own). Once open it stays open: libraries that start threads of their own
// cannot be unloaded safely, and the process ends soon enough.

#include <string>

namespace gm {

class LateLibrary {
public:
    // Opens the library by its file name (its soname); when it is missing the library stays
    // closed and error() says why.
    explicit LateLibrary(const char* file_name);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    bool is_open() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Points `to` at the library's function of that name; false (and error() says which)
    // when the library is closed or has no such function.
    template <typename Function>
    bool bind(Function*& to, const char* name) {
        to = reinterpret_cast<Function*>(symbol(name));
        return to != nullptr;
    }

private:
    void* symbol(const char* name);
    std::string file_name_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace gm
