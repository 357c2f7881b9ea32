#include <model/data/MethSet.h>

#include <model/data/ModelStream.h>

IMPLEMENT_DYNCREATE(MethSet, Method)

namespace {
constexpr quint16 kMethSetFormat = 1;
}

// Global (not in the anonymous namespace) so the vector operators find them by argument lookup.
static QDataStream& operator<<(QDataStream& out, const MethSetLine& line)
{
    return out << line.channel << line.procMethName;
}

static QDataStream& operator>>(QDataStream& in, MethSetLine& line)
{
    return in >> line.channel >> line.procMethName;
}

MethSet::MethSet() : Method(kMethodSet) {}

void MethSet::WriteBody(QDataStream& out) const
{
    out << kMethSetFormat << instMethName << defaultProcMethName << lines << blankSubtraction;
}

bool MethSet::ReadBody(QDataStream& in)
{
    quint16 format = 0;
    if (!ReadFormat(in, kMethSetFormat, format))
        return false;
    in >> instMethName >> defaultProcMethName >> lines >> blankSubtraction;
    return in.status() == QDataStream::Ok;
}
