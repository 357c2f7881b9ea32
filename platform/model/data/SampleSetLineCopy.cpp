#include "SampleSetLineCopy.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 kTag = 0x53534C31; // "SSL1"
// 2: lines with their data start; 3: and their amounts. A copy made by the version before still pastes.
constexpr quint32 kVersion = SampleSetLine::kNewestFormat;
constexpr quint32 kOldestVersion = 2;
// Each line needs far more than this many bytes, so a count above bytes / kSmallestLineBytes is a lie.
constexpr qsizetype kSmallestLineBytes = 16;

} // namespace

QByteArray SampleSetLineCopy::Write(const std::vector<SampleSetLine>& lines)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kTag << kVersion << quint32(lines.size());
    for (const SampleSetLine& line : lines)
        line.Write(out);
    return bytes;
}

bool SampleSetLineCopy::Read(const QByteArray& bytes, std::vector<SampleSetLine>& lines)
{
    QDataStream in(bytes);
    quint32 tag = 0, version = 0, count = 0;
    in >> tag >> version >> count;
    if (in.status() != QDataStream::Ok || tag != kTag || version < kOldestVersion || version > kVersion ||
        count > bytes.size() / kSmallestLineBytes)
        return false;
    std::vector<SampleSetLine> read;
    for (quint32 i = 0; i < count; ++i) {
        SampleSetLine line;
        if (!line.Read(in, int(version)))
            return false;
        read.push_back(std::move(line));
    }
    if (!in.atEnd())
        return false;
    lines = std::move(read);
    return true;
}
