#include "runtime/worker_pool.h"

#include <immintrin.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace gm {

namespace {

thread_local bool in_a_band = false;

using Clock = std::chrono::steady_clock;
// A worker that has just finished its part of a job stays awake this long for the next one:
// a frame's jobs come in bursts (the passes of one effect), and waking a sleeping thread costs
// the caller a system call and the worker, on a busy machine, maybe a scheduler tick.
constexpr auto awake_after_job = std::chrono::microseconds(200);
// After a call to worker_pool_expect, this long for the job announced.
constexpr auto awake_when_expected = std::chrono::milliseconds(2);

class Pool {
public:
    Pool() : size_(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u))), using_(size_) {}

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_.store(true);
        }
        wake_.notify_all();
        for (pthread_t t : threads_) pthread_join(t, nullptr);
    }

    int size() const { return size_; }

    int use(int threads) {
        const int before = using_;
        using_ = std::clamp(threads, 1, size_);
        return before;
    }

    void expect() {
        if (using_ <= 1 || in_a_band) return;
        start_threads();
        call_.fetch_add(1);
        wake_sleeper();
    }

    void run(int rows, int band_rows, BandWork work, void* context, bool spread) {
        if (rows <= 0) return;
        band_rows = std::max(band_rows, 1);
        const int bands = (rows + band_rows - 1) / band_rows;
        if (!spread || using_ <= 1 || bands == 1 || in_a_band) {
            for (int first = 0; first < rows; first += band_rows) work(context, first, std::min(rows, first + band_rows));
            return;
        }
        start_threads();
        // No worker is inside a job now, and none can join one until the places are opened.
        job_ = {rows, band_rows, bands, work, context};
        next_.store(0, std::memory_order_relaxed);
        done_.store(0, std::memory_order_relaxed);
        const uint64_t generation = ++generation_;
        const uint64_t places = static_cast<uint64_t>(std::min(using_, bands) - 1);
        open_.store(generation << 32 | places);
        wake_sleeper();
        work_bands(job_);
        // A worker not yet in stays out of it: the bands are all taken.
        const uint64_t left = open_.exchange(generation << 32) & 0xFFFFFFFFu;
        const int joined = static_cast<int>(places - left);
        // The last bands are short: waiting on them awake beats being woken, which on a busy
        // machine can take longer than the bands themselves.
        for (int spins = 0; done_.load(std::memory_order_acquire) != joined; ++spins) {
            if (spins < 256) _mm_pause();
            else std::this_thread::yield();
        }
    }

private:
    struct Job {
        int rows = 0, band_rows = 1, bands = 0;
        BandWork work = nullptr;
        void* context = nullptr;
    };

    void work_bands(const Job& job) {
        in_a_band = true;
        for (int band = next_.fetch_add(1); band < job.bands; band = next_.fetch_add(1)) {
            const int first = band * job.band_rows;
            job.work(job.context, first, std::min(job.rows, first + job.band_rows));
        }
        in_a_band = false;
    }

    // A new thread starts on its starter's core and may wait there a whole scheduler tick before
    // the kernel moves it: the workers are started on the other cores, and free to go anywhere
    // once started.
    void start_threads() {
        if (!threads_.empty()) return;
        cpu_set_t all, others;
        const bool known = sched_getaffinity(0, sizeof all, &all) == 0;
        const int here = sched_getcpu();
        others = all;
        if (here >= 0) CPU_CLR(here, &others);
        pthread_attr_t attributes;
        const bool attributed = pthread_attr_init(&attributes) == 0;
        if (attributed && known && CPU_COUNT(&others) > 0)
            pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
        cores_ = all;
        cores_known_ = known;
        for (int k = 1; k < size_; ++k) {
            pthread_t thread;
            if (pthread_create(&thread, attributed ? &attributes : nullptr, serve_thread, this) == 0)
                threads_.push_back(thread);
        }
        if (attributed) pthread_attr_destroy(&attributes);
    }

    static void* serve_thread(void* pool) {
        static_cast<Pool*>(pool)->serve();
        return nullptr;
    }

    // A sleeping worker is woken, and wakes the next (each wake is a system call, and the
    // caller's time is the one that counts); those awake see the job or the call on their own.
    void wake_sleeper() {
        if (sleeping_.load() == 0) return;
        std::lock_guard lock(mutex_);
        wake_.notify_one();
    }

    // Takes one of the places of a job not seen yet; false when there is none to take.
    bool join(uint64_t& seen) {
        uint64_t open = open_.load(std::memory_order_acquire);
        while (open >> 32 != seen) {
            if ((open & 0xFFFFFFFFu) == 0) {
                seen = open >> 32;
                return false;
            }
            if (open_.compare_exchange_weak(open, open - 1, std::memory_order_acq_rel)) {
                seen = open >> 32;
                return true;
            }
        }
        return false;
    }

    void serve() {
        if (cores_known_) pthread_setaffinity_np(pthread_self(), sizeof cores_, &cores_);
        uint64_t seen = 0;
        auto awake_until = Clock::now() + awake_when_expected;
        for (;;) {
            // Awake: jobs are taken as soon as they come.
            for (int spins = 0;; ++spins) {
                if (stopping_.load(std::memory_order_relaxed)) return;
                if (join(seen)) {
                    work_bands(job_);
                    done_.fetch_add(1, std::memory_order_release);
                    awake_until = Clock::now() + awake_after_job;
                    continue;
                }
                if (spins % 64 == 0 && Clock::now() >= awake_until) break;
                _mm_pause();
            }
            // Asleep until a job or a call to be awake comes.
            std::unique_lock lock(mutex_);
            const unsigned call = call_.load();
            sleeping_.fetch_add(1);
            wake_.wait(lock, [&] {
                return stopping_.load() || call_.load() != call || open_.load() >> 32 != seen;
            });
            sleeping_.fetch_sub(1);
            lock.unlock();
            if (!stopping_.load()) wake_sleeper();
            awake_until = Clock::now() + (call_.load() != call ? awake_when_expected : awake_after_job);
        }
    }

    const int size_;
    int using_;
    std::vector<pthread_t> threads_;
    cpu_set_t cores_{};   // where the process may run
    bool cores_known_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    Job job_;
    uint64_t generation_ = 0;
    std::atomic<int> next_{0};
    // The job's generation in the top half, and how many workers may still join it.
    std::atomic<uint64_t> open_{0};
    std::atomic<int> done_{0};        // workers that joined the job and have finished
    std::atomic<unsigned> call_{0};   // moved by every call to be awake
    std::atomic<int> sleeping_{0};
    std::atomic<bool> stopping_{false};
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

int worker_pool_size() { return pool().size(); }

int worker_pool_use(int threads) { return pool().use(threads); }

void worker_pool_expect() { pool().expect(); }

void worker_pool_run(int rows, int band_rows, BandWork work, void* context, bool spread) {
    pool().run(rows, band_rows, work, context, spread);
}

}  // namespace gm
