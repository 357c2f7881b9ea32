/*
 * Stores and reads back the library matches of a mass-spectral result, one list for each entry of
 * matches, and hands them out by peak index. The body is the format number, the number of lists,
 * then each list with its own count, so writeMsMatches and readMsMatches must stay in step.
 */
#include <model/data/ModelStream.h>
#include <model/data/ResultContent.h>
#include <model/data/ResultMS.h>

IMPLEMENT_DYNCREATE(ResultMS, Result)

namespace {

constexpr quint16 kResultMsFormat = 1;

void writeMsMatches(QDataStream& out, const std::vector<MSMatch>& hits)
{
    out << quint32(hits.size());
    for (const MSMatch& hit : hits) {
        out << hit.library << hit.compound << hit.libraryId << hit.entryId;
        // No count goes before these values, so their number is part of the format.
        for (double v : hit.computed.values)
            out << v;
    }
}

bool readMsMatches(QDataStream& in, std::vector<MSMatch>& hits)
{
    quint32 count = 0;
    in >> count;
    // A damaged count must not make us allocate gigabytes: grow as hits actually arrive.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        MSMatch hit;
        in >> hit.library >> hit.compound >> hit.libraryId >> hit.entryId;
        for (double& v : hit.computed.values)
            in >> v;
        hits.push_back(std::move(hit));
    }
    return in.status() == QDataStream::Ok;
}

} // namespace

// An index must fit both vectors: with three lists and two peaks, index 2 gives null. An empty
// list gives null as well, so a non-null answer has at least one match. The pointer leads into
// matches and does not outlast a change to it, such as fetchContent.
const std::vector<MSMatch>* ResultMS::MatchesOf(int index) const
{
    if (index < 0 || index >= int(matches.size()) || index >= int(peaks.size()))
        return nullptr;
    const std::vector<MSMatch>& hits = matches[std::size_t(index)];
    return hits.empty() ? nullptr : &hits;
}

int ResultMS::storeContent() const
{
    return ResultContent::Store(id, [this](QDataStream& out) {
        out << kResultMsFormat << quint32(matches.size());
        for (const std::vector<MSMatch>& hits : matches)
            writeMsMatches(out, hits);
    });
}

int ResultMS::fetchContent()
{
    matches.clear();
    return ResultContent::Fetch(id, [this](QDataStream& in) {
        quint16 format = 0;
        quint32 count = 0;
        if (!ReadFormat(in, kResultMsFormat, format))
            return false;
        in >> count;
        // The status check ends the loop once the data runs out, however large the stored count
        // is.
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            std::vector<MSMatch> hits;
            if (!readMsMatches(in, hits))
                return false;
            matches.push_back(std::move(hits));
        }
        return in.status() == QDataStream::Ok;
    });
}
