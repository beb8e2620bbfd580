/*
 * Puts the random state on a repeatable footing, with boot_seed taking precedence over fixed_seed,
 * and switches streaming off in the store.
 */
#include "startup/random_seed.h"

#include "runtime/random.h"
#include "startup/myglobal_store.h"

namespace {
std::optional<std::int64_t> boot_seed;
}  // namespace

int set_seed() {
    gm::randomize();
    gm::random_set_seed(boot_seed.value_or(fixed_seed));
    return 0;
}

// Takes effect at the next set_seed call.
void set_boot_seed(std::optional<std::int64_t> seed) { boot_seed = seed; }

int set_streaming() {
    myglobal.am_i_streaming = 0;
    return 0;
}

int macros() { return 0; }
