#include "startup/random_seed.h"

#include "runtime/random.h"
#include "startup/myglobal_store.h"

int set_seed() {
    gm::randomize();
    gm::random_set_seed(fixed_seed);
    return 0;
}

int set_streaming() {
    myglobal.am_i_streaming = 0;
    return 0;
}
