#include <QFile>
#include <algorithm>
#include <cstdio>
#include <interchange/InterchangeStatus.h>
#include <interchange/NistFile.h>

namespace {

// A record's texts are one line each: a line break would start a field of its own.
std::string nistOneLine(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string record(const MsSpectrum& s)
{
    std::string out = "Name: " + nistOneLine(s.name) + "\n";
    if (!s.comment.empty())
        out += "Comments: " + nistOneLine(s.comment) + "\n";
    out += "Num Peaks: " + std::to_string(s.masses.size()) + "\n";
    char pair[64];
    for (std::size_t i = 0; i < s.masses.size(); ++i) {
        std::snprintf(pair, sizeof pair, "%.10g %.10g\n", s.masses[i], s.intensities[i]);
        out += pair;
    }
    return out + "\n";
}

} // namespace

int NistFile::ExportSpectrum(const std::string& path, const MsSpectrum& spectrum)
{
    if (spectrum.masses.empty())
        return XFER_NO_DATA;
    if (spectrum.masses.size() != spectrum.intensities.size())
        return XFER_MALFORMED;
    const std::string text = record(spectrum);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return XFER_CANNOT_WRITE;
    const qint64 before = file.size();
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) {
        file.resize(before);
        return XFER_CANNOT_WRITE;
    }
    return 0;
}
