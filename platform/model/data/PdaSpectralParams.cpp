/*
 * Describes the two range ends as table fields and carries the parameters through a QDataStream
 * behind a format number.
 */
#include <model/data/ModelFields.h>
#include <model/data/ModelStream.h>
#include <model/data/PdaSpectralParams.h>

namespace {

constexpr quint16 kPdaSpectralFormat = 1;

FieldDef rangeTime(int id, int offset, const char* title)
{
    FieldDef def(id, FieldTypeDouble, offset, 7, 3, 0.0, 655.0, true, 0, 0, CString(), CString());
    def.title = title;
    return def;
}

} // namespace

const FieldDefs& PdaSpectralParams::GetFieldDefs()
{
    using ModelFields::OffsetOf;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(rangeTime(31409, OffsetOf(&PdaSpectralParams::rangeStart), "Spectral Range Start (min)"));
        d.Append(rangeTime(31408, OffsetOf(&PdaSpectralParams::rangeEnd), "Spectral Range End (min)"));
        return d;
    }();
    return defs;
}

// The reader takes the values in this same order, so a change here needs the same change there and
// a new format number.
QDataStream& operator<<(QDataStream& out, const PdaSpectralParams& params)
{
    return out << kPdaSpectralFormat << qint32(params.purity) << params.libraries << params.rangeStart
               << params.rangeEnd;
}

QDataStream& operator>>(QDataStream& in, PdaSpectralParams& params)
{
    quint16 format = 0;
    // A refused number marks the stream corrupt, so the caller learns of it from the status;
    // `params` keeps its old values.
    if (!ReadFormat(in, kPdaSpectralFormat, format)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    // Reading goes into a local object, so a stream that ends halfway does not leave `params` half
    // replaced.
    PdaSpectralParams read;
    qint32 purity = 1;
    in >> purity >> read.libraries >> read.rangeStart >> read.rangeEnd;
    read.purity = purity;
    if (in.status() == QDataStream::Ok)
        params = std::move(read);
    return in;
}
