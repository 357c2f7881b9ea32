/*
 * Stores, reads back and clears what a light-scattering result holds beyond a plain one, and looks
 * up the detector name for a main result through its companion.
 */
#include <model/data/ModelStream.h>
#include <model/data/ResultContent.h>
#include <model/data/ResultLS.h>

IMPLEMENT_DYNCREATE(ResultLS, ResultSub)

namespace {
constexpr quint16 kResultLsFormat = 1;
} // namespace

CString Result::GetLsDetectorName() const
{
    // The cast also yields null when there is no companion, so both cases answer an empty name.
    const auto* ls = dynamic_cast<const ResultLS*>(GetLsResult());
    return ls ? ls->detectorName : CString();
}

int ResultLS::storeContent() const
{
    return ResultContent::Store(id, [this](QDataStream& out) {
        out << kResultLsFormat << detectorName << lsCalibId;
        dists.Write(out);
    });
}

int ResultLS::fetchContent()
{
    // Reset first, since Fetch succeeds without calling the reader when no body is stored.
    detectorName = CString();
    lsCalibId = GetNULL_IDENT();
    dists = Dists();
    return ResultContent::Fetch(id, [this](QDataStream& in) {
        quint16 format = 0;
        if (!ReadFormat(in, kResultLsFormat, format))
            return false;
        in >> detectorName >> lsCalibId;
        return dists.Read(in);
    });
}

void ResultLS::clearCalculated()
{
    // The detector name is kept; only what a calculation produced is dropped.
    lsCalibId = GetNULL_IDENT();
    dists = Dists();
}
