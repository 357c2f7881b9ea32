// The stored form of chromatogram data: a 16-byte header and little-endian IEEE doubles. A 2D channel is one
// blob of values; 3D (PDA) data is a series of spectrum blocks, each a row-major matrix of spectra by
// wavelengths. On a little-endian host the values are read from the database straight into the caller's
// array, a single copy, so a million points load in about the time the database needs to hand over the bytes.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <vector>

class SqlCursor;

namespace ChromData {

enum class Layout : unsigned char
{
    Channel = 1,
    SpectrumBlock = 2
};

struct Shape
{
    Layout layout = Layout::Channel;
    std::size_t rows = 0;    // points of a channel, spectra of a block
    std::size_t columns = 1; // 1 for a channel, wavelengths of a block
};

QByteArray Encode(const Shape& shape, const double* values);
inline QByteArray EncodeChannel(const std::vector<double>& values)
{
    return Encode({Layout::Channel, values.size(), 1}, values.data());
}

// Reads the header; false when the blob is not chromatogram data of this format.
bool ReadShape(const QByteArray& blob, Shape& shape);
// Appends the blob's values to `out`. 0, or MODEL_CORRUPT when the blob is damaged or of another layout.
int Decode(const QByteArray& blob, Layout expected, Shape& shape, std::vector<double>& out);

// The same for a blob column of a cursor's current row, read in place: first its header (MODEL_CORRUPT when
// it is null, damaged or of another layout), then rows [first, first + count) appended to `out`.
int ReadShape(const SqlCursor& cursor, int column, Layout expected, Shape& shape);
int ReadRows(const SqlCursor& cursor, int column, const Shape& shape, std::size_t first, std::size_t count,
             std::vector<double>& out);

} // namespace ChromData
