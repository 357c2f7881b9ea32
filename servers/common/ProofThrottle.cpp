/*
 * Keeps one record per peer, holding its failure count and the time its wait ends. Failed
 * lengthens the wait, Wait reports what is left of it, and Succeeded erases the record, so the
 * next failure starts from the shortest wait again.
 */
#include "ProofThrottle.h"

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kFirstWait{500};
constexpr std::chrono::milliseconds kLongestWait{60000};
// Records past their wait are dropped once there are this many, so a crowd of peers cannot grow the map.
constexpr std::size_t kRecordsKept = 1024;

} // namespace

std::chrono::milliseconds ProofThrottle::Wait(const QString& peer) const
{
    const auto it = m_records.find(peer);
    if (it == m_records.end())
        return std::chrono::milliseconds(0);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(it->second.until - Clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

void ProofThrottle::Failed(const QString& peer)
{
    forgetOld();
    Record& r = m_records[peer];
    ++r.failures;
    // The first failure waits 500 ms, the second 1000, the seventh 32000; the eighth would be
    // 64000 and is cut to 60000. The shift stops at 16 so that a long run of failures cannot
    // overflow it.
    const std::chrono::milliseconds wait =
        std::min<std::chrono::milliseconds>(kLongestWait, kFirstWait * (1L << std::min(r.failures - 1, 16)));
    r.until = Clock::now() + wait;
}

void ProofThrottle::Succeeded(const QString& peer)
{
    m_records.erase(peer);
}

void ProofThrottle::forgetOld()
{
    if (m_records.size() < kRecordsKept)
        return;
    const Clock::time_point now = Clock::now();
    // A record outlives its wait by a minute, so a peer failing again soon keeps its count.
    std::erase_if(m_records, [now](const auto& item) { return item.second.until + kLongestWait < now; });
}
