/*
 * Times named stretches of code and whole frames, split by mode, and reports them to stderr at
 * exit when VL_PHASE is set. A Timer adds its lifetime to a slot of phases, while mark(0) opens a
 * frame and frame_done closes it. Both take the mode from the frame counter, which frame_done
 * advances.
 */
#pragma once
// TEMPORARY phase timer and A/B switch (removed before finishing).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
namespace gm::tmp {
inline long frame = 0;
// VL_AB=N: modes alternate every N frames (mode 1 = the old path); unset: always mode 0.
inline int ab_every() {
    static const int every = std::getenv("VL_AB") ? std::atoi(std::getenv("VL_AB")) : 0;
    return every;
}
// With VL_AB=3, frames 0 to 2 run mode 0 and frames 3 to 5 mode 1.
inline int mode() { return ab_every() > 0 ? static_cast<int>((frame / ab_every()) % 2) : 0; }
struct Phases {
    double ns[20]{};
    long n[20]{};
    const char* names[20]{};
    std::vector<double> frames[2];
    ~Phases() {
        if (!std::getenv("VL_PHASE")) return;
        for (int i = 0; i < 20; ++i)
            if (n[i]) std::fprintf(stderr, "%-14s m%d %6ld %8.1f us\n", names[i], i / 10, n[i], ns[i] / n[i] / 1000);
        for (int m = 0; m < 2; ++m) {
            auto& f = frames[m];
            if (f.empty()) continue;
            std::sort(f.begin(), f.end());
            std::fprintf(stderr, "frame mode %d: n %zu median %.1f us p25 %.1f p75 %.1f\n", m, f.size(), f[f.size() / 2] / 1000,
                         f[f.size() / 4] / 1000, f[f.size() * 3 / 4] / 1000);
        }
    }
};
inline Phases phases;
inline std::chrono::steady_clock::time_point marks[10];
inline void mark(int i) { marks[i] = std::chrono::steady_clock::now(); }
inline void frame_done() {
    const double ns = static_cast<double>((std::chrono::steady_clock::now() - marks[0]).count());
    // Stored before the counter moves, so the time counts for the mode its frame ran in.
    phases.frames[mode()].push_back(ns);
    ++frame;
}
struct Timer {
    int i;
    std::chrono::steady_clock::time_point t0;
    // Needs i from 0 to 9, since mode 1 takes slots 10 to 19; name is kept as a pointer and must
    // last until the report.
    Timer(int i, const char* name) : i(i + 10 * mode()), t0(std::chrono::steady_clock::now()) { phases.names[this->i] = name; }
    ~Timer() {
        phases.ns[i] += static_cast<double>((std::chrono::steady_clock::now() - t0).count());
        phases.n[i]++;
    }
};
}  // namespace gm::tmp
