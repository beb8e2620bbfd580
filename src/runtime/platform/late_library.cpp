/*
 * Wraps dlopen and dlsym, keeping the reason for a failure as text.
 */
#include "runtime/platform/late_library.h"

#include <dlfcn.h>

namespace gm {

LateLibrary::LateLibrary(const char* file_name) : file_name_(file_name) {
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the open, not a
    // later call.
    handle_ = dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : file_name_ + " could not be opened";
    }
}

void* LateLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) error_ = file_name_ + " has no function " + name;
    return address;
}

}  // namespace gm
