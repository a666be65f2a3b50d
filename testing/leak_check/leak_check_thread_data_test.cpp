// The window programs' leak check meets a live thread whose block of a
// loaded module's thread-local data starts 16 bytes past a page boundary,
// and what that block points to, as the image plug-ins' threads hold them.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "support/leak_check.h"

namespace {

using ThreadData = void** (*)();

// A thread that takes its block of the module's data, holds a heap block
// there and waits until it is let go.
class HoldingThread {
public:
    explicit HoldingThread(ThreadData threadData)
        : thread_([this, threadData] {
              void** data = threadData();
              data[0] = std::malloc(64);
              {
                  std::unique_lock<std::mutex> lock(mutex_);
                  block_ = reinterpret_cast<std::uintptr_t>(data);
                  ready_.notify_all();
                  ready_.wait(lock, [this] { return released_; });
              }
              std::free(data[0]);
              data[0] = nullptr;
          }) {}
    ~HoldingThread() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        ready_.notify_all();
        thread_.join();
    }
    std::uintptr_t block() {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return block_ != 0; });
        return block_;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::uintptr_t block_ = 0;
    bool released_ = false;
    std::thread thread_;
};

TEST(LeakCheckThreadData, BlockSixteenBytesPastAPageIsCheckedWithoutFault) {
    void* module = dlopen(QM_THREAD_DATA_MODULE, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto threadData = reinterpret_cast<ThreadData>(dlsym(module, "threadDataOfThisThread"));
    ASSERT_NE(threadData, nullptr);

    // Blocks of this size sit at every 32 bytes of the allocator's pages: one
    // thread in 128 or so gets one that starts 16 bytes past a page.
    std::unique_ptr<HoldingThread> holder;
    for (int attempt = 0; attempt < 4000 && !holder; ++attempt) {
        auto candidate = std::make_unique<HoldingThread>(threadData);
        if (candidate->block() % 4096 == 16) holder = std::move(candidate);
    }
    ASSERT_NE(holder, nullptr) << "no thread's block started 16 bytes past a page";

    // The block the thread holds through its data is reachable, and nothing
    // else is lost: the check finds no leak, and it does not fault.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}

}  // namespace
