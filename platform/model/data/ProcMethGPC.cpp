#include <algorithm>
#include <model/data/ModelStream.h>
#include <model/data/ProcMethGPC.h>

IMPLEMENT_DYNCREATE(ProcMethGPC, ProcMeth)

namespace {
// The GPC block follows the processing method's body; a GPC method stored before it had one reads with
// the defaults. Format 2 adds the peak-time switches and the peak time, format 3 the second virial
// coefficient.
constexpr quint16 kProcMethGpcFormat = 3;
} // namespace

int ProcMethGPC::FitOrder(int fitType)
{
    if (fitType == kFitLinear || fitType == kFitQuadratic)
        return fitType;
    if (fitType == kFitCubic)
        return 3;
    if (TakesTypedCoefficients(fitType))
        return fitType - kFitFirstOrder + 1;
    return 0;
}

bool ProcMethGPC::TakesTypedCoefficients(int fitType)
{
    return fitType >= kFitFirstOrder && fitType <= kFitFifthOrder;
}

bool ProcMethGPC::IsEngineFit(int fitType)
{
    return fitType == kFitLinear || fitType == kFitQuadratic || fitType == kFitCubic;
}

bool ProcMethGPC::HasCurve() const
{
    return std::any_of(coefficients.begin() + 1, coefficients.end(), [](double a) { return a != 0.0; });
}

void ProcMethGPC::WriteBody(QDataStream& out) const
{
    ProcMeth::WriteBody(out);
    out << kProcMethGpcFormat << qint32(calibrationKind) << qint32(fitType);
    for (double a : coefficients)
        out << a;
    out << v0 << vt << k << alpha << dndc;
    out << qint32(peakTimeSwitches[0]) << qint32(peakTimeSwitches[1]) << peakTime;
    out << secondVirial;
}

bool ProcMethGPC::ReadBody(QDataStream& in)
{
    if (!ProcMeth::ReadBody(in))
        return false;
    if (in.atEnd())
        return true;
    quint16 format = 0;
    if (!ReadFormat(in, kProcMethGpcFormat, format))
        return false;
    qint32 kind = 1, fit = kFitCubic;
    in >> kind >> fit;
    for (double& a : coefficients)
        in >> a;
    in >> v0 >> vt >> k >> alpha >> dndc;
    if (format >= 2) {
        qint32 first = 0, second = 0;
        in >> first >> second >> peakTime;
        peakTimeSwitches = {first, second};
    }
    if (format >= 3)
        in >> secondVirial;
    calibrationKind = kind;
    fitType = fit;
    return in.status() == QDataStream::Ok;
}
