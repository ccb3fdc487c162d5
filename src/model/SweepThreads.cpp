#include "model/SweepThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "model/SweepBlock.h"

namespace trev {

namespace {

// Blocks a sweep can have.
constexpr int32_t kMaxBlocks = (kFreqSamples + kSweepBlock - 1) / kSweepBlock;

int MachineThreads() {
  const unsigned hw = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(hw), 1, kMaxSweepThreads);
}

// The worker threads and the memory of the threaded sweep, made once for the
// process: a block scratch per thread and the previous contents of the result
// arrays. At least four threads, so that a sweep asked for several threads
// runs on several even on a small machine.
class SweepWorkers {
 public:
  SweepWorkers()
      : threads_(std::max(MachineThreads(), 4)),
        scratch_(std::make_unique<SweepBlockScratch[]>(threads_)),
        saved_(std::make_unique<std::array<FreqArray, 12>>()) {
    for (int w = 1; w < threads_; ++w) workers_.emplace_back([this, w] { Work(w); });
  }

  ~SweepWorkers() {
    {
      const std::lock_guard lock(mu_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  SweepWorkers(const SweepWorkers&) = delete;
  SweepWorkers& operator=(const SweepWorkers&) = delete;

  int32_t Sweep(Model& m, int32_t count, double dF, int threads) {
    const std::lock_guard turn(turn_);
    const int n = std::clamp(threads, 1, threads_);
    const std::array<FreqArray*, 12> results = BlockResultArrays(m.results);
    std::atomic<int32_t> next{0};
    std::atomic<int32_t> firstMarked{count};
    std::fill(stored_.begin(), stored_.begin() + count, 0);

    // Blocks are handed out in order, so every block before the first marked
    // one is computed whatever thread finds it; a thread stops at a marked
    // block, and no thread starts a block after one.
    const std::function<void(int)> job = [&](int w) {
      SweepBlockScratch& b = scratch_[w];
      for (;;) {
        const int32_t k = next.fetch_add(1, std::memory_order_relaxed);
        if (k >= count || k > firstMarked.load(std::memory_order_relaxed)) return;
        const int32_t first = k * kSweepBlock;
        if (!ComputeBlock(m, b, first, kSweepBlock, dF)) {
          int32_t seen = firstMarked.load(std::memory_order_relaxed);
          while (k < seen && !firstMarked.compare_exchange_weak(seen, k)) {
          }
          return;
        }
        for (int r = 0; r < 12; ++r) {
          double* to = results[r]->data() + first;
          std::copy(to, to + kSweepBlock, (*saved_)[r].data() + first);
          std::copy(b.Results[r].begin(), b.Results[r].begin() + kSweepBlock, to);
        }
        stored_[k] = 1;
      }
    };
    Run(n, job);

    const int32_t marked = firstMarked.load();
    if (marked == count) return count;
    for (int32_t k = marked + 1; k < count; ++k) {
      if (!stored_[k]) continue;
      const int32_t first = k * kSweepBlock;
      for (int r = 0; r < 12; ++r) {
        const double* from = (*saved_)[r].data() + first;
        std::copy(from, from + kSweepBlock, results[r]->data() + first);
      }
    }
    return marked > 0 ? marked - 1 : 0;
  }

 private:
  // Runs job(w) for w = 0..n-1, 0 on the calling thread, and returns when
  // every one has returned.
  void Run(int n, const std::function<void(int)>& job) {
    {
      const std::lock_guard lock(mu_);
      job_ = &job;
      active_ = n;
      pending_ = n - 1;
      ++generation_;
    }
    wake_.notify_all();
    job(0);
    std::unique_lock lock(mu_);
    done_.wait(lock, [&] { return pending_ == 0; });
    job_ = nullptr;
  }

  void Work(int w) {
    uint64_t seen = 0;
    for (;;) {
      const std::function<void(int)>* job = nullptr;
      {
        std::unique_lock lock(mu_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        if (w >= active_) continue;
        job = job_;
      }
      (*job)(w);
      {
        const std::lock_guard lock(mu_);
        if (--pending_ == 0) done_.notify_one();
      }
    }
  }

  const int threads_;
  std::unique_ptr<SweepBlockScratch[]> scratch_;
  std::unique_ptr<std::array<FreqArray, 12>> saved_;
  std::array<uint8_t, kMaxBlocks> stored_{};
  std::vector<std::thread> workers_;

  std::mutex turn_;  // one sweep at a time
  std::mutex mu_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int active_ = 0;
  int pending_ = 0;
  uint64_t generation_ = 0;
  bool stop_ = false;
};

}  // namespace

int SweepThreads() {
  static const int threads = MachineThreads();
  return threads;
}

int32_t SweepBlocksOnThreads(Model& m, int32_t count, double dF, int threads) {
  static SweepWorkers workers;
  return workers.Sweep(m, count, dF, threads);
}

}  // namespace trev
