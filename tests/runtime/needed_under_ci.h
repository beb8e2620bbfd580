#pragma once
// For a test that needs something a developer's machine may lack (SDL's software renderer, the
// Tiled editor): a skip there, but a failure under CI (the CI environment variable set to
// anything but the empty text), whose machine installs all of it, since CTest counts a skip as
// a pass and a broken set-up would otherwise go unseen.

#include <gtest/gtest.h>

#include <cstdlib>

inline bool running_under_ci() {
    const char* ci = std::getenv("CI");
    return ci && *ci;
}

// Ends the test for want of what (a text naming it): failed under CI, skipped elsewhere.
#define END_TEST_MISSING(what)                                                             \
    do {                                                                                   \
        if (running_under_ci()) FAIL() << "missing under CI: " << (what);                  \
        GTEST_SKIP() << "missing: " << (what);                                             \
    } while (0)
