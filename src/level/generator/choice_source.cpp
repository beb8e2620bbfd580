/*
 * Makes one draw by letting the runtime choose among the numbers 0 to count - 1; a result that
 * isn't a number becomes 0.
 */
#include "level/generator/choice_source.h"

#include <vector>

#include "runtime/number_text.h"
#include "runtime/random.h"

int runtime_choice_source::choose_index(int count) {
    std::vector<gm::Value> indices;
    indices.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) indices.emplace_back(i);
    const gm::Value picked = gm::choose_from(indices);
    return picked.is_number() ? picked.as_real().to_int() : 0;
}
