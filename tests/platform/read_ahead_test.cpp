#include "platform/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarvolin {
namespace {

// Results come in the items' order whatever the number of workers, each
// item read once, by a worker numbered below the count (or by the taker
// itself without workers).
TEST(ReadAheadTest, HandsOutEveryItemOnceInOrder) {
  for (int workers : {0, 1, 2, 3, 8}) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{5}, kReadAheadWindow * 3 + 7}) {
      std::mutex mutex;
      std::multiset<size_t> read;
      std::set<std::thread::id> threads;
      int worst_worker = -1;
      {
        ReadAhead<std::string> ahead(count, workers, [&](size_t index, int worker) {
          std::lock_guard<std::mutex> lock(mutex);
          read.insert(index);
          threads.insert(std::this_thread::get_id());
          worst_worker = std::max(worst_worker, worker);
          return "item " + std::to_string(index);
        });
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(ahead.Take(), "item " + std::to_string(i));
      }
      EXPECT_EQ(read.size(), count) << workers << " workers, " << count << " items";
      for (size_t i = 0; i < count; ++i) EXPECT_EQ(read.count(i), 1u);
      EXPECT_LT(worst_worker, std::max(workers, 1));
      if (workers == 0 && count > 0) {
        EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
      }
      if (workers > 0) {
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
      }
    }
  }
}

// What a read throws comes out of the Take of its item, not earlier and not
// for another item; the items before it are handed out as read.
TEST(ReadAheadTest, AnErrorComesWithItsItem) {
  for (int workers : {0, 2}) {
    ReadAhead<int> ahead(100, workers, [](size_t index, int) {
      if (index == 40) throw std::runtime_error("item 40");
      return static_cast<int>(index);
    });
    for (int i = 0; i < 40; ++i) EXPECT_EQ(ahead.Take(), i);
    try {
      ahead.Take();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "item 40");
    }
    EXPECT_EQ(ahead.Take(), 41);  // the reads after it were not lost
  }
}

// The workers stay within the window ahead of the taker, and the
// destructor stops them: no item is read once it has returned.
TEST(ReadAheadTest, StaysWithinItsWindowAndStopsWithTheObject) {
  std::atomic<size_t> highest{0};
  std::atomic<size_t> reads{0};
  std::atomic<size_t> taken{0};
  std::atomic<bool> too_far{false};
  {
    ReadAhead<size_t> ahead(10'000, 3, [&](size_t index, int) {
      // taken lags the object's own count by at most the Take under way.
      if (index > taken.load() + kReadAheadWindow) too_far = true;
      ++reads;
      size_t seen = highest.load();
      while (index > seen && !highest.compare_exchange_weak(seen, index)) {
      }
      return index;
    });
    for (size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(ahead.Take(), i);
      taken = i + 1;
    }
    // Let the workers run as far as they may.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LT(highest.load(), 10 + kReadAheadWindow);
  }
  const size_t after_stop = reads.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(reads.load(), after_stop);
  EXPECT_LE(after_stop, 10 + kReadAheadWindow);
  EXPECT_FALSE(too_far.load());
}

TEST(ReadAheadTest, ShortListsAndANegativeSettingReadOnTheCallingThread) {
  ScopedReadAheadWorkers three(3);
  EXPECT_EQ(ReadAheadWorkersFor(kReadAheadMinItems - 1), 0);
  EXPECT_EQ(ReadAheadWorkersFor(kReadAheadMinItems), 3);
  {
    ScopedReadAheadWorkers none(-2);
    EXPECT_EQ(ReadAheadWorkers(), 0);
  }
  EXPECT_EQ(ReadAheadWorkers(), 3);
}

}  // namespace
}  // namespace tarvolin
