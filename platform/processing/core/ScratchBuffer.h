// Working memory borrowed from the calling thread and handed back at the end of the borrower's scope,
// so that the next computation on the thread finds it already mapped. A long trace needs tens of
// megabytes (the running sums of 4,000,000 points take 32 MB), and memory fresh from the system costs a
// page fault for every 4 KiB at first touch: on a virtual machine that can take longer than the
// integration itself.
//
// Each thread keeps the largest buffer of each element type handed back to it, until the thread ends.
// Borrowers on one thread may nest: one that finds the buffer lent out starts with an empty vector of
// its own. Nothing is shared between threads.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace kw::proc {

template <class T> class ScratchBuffer
{
public:
    ScratchBuffer() : m_items(std::move(spare())) {}
    ~ScratchBuffer()
    {
        if (m_items.capacity() >= spare().capacity())
            spare() = std::move(m_items);
    }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;

    // n elements holding whatever earlier borrowers left: for callers that write every element before
    // they read it. The buffer only grows, so that borrowers of different sizes neither clear nor copy
    // it in turn.
    std::span<T> take(std::size_t n)
    {
        if (m_items.capacity() < n)
            m_items.clear(); // nothing stale to copy into the larger buffer
        if (m_items.size() < n)
            m_items.resize(n);
        return {m_items.data(), n};
    }

private:
    static std::vector<T>& spare()
    {
        thread_local std::vector<T> buffer;
        return buffer;
    }

    std::vector<T> m_items;
};

} // namespace kw::proc
