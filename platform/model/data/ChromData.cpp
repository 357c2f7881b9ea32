#include <model/data/ChromData.h>

#include <model/data/ModelStatus.h>

#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'K', 'W', 'C', 'D'};
constexpr unsigned char kVersion = 1;
constexpr std::size_t kHeaderSize = 16;

void copyLittleEndian(void* to, const void* from, std::size_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, from, count * sizeof(double));
    } else {
        auto* out = static_cast<unsigned char*>(to);
        const auto* in = static_cast<const unsigned char*>(from);
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t b = 0; b < sizeof(double); ++b)
                out[i * sizeof(double) + b] = in[i * sizeof(double) + sizeof(double) - 1 - b];
        }
    }
}

} // namespace

namespace ChromData {

QByteArray Encode(const Shape& shape, const double* values)
{
    const std::size_t count = shape.rows * shape.columns;
    QByteArray blob(qsizetype(kHeaderSize + count * sizeof(double)), Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(blob.data());
    std::memcpy(p, kMagic, 4);
    p[4] = kVersion;
    p[5] = static_cast<unsigned char>(shape.layout);
    p[6] = p[7] = 0;
    qToLittleEndian<quint32>(quint32(shape.rows), p + 8);
    qToLittleEndian<quint32>(quint32(shape.columns), p + 12);
    if (count != 0)
        copyLittleEndian(p + kHeaderSize, values, count);
    return blob;
}

bool ReadShape(const QByteArray& blob, Shape& shape)
{
    if (std::size_t(blob.size()) < kHeaderSize)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(blob.constData());
    if (std::memcmp(p, kMagic, 4) != 0 || p[4] != kVersion)
        return false;
    if (p[5] != static_cast<unsigned char>(Layout::Channel) &&
        p[5] != static_cast<unsigned char>(Layout::SpectrumBlock))
        return false;
    shape.layout = static_cast<Layout>(p[5]);
    shape.rows = qFromLittleEndian<quint32>(p + 8);
    shape.columns = qFromLittleEndian<quint32>(p + 12);
    // The size must match exactly: a truncated or padded blob is damage, not data.
    const unsigned long long count = static_cast<unsigned long long>(shape.rows) * shape.columns;
    return count * sizeof(double) == std::size_t(blob.size()) - kHeaderSize;
}

int Decode(const QByteArray& blob, Layout expected, Shape& shape, std::vector<double>& out)
{
    if (!ReadShape(blob, shape) || shape.layout != expected)
        return MODEL_CORRUPT;
    const std::size_t count = shape.rows * shape.columns;
    const std::size_t first = out.size();
    out.resize(first + count);
    if (count != 0)
        copyLittleEndian(out.data() + first, blob.constData() + kHeaderSize, count);
    return 0;
}

} // namespace ChromData
