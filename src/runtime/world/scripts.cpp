// The numbered script table.

#include "runtime/world/world_state.h"

namespace gm {

namespace {
// Gives null for a negative index, one past the table's end, or a gap that was never defined, so
// callers need a single test. The pointer goes stale when script_define grows the table.
ScriptRecord* script_rec(int index) {
    auto& scripts = state().scripts;
    if (index < 0 || index >= static_cast<int>(scripts.size()) || !scripts[index].defined) return nullptr;
    return &scripts[index];
}
}  // namespace

void script_define(int index, std::string name, ScriptFn fn) {
    if (index < 0 || index >= 100000 || !fn) {
        print_message("script_define: script \"" + name + "\" has no valid index or body");
        return;
    }
    auto& scripts = state().scripts;
    // The slots skipped over stay undefined: defining script 5 in an empty table makes six
    // records, of which 0 to 4 fail script_rec.
    if (index >= static_cast<int>(scripts.size())) scripts.resize(index + 1);
    scripts[index] = ScriptRecord{true, std::move(name), std::move(fn)};
}

bool script_exists(int index) { return script_rec(index) != nullptr; }

std::string script_get_name(int index) {
    ScriptRecord* rec = script_rec(index);
    return rec ? rec->name : "<undefined>";
}

int script_find(const std::string& name) {
    const auto& scripts = state().scripts;
    // When two scripts share a name, the lowest index wins.
    for (int i = 0; i < static_cast<int>(scripts.size()); ++i)
        if (scripts[i].defined && scripts[i].name == name) return i;
    return -1;
}

Value script_execute_args(int index, Instance& self, const std::vector<Value>& args) {
    ScriptRecord* rec = script_rec(index);
    if (!rec) {
        print_message("script_execute: script " + std::to_string(index) + " does not exist");
        return Value(0);
    }
    // Copied first: the script may define scripts and move the table.
    ScriptFn fn = rec->fn;
    Value result;
    // The script sees the code that called it as its other. run_as takes a function without a
    // result, so the value comes out through the captured reference.
    world().run_as(self, world().current_self(), [&] { result = fn(self, args); });
    return result;
}

}  // namespace gm
