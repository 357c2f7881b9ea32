/*
 * Stores an instrument method as a format number, its own fields and a counted list of setups,
 * which ReadBody must take back in the order and integer widths WriteBody used.
 */
#include <model/data/InstMeth.h>

#include <model/data/ModelStream.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(InstMeth, Method)

namespace {
constexpr quint16 kInstMethFormat = 1;
}

InstMeth::InstMeth() : Method(kInstrumentMethod) {}

std::vector<CString> InstMeth::GetChannels(int unique) const
{
    std::vector<CString> out;
    for (const InstSetup& setup : setups) {
        for (const CString& channel : setup.channels) {
            // Searching the result keeps each name at its first place: A, B, A gives A, B.
            if (!unique || std::find(out.begin(), out.end(), channel) == out.end())
                out.push_back(channel);
        }
    }
    return out;
}

void InstMeth::WriteBody(QDataStream& out) const
{
    out << kInstMethFormat << quint32(flags) << comData << quint32(setups.size());
    for (const InstSetup& setup : setups)
        setup.Write(out);
}

bool InstMeth::ReadBody(QDataStream& in)
{
    quint16 format = 0;
    quint32 flagWord = 0, count = 0;
    if (!ReadFormat(in, kInstMethFormat, format))
        return false;
    in >> flagWord >> comData >> count;
    flags = flagWord;
    setups.clear();
    // The status test ends the loop on a damaged stream, however large the count that was read.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        InstSetup setup;
        if (!setup.Read(in))
            return false;
        setups.push_back(std::move(setup));
    }
    return in.status() == QDataStream::Ok;
}
