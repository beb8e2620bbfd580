// The worker pool shares out bands of rows: every row is worked exactly once whatever the
// number of threads, one thread works the bands in order on the caller, a run started from
// inside a band is worked on the spot, workers called ahead of a run take part in it, and a run
// started and finished later gives what the same run does at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "runtime/worker_pool.h"

namespace {

TEST(WorkerPool, EveryRowIsWorkedOnceInBandsOfTheGivenSize) {
    struct Case {
        int rows, band_rows;
    };
    const Case cases[] = {{1, 8}, {8, 8}, {9, 8}, {576, 8}, {577, 16}, {100, 1}, {5, 0}};
    for (int threads : {1, gm::worker_pool_size()}) {
        const int before = gm::worker_pool_use(threads);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << threads << " threads, " << c.rows << " rows by " << c.band_rows);
            std::vector<std::atomic<int>> worked(static_cast<size_t>(c.rows));
            std::atomic<int> too_long{0};
            for (int repeat = 0; repeat < 20; ++repeat)
                gm::for_row_bands(c.rows, c.band_rows, [&](int first, int end) {
                    if (end - first > std::max(c.band_rows, 1)) ++too_long;
                    for (int y = first; y < end; ++y) ++worked[static_cast<size_t>(y)];
                });
            EXPECT_EQ(too_long.load(), 0);
            for (int y = 0; y < c.rows; ++y) ASSERT_EQ(worked[static_cast<size_t>(y)].load(), 20) << "row " << y;
        }
        gm::worker_pool_use(before);
    }
}

TEST(WorkerPool, OneThreadWorksTheBandsInOrderOnTheCaller) {
    const int before = gm::worker_pool_use(1);
    std::vector<int> firsts;
    bool elsewhere = false;
    const std::thread::id caller = std::this_thread::get_id();
    gm::for_row_bands(40, 8, [&](int first, int) {
        firsts.push_back(first);
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
    });
    gm::worker_pool_use(before);
    EXPECT_EQ(firsts, (std::vector<int>{0, 8, 16, 24, 32}));
    EXPECT_FALSE(elsewhere);
}

TEST(WorkerPool, ARunInsideABandIsWorkedOnTheSpot) {
    std::atomic<int> inner_rows{0};
    gm::for_row_bands(64, 8, [&](int, int) {
        gm::for_row_bands(10, 3, [&](int first, int end) { inner_rows += end - first; });
    });
    EXPECT_EQ(inner_rows.load(), 80);
}

// Workers called ahead of a run take part in it when it comes; when none comes they sleep
// again, and a run after that wakes them as before. Called with one thread in use, or from
// inside a band, nothing is woken and the run is worked as ever.
TEST(WorkerPool, WorkersCalledAheadWorkTheRunThatComesOrSleepAgain) {
    struct Case {
        const char* name;
        int threads;
        bool from_a_band;
        std::chrono::milliseconds before_the_run;   // past the time a called worker waits awake, or not
    };
    const Case cases[] = {{"run at once", gm::worker_pool_size(), false, std::chrono::milliseconds(0)},
                          {"run after the workers slept again", gm::worker_pool_size(), false,
                           std::chrono::milliseconds(20)},
                          {"one thread", 1, false, std::chrono::milliseconds(0)},
                          {"called from a band", gm::worker_pool_size(), true, std::chrono::milliseconds(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = gm::worker_pool_use(c.threads);
        for (int repeat = 0; repeat < 10; ++repeat) {
            std::vector<std::atomic<int>> worked(300);
            const auto called_then_run = [&] {
                gm::worker_pool_wake();
                std::this_thread::sleep_for(c.before_the_run);
                gm::for_row_bands(300, 7, [&](int first, int end) {
                    for (int y = first; y < end; ++y) ++worked[static_cast<size_t>(y)];
                });
            };
            if (c.from_a_band) gm::for_row_bands(2, 1, [&](int first, int) { if (first == 0) called_then_run(); });
            else called_then_run();
            for (int y = 0; y < 300; ++y) ASSERT_EQ(worked[static_cast<size_t>(y)].load(), 1) << "row " << y;
        }
        gm::worker_pool_use(before);
    }
    // Called and never given a run: the pool still works every row of the next one.
    gm::worker_pool_wake();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::atomic<int> rows{0};
    gm::for_row_bands(64, 8, [&](int first, int end) { rows += end - first; });
    EXPECT_EQ(rows.load(), 64);
}

// Rows worked out as a plain loop would, by a run started and finished later: finished at once,
// after the workers are done with it, with another run or a second start given meanwhile, on
// one thread, and started from inside a band.
TEST(WorkerPool, AStartedRunGivesThePlainLoopsRowsOnceFinished) {
    struct Case {
        const char* name;
        int threads;
        std::chrono::milliseconds before_finishing;
        bool run_meanwhile, start_again, from_a_band;
    };
    const int all = gm::worker_pool_size();
    const std::chrono::milliseconds now(0), later(5);
    const Case cases[] = {{"finished at once", all, now, false, false, false},
                          {"finished after the workers are done", all, later, false, false, false},
                          {"another run meanwhile", all, now, true, false, false},
                          {"started again meanwhile", all, now, false, true, false},
                          {"one thread", 1, later, true, true, false},
                          {"started from a band", all, now, true, false, true}};
    constexpr int rows = 301;
    std::vector<uint64_t> plain(rows);
    for (int y = 0; y < rows; ++y) plain[static_cast<size_t>(y)] = uint64_t(y) * 2654435761u ^ 0x5bd1e995u;
    struct Rows {
        std::vector<uint64_t> out = std::vector<uint64_t>(rows, 0);
        std::atomic<int> calls{0};
        static void work(void* self, int first, int end) {
            auto& r = *static_cast<Rows*>(self);
            for (int y = first; y < end; ++y) r.out[static_cast<size_t>(y)] += uint64_t(y) * 2654435761u ^ 0x5bd1e995u;
            ++r.calls;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = gm::worker_pool_use(c.threads);
        for (int repeat = 0; repeat < 10; ++repeat) {
            Rows started, again;
            std::atomic<int> meanwhile{0};
            const auto start_then_finish = [&] {
                gm::worker_pool_start(rows, 4, Rows::work, &started, true);
                std::this_thread::sleep_for(c.before_finishing);
                if (c.run_meanwhile) gm::for_row_bands(64, 8, [&](int first, int end) { meanwhile += end - first; });
                if (c.start_again) gm::worker_pool_start(rows, 9, Rows::work, &again, true);
                gm::worker_pool_finish();
                gm::worker_pool_finish();   // nothing left: nothing done
            };
            if (c.from_a_band) gm::for_row_bands(2, 1, [&](int first, int) { if (first == 0) start_then_finish(); });
            else start_then_finish();
            EXPECT_EQ(started.out, plain);
            EXPECT_EQ(started.calls.load(), (rows + 3) / 4);
            EXPECT_EQ(again.out, c.start_again ? plain : std::vector<uint64_t>(rows, 0));
            EXPECT_EQ(meanwhile.load(), c.run_meanwhile ? 64 : 0);
        }
        gm::worker_pool_use(before);
    }
}

TEST(WorkerPool, UseIsClampedToThePool) {
    const int before = gm::worker_pool_use(0);
    EXPECT_EQ(gm::worker_pool_use(1000), 1);
    EXPECT_EQ(gm::worker_pool_use(before), gm::worker_pool_size());
    EXPECT_GE(gm::worker_pool_size(), 1);
    EXPECT_LE(gm::worker_pool_size(), 4);
}

}  // namespace
