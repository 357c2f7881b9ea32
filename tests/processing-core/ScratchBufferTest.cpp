// Working memory kept by each thread between computations: borrowers never share it, and the next
// borrower on the thread gets the largest buffer back instead of fresh memory.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <processing/core/ScratchBuffer.h>
#include <thread>

using kw::proc::ScratchBuffer;

namespace {

// On a thread of its own, so that no earlier test has left a buffer behind.
void onFreshThread(const std::function<void()>& body)
{
    std::thread(body).join();
}

} // namespace

TEST(ScratchBuffer, NestedBorrowersNeverShareAndTheLargestBufferStaysWithTheThread)
{
    onFreshThread([] {
        const double* kept = nullptr;
        {
            ScratchBuffer<double> outer;
            const std::span<double> a = outer.take(1000);
            std::fill(a.begin(), a.end(), 1.0);
            {
                ScratchBuffer<double> inner;
                const std::span<double> b = inner.take(2000);
                std::fill(b.begin(), b.end(), 2.0);
            }
            EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](double v) { return v == 1.0; }));
            ScratchBuffer<double> again; // the inner buffer, handed back and larger than the outer one
            kept = again.take(2000).data();
            EXPECT_NE(kept, a.data());
        }
        ScratchBuffer<double> next;
        EXPECT_EQ(next.take(1500).data(), kept);
        onFreshThread([kept] {
            ScratchBuffer<double> elsewhere;
            EXPECT_NE(elsewhere.take(1500).data(), kept);
        });
    });
}
