#include "runtime/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace gm {

namespace {

thread_local bool in_a_band = false;

class Pool {
public:
    Pool() : size_(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u))), using_(size_) {}

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    int size() const { return size_; }

    int use(int threads) {
        const int before = using_;
        using_ = std::clamp(threads, 1, size_);
        return before;
    }

    void run(int rows, int band_rows, BandWork work, void* context, bool spread) {
        if (rows <= 0) return;
        band_rows = std::max(band_rows, 1);
        const int bands = (rows + band_rows - 1) / band_rows;
        if (!spread || using_ <= 1 || bands == 1 || in_a_band) {
            for (int first = 0; first < rows; first += band_rows) work(context, first, std::min(rows, first + band_rows));
            return;
        }
        if (threads_.empty())
            for (int k = 1; k < size_; ++k) threads_.emplace_back([this] { serve(); });
        {
            std::lock_guard lock(mutex_);
            job_ = {rows, band_rows, bands, work, context};
            next_.store(0);
            wanted_ = std::min(using_, bands) - 1;
            ++generation_;
        }
        wake_.notify_all();
        work_bands(job_);
        {
            std::lock_guard lock(mutex_);
            wanted_ = 0;   // a worker not yet awake stays out of it: the bands are all taken
        }
        // The last bands are short: waiting on them awake beats being woken, which on a busy
        // machine can take longer than the bands themselves.
        while (busy_.load(std::memory_order_acquire) != 0) std::this_thread::yield();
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

    void serve() {
        unsigned seen = 0;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && wanted_ > 0); });
                if (stopping_) return;
                seen = generation_;
                --wanted_;
                busy_.fetch_add(1, std::memory_order_relaxed);
                job = job_;
            }
            work_bands(job);
            busy_.fetch_sub(1, std::memory_order_release);
        }
    }

    const int size_;
    int using_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    Job job_;
    std::atomic<int> next_{0};
    std::atomic<int> busy_{0};   // workers inside the job
    int wanted_ = 0;             // workers still to join it
    unsigned generation_ = 0;
    bool stopping_ = false;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

int worker_pool_size() { return pool().size(); }

int worker_pool_use(int threads) { return pool().use(threads); }

void worker_pool_run(int rows, int band_rows, BandWork work, void* context, bool spread) {
    pool().run(rows, band_rows, work, context, spread);
}

}  // namespace gm
