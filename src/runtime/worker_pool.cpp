#include "runtime/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <immintrin.h>

namespace gm {

namespace {

thread_local bool in_a_band = false;

// How long a worker called for a job that has not opened yet waits for it awake.
constexpr auto awake_for = std::chrono::microseconds(300);

void pause() { _mm_pause(); }

// Waking a sleeping thread costs its waker a system call and, on a virtual machine, more:
// the caller wakes one worker alone and that one wakes the rest, so the caller is back at
// its own bands sooner.
class Pool {
public:
    Pool() : size_(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u))), using_(size_) {}

    ~Pool() {
        finish();
        stopping_.store(true);
        for (auto& seat : seats_) call(*seat);
        for (auto& seat : seats_) seat->thread.join();
    }

    int size() const { return size_; }

    void wake() {
        if (using_ <= 1 || in_a_band) return;
        make_threads();
        called_.store(using_ - 1);
        call(*seats_[0]);
    }

    int use(int threads) {
        const int before = using_;
        using_ = std::clamp(threads, 1, size_);
        return before;
    }

    void start(int rows, int band_rows, BandWork work, void* context, bool spread) {
        if (!in_a_band) finish();   // one job at a time
        if (rows <= 0) return;
        band_rows = std::max(band_rows, 1);
        const int bands = (rows + band_rows - 1) / band_rows;
        if (!spread || using_ <= 1 || bands == 1 || in_a_band) {
            for (int first = 0; first < rows; first += band_rows) work(context, first, std::min(rows, first + band_rows));
            return;
        }
        make_threads();
        job_ = {rows, band_rows, bands, work, context};
        next_.store(0);
        const int helpers = std::min(using_, bands) - 1;
        called_.store(helpers);
        open_.store(helpers);   // after the job: a worker that takes a seat finds it
        call(*seats_[0]);
        started_ = true;
    }

    void finish() {
        if (in_a_band || !started_) return;
        started_ = false;
        work_bands(job_);
        open_.store(0);   // a worker not yet awake stays out of it: the bands are all taken
        // The last bands are short: waiting on them awake beats being woken, which on a busy
        // machine can take longer than the bands themselves.
        while (busy_.load() != 0) std::this_thread::yield();
    }

private:
    void make_threads() {
        if (!seats_.empty()) return;
        for (int k = 1; k < size_; ++k) seats_.push_back(std::make_unique<Seat>());
        for (auto& seat : seats_) seat->thread = std::thread([this, s = seat.get()] { serve(*s); });
    }

    struct Job {
        int rows = 0, band_rows = 1, bands = 0;
        BandWork work = nullptr;
        void* context = nullptr;
    };
    struct Seat {
        std::atomic<unsigned> calls{0};   // bumped to wake its worker
        std::thread thread;
    };

    static void call(Seat& seat) {
        seat.calls.fetch_add(1);
        seat.calls.notify_one();
    }

    void work_bands(const Job& job) {
        in_a_band = true;
        for (int band = next_.fetch_add(1); band < job.bands; band = next_.fetch_add(1)) {
            const int first = band * job.band_rows;
            job.work(job.context, first, std::min(job.rows, first + job.band_rows));
        }
        in_a_band = false;
    }

    // A seat of the job, when one is still open. Counted busy first, so that the caller,
    // closing the seats, waits for every worker that took one.
    bool take_seat() {
        busy_.fetch_add(1);
        for (int open = open_.load(); open > 0;)
            if (open_.compare_exchange_weak(open, open - 1)) return true;
        busy_.fetch_sub(1);
        return false;
    }

    // Asleep until called; then awake a short while, calling the others when first, and
    // taking a seat of the job as it opens.
    void serve(Seat& seat) {
        const bool first = &seat == seats_.front().get();
        unsigned seen = 0;
        for (;;) {
            seat.calls.wait(seen);
            auto until = std::chrono::steady_clock::now() + awake_for;
            for (;;) {
                if (stopping_.load()) return;
                if (const unsigned calls = seat.calls.load(); calls != seen) {
                    seen = calls;
                    until = std::chrono::steady_clock::now() + awake_for;
                    if (first)
                        for (int k = 1, wanted = called_.load(); k < wanted; ++k) call(*seats_[static_cast<size_t>(k)]);
                }
                if (open_.load() > 0 && take_seat()) {
                    const Job job = job_;
                    work_bands(job);
                    busy_.fetch_sub(1);
                    break;
                }
                if (std::chrono::steady_clock::now() >= until) break;
                pause();
            }
        }
    }

    const int size_;
    int using_;
    std::vector<std::unique_ptr<Seat>> seats_;
    Job job_;
    bool started_ = false;   // the job's bands may still be worked: finish() before another
    std::atomic<int> called_{0};   // the workers the job wants
    std::atomic<int> next_{0};
    std::atomic<int> open_{0};   // seats of the job not yet taken
    std::atomic<int> busy_{0};   // workers inside the job, or about to take a seat
    std::atomic<bool> stopping_{false};
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

int worker_pool_size() { return pool().size(); }

int worker_pool_use(int threads) { return pool().use(threads); }

void worker_pool_wake() { pool().wake(); }

void worker_pool_start(int rows, int band_rows, BandWork work, void* context, bool spread) {
    pool().start(rows, band_rows, work, context, spread);
}

void worker_pool_finish() { pool().finish(); }

void worker_pool_run(int rows, int band_rows, BandWork work, void* context, bool spread) {
    worker_pool_start(rows, band_rows, work, context, spread);
    worker_pool_finish();
}

}  // namespace gm
