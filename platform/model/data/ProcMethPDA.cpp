#include <model/data/ProcMethPDA.h>

IMPLEMENT_DYNCREATE(ProcMethPDA, ProcMeth)

void ProcMethPDA::WriteBody(QDataStream& out) const
{
    ProcMeth::WriteBody(out);
    out << spectral;
}

bool ProcMethPDA::ReadBody(QDataStream& in)
{
    if (!ProcMeth::ReadBody(in))
        return false;
    // A method stored before the spectral settings existed keeps the defaults.
    spectral = PdaSpectralParams();
    if (in.atEnd())
        return true;
    in >> spectral;
    return in.status() == QDataStream::Ok;
}
