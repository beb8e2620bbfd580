#pragma once
// Where the floor generator's choices come from: one draw picks one of `count` candidates.
// The game draws through the runtime's generator; a test can script the picks instead.

class choice_source {
public:
    virtual ~choice_source() = default;
    // An index 0 to count - 1; one draw for every call, a count of 1 included.
    virtual int choose_index(int count) = 0;
};

// The game's source: the runtime's choose over the candidates, one draw each.
class runtime_choice_source final : public choice_source {
public:
    int choose_index(int count) override;
};
