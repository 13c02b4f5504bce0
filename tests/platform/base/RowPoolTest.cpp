// The row pool: every row once, stopping through progress, failures carried to the caller, and
// calls from inside a band.
#include "platform/base/RowPool.h"
#include "platform/base/Sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

// Sets the shared pool's thread limit for one scope and restores the earlier one in the
// destructor, which also runs when a failed assertion leaves the test early.
class ThreadLimit
{
public:
    explicit ThreadLimit(int n) : m_previous(CRowPool::Shared().GetThreadLimit())
    {
        CRowPool::Shared().SetThreadLimit(n);
    }
    ~ThreadLimit() { CRowPool::Shared().SetThreadLimit(m_previous); }

private:
    int m_previous;
};

const int64_t kWide = CRowPool::kSplitThreshold; // one row is a thread's worth of work

} // namespace

TEST(RowPool, EveryRowRunsOnceAndProgressReachesTheEnd)
{
    ThreadLimit limit(4);
    // Zero and negative grains are accepted too and must still cover the full range.
    for (LONG grain : {0, 1, 7, -5}) {
        std::vector<std::atomic<int>> hits(101);
        LONG last = 0;
        EXPECT_TRUE(CRowPool::Shared().Run(
            3, 104, kWide, grain,
            [&](LONG a, LONG b) {
                // Rows run from 3 to 103, so subtracting 3 maps them onto the 101 counters, 0 to
                // 100.
                for (LONG y = a; y < b; ++y) ++hits[(size_t)(y - 3)];
            },
            [&](LONG done) {
                last = done;
                return true;
            }));
        for (auto& h : hits) EXPECT_EQ(h.load(), 1) << "grain " << grain;
        // Progress counts finished rows, not row numbers: it ends at 104 - 3 = 101.
        EXPECT_EQ(last, 101);
    }
}

TEST(RowPool, SmallWorkStaysOnTheCallingThread)
{
    ThreadLimit limit(4);
    const DWORD caller = GetCurrentThreadId();
    bool elsewhere = false;
    CRowPool::Shared().Run(0, 64, 100, 1, [&](LONG, LONG) { elsewhere = elsewhere || GetCurrentThreadId() != caller; });
    EXPECT_FALSE(elsewhere);
}

TEST(RowPool, FalseFromProgressStopsHandingOutBands)
{
    for (int threads : {1, 4}) {
        ThreadLimit limit(threads);
        std::atomic<int> bands{0};
        EXPECT_FALSE(CRowPool::Shared().Run(
            0, 200, kWide, 1,
            [&](LONG, LONG) {
                ++bands;
                // The pause slows the bands down, so that the refusal from progress can take
                // effect before the 200 rows run out.
                Sleep(1);
            },
            [](LONG) { return false; }));
        EXPECT_LT(bands.load(), 200) << threads;
    }
}

TEST(RowPool, AFailingBandIsThrownOnTheCallerAndThePoolGoesOn)
{
    for (int threads : {1, 4}) {
        ThreadLimit limit(threads);
        EXPECT_THROW(CRowPool::Shared().Run(0, 200, kWide, 1,
                                            [](LONG a, LONG) {
                                                // This needs a band that starts exactly at row 150;
                                                // a coarser grain could step over it and nothing
                                                // would be thrown.
                                                if (a == 150) throw std::runtime_error("band");
                                            }),
                     std::runtime_error);
        std::atomic<int> rows{0};
        EXPECT_TRUE(CRowPool::Shared().Run(0, 200, kWide, 1, [&](LONG a, LONG b) { rows += b - a; }));
        EXPECT_EQ(rows.load(), 200);
    }
}

TEST(RowPool, ACallFromInsideABandRunsThere)
{
    ThreadLimit limit(4);
    std::atomic<int> inner{0};
    EXPECT_TRUE(CRowPool::Shared().Run(0, 16, kWide, 1, [&](LONG, LONG) {
        // The expected 160 is 16 outer calls times 10 inner rows, so it also relies on grain 1
        // giving the outer run one band per row.
        CRowPool::Shared().Run(0, 10, kWide, 1, [&](LONG a, LONG b) { inner += b - a; });
    }));
    EXPECT_EQ(inner.load(), 160);
}
