#pragma once
// The numbered script table: scripts that the game keeps by number (states, control
// schemes) are called through it.

#include <string>
#include <utility>
#include <vector>
#include <functional>

#include "runtime/value.h"

namespace gm {

class Instance;

using ScriptFn = std::function<Value(Instance& self, const std::vector<Value>& args)>;

void script_define(int index, std::string name, ScriptFn fn);
bool script_exists(int index);
std::string script_get_name(int index);   // "<undefined>" for none
int script_find(const std::string& name);   // -1 when none
// Runs script index for self; an unknown index is reported and gives 0.
Value script_execute_args(int index, Instance& self, const std::vector<Value>& args);

template <class... Args>
Value script_execute(int index, Instance& self, Args&&... args) {
    return script_execute_args(index, self, std::vector<Value>{Value(std::forward<Args>(args))...});
}

}  // namespace gm
