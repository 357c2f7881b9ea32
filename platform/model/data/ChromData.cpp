/*
 * Packs arrays of doubles into blobs with a checked header and unpacks them again. Encode writes
 * the header and values; shapeOf is the one place that judges a header, and both ReadShape calls
 * go through it. A blob in memory is unpacked whole by Decode, while a cursor's column needs
 * ReadShape first, whose shape then tells ReadRows where the rows lie. Decoded values are
 * appended, so several blocks can be gathered in one array.
 */
#include <model/data/ChromData.h>

#include <model/data/ModelStatus.h>

#include <base/data/SqlCursor.h>

#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

using ChromData::Layout;
using ChromData::Shape;

constexpr char kMagic[4] = {'K', 'W', 'C', 'D'};
constexpr unsigned char kVersion = 1;
constexpr std::size_t kHeaderSize = 16;

// Stored values in place to native order; nothing to do on a little-endian host.
void fromLittleEndian(double* values, std::size_t count)
{
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t i = 0; i < count; ++i)
            values[i] = std::bit_cast<double>(qFromLittleEndian<quint64>(values + i));
    }
}

// The header's shape, checked against the blob's whole size: a truncated or padded blob is damage, not data.
bool shapeOf(const unsigned char* p, std::size_t blobSize, Shape& shape)
{
    // The size test comes first because the tests after it read bytes within the header.
    if (blobSize < kHeaderSize || std::memcmp(p, kMagic, 4) != 0 || p[4] != kVersion)
        return false;
    if (p[5] != static_cast<unsigned char>(Layout::Channel) &&
        p[5] != static_cast<unsigned char>(Layout::SpectrumBlock))
        return false;
    shape.layout = static_cast<Layout>(p[5]);
    shape.rows = qFromLittleEndian<quint32>(p + 8);
    shape.columns = qFromLittleEndian<quint32>(p + 12);
    // For example, a block of 2 spectra by 3 wavelengths holds 6 values or 48 bytes, so its blob
    // must be exactly 64 bytes long.
    const unsigned long long count = static_cast<unsigned long long>(shape.rows) * shape.columns;
    return count * sizeof(double) == blobSize - kHeaderSize;
}

// Reversing the bytes of a double undoes itself, so the same copy serves writing and reading.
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

// Rows and columns must each fit 32 bits, the width the header keeps them in.
QByteArray Encode(const Shape& shape, const double* values)
{
    const std::size_t count = shape.rows * shape.columns;
    QByteArray blob(qsizetype(kHeaderSize + count * sizeof(double)), Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(blob.data());
    std::memcpy(p, kMagic, 4);
    p[4] = kVersion;
    p[5] = static_cast<unsigned char>(shape.layout);
    // The blob starts uninitialized, so the two spare bytes are set too; otherwise equal data
    // could give different blobs.
    p[6] = p[7] = 0;
    qToLittleEndian<quint32>(quint32(shape.rows), p + 8);
    qToLittleEndian<quint32>(quint32(shape.columns), p + 12);
    if (count != 0)
        copyLittleEndian(p + kHeaderSize, values, count);
    return blob;
}

bool ReadShape(const QByteArray& blob, Shape& shape)
{
    return shapeOf(reinterpret_cast<const unsigned char*>(blob.constData()), std::size_t(blob.size()), shape);
}

// The header is judged before the array grows, so a refused blob leaves the output as it was.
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

int ReadShape(const SqlCursor& cursor, int column, Layout expected, Shape& shape)
{
    const qint64 size = cursor.BlobSize(column);
    unsigned char header[kHeaderSize];
    if (size < qint64(kHeaderSize) || cursor.ReadBlob(column, 0, header, kHeaderSize) != 0 ||
        !shapeOf(header, std::size_t(size), shape) || shape.layout != expected)
        return MODEL_CORRUPT;
    return 0;
}

int ReadRows(const SqlCursor& cursor, int column, const Shape& shape, std::size_t first, std::size_t count,
             std::vector<double>& out)
{
    // Written as a subtraction so that a huge count cannot wrap around in a sum.
    if (first > shape.rows || count > shape.rows - first)
        return MODEL_CORRUPT;
    const std::size_t values = count * shape.columns;
    const std::size_t at = out.size();
    out.resize(at + values);
    // With 80 wavelengths, first = 10 and count = 5, reading starts at byte 16 + 10 * 80 * 8 =
    // 6416 and takes 400 values.
    const qint64 offset = qint64(kHeaderSize + first * shape.columns * sizeof(double));
    if (values != 0 &&
        cursor.ReadBlob(column, offset, out.data() + at, qint64(values * sizeof(double))) != 0) {
        // Takes back the room made for the rows, so the caller keeps just what it had before.
        out.resize(at);
        return MODEL_CORRUPT;
    }
    fromLittleEndian(out.data() + at, values);
    return 0;
}

} // namespace ChromData
