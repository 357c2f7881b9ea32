/*
 * Keeps the purity and library hits of a PDA result's peaks as one binary stream stored under the
 * result's id, and looks them up by peak index. Storing writes a format number, then the purity
 * list, then the hit lists; fetching reads them back in the same order, so each write function and
 * its read function must change together. Both lists are matched to the peaks by position alone.
 */
#include <model/data/ModelStream.h>
#include <model/data/ResultContent.h>
#include <model/data/ResultPDA.h>

IMPLEMENT_DYNCREATE(ResultPDA, Result)

namespace {

// 2: each peak's library hits follow the purity.
constexpr quint16 kResultPdaFormat = 2;

void writePurity(QDataStream& out, const ResultPDA::PeakPurity& peak)
{
    // The number of values in a spectrum is not written: the reader takes as many as a fresh
    // Purity holds, so resizing that container changes the format.
    out << peak.angle << peak.threshold << quint32(peak.spectra.size());
    for (const Purity& spectrum : peak.spectra)
        for (double v : spectrum.computed.values)
            out << v;
}

bool readPurity(QDataStream& in, ResultPDA::PeakPurity& peak)
{
    quint32 count = 0;
    in >> peak.angle >> peak.threshold >> count;
    // A damaged count must not make us allocate gigabytes: grow as entries actually arrive.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Purity spectrum;
        for (double& v : spectrum.computed.values)
            in >> v;
        peak.spectra.push_back(spectrum);
    }
    // A stream that ends early leaves the loop with a bad status, so a half-read last entry is
    // reported as failure here.
    return in.status() == QDataStream::Ok;
}

void writeMatches(QDataStream& out, const std::vector<UVMatch>& hits)
{
    out << quint32(hits.size());
    for (const UVMatch& hit : hits) {
        out << hit.library << hit.name << hit.libraryId << hit.entryId << hit.scale;
        for (double v : hit.computed.values)
            out << v;
    }
}

bool readMatches(QDataStream& in, std::vector<UVMatch>& hits)
{
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        UVMatch hit;
        in >> hit.library >> hit.name >> hit.libraryId >> hit.entryId >> hit.scale;
        for (double& v : hit.computed.values)
            in >> v;
        hits.push_back(std::move(hit));
    }
    return in.status() == QDataStream::Ok;
}

} // namespace

const std::vector<UVMatch>* ResultPDA::MatchesOf(int index) const
{
    // The index is checked against the peaks too, so an entry left beyond the last peak is not
    // handed out.
    if (index < 0 || index >= int(matches.size()) || index >= int(peaks.size()))
        return nullptr;
    const std::vector<UVMatch>& hits = matches[std::size_t(index)];
    return hits.empty() ? nullptr : &hits;
}

const ResultPDA::PeakPurity* ResultPDA::PurityOf(int index) const
{
    if (index < 0 || index >= int(purity.size()) || index >= int(peaks.size()))
        return nullptr;
    const PeakPurity& p = purity[std::size_t(index)];
    return p.spectra.empty() ? nullptr : &p;
}

void ResultPDA::FillPurity(int index, PeakPDA& row) const
{
    // A missing purity overwrites the row's fields with unset values, so a reused row keeps
    // nothing of another peak.
    const PeakPurity* p = PurityOf(index);
    row.pda.values[PeakPDA::kPurityAngle] = p ? p->angle : FieldDef::kUnsetDouble;
    row.pda.values[PeakPDA::kPurityThreshold] = p ? p->threshold : FieldDef::kUnsetDouble;
    row.purity = p ? p->spectra : std::vector<Purity>();
}

int ResultPDA::storeContent() const
{
    return ResultContent::Store(id, [this](QDataStream& out) {
        out << kResultPdaFormat << quint32(purity.size());
        for (const PeakPurity& peak : purity)
            writePurity(out, peak);
        out << quint32(matches.size());
        for (const std::vector<UVMatch>& hits : matches)
            writeMatches(out, hits);
    });
}

int ResultPDA::fetchContent()
{
    // The read loops append, so a second fetch without clearing would shift entries away from
    // their peaks.
    purity.clear();
    matches.clear();
    return ResultContent::Fetch(id, [this](QDataStream& in) {
        quint16 format = 0;
        quint32 count = 0;
        if (!ReadFormat(in, kResultPdaFormat, format))
            return false;
        in >> count;
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            PeakPurity peak;
            if (!readPurity(in, peak))
                return false;
            purity.push_back(std::move(peak));
        }
        // A format 1 stream ends after the purity; reading on would fail, so the peaks simply have
        // no hits.
        if (format < 2)
            return in.status() == QDataStream::Ok;
        in >> count;
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            std::vector<UVMatch> hits;
            if (!readMatches(in, hits))
                return false;
            // A peak without hits still takes an empty entry, which keeps later lists at their
            // peak's index.
            matches.push_back(std::move(hits));
        }
        return in.status() == QDataStream::Ok;
    });
}
