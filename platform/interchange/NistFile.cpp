/*
 * Writes single spectra to the end of an MSP text library and reads whole libraries back. Reading
 * goes line by line with one record under construction: a blank line, the next "Name:" line or the
 * end of the file closes it, and it is then either moved to the result or counted as skipped. Once
 * the peak count is known, the record's remaining lines are taken as number pairs, so the other
 * fields have to come before it. A damaged record therefore costs only itself, and reading goes on
 * with the next.
 */
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/MolFile.h>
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
    // Tested before the file is opened, so a refused spectrum creates no file; record also relies
    // on it when it indexes both vectors by the number of masses.
    if (spectrum.masses.size() != spectrum.intensities.size())
        return XFER_MALFORMED;
    const std::string text = record(spectrum);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return XFER_CANNOT_WRITE;
    const qint64 before = file.size();
    // The flush belongs to the test because QFile buffers writes, and a full disk may show only
    // then. Cutting the file back to its former size removes a half-written record.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) {
        file.resize(before);
        return XFER_CANNOT_WRITE;
    }
    return 0;
}

namespace {

constexpr qint64 kNistMaxLine = 65536;

// One record as it is being read: its fields, then its pairs until the count is reached.
struct NistRecord
{
    MsSpectrum spectrum;
    long long count = -1; // "Num Peaks"; -1 until read
    // Once set, later peak lines are passed over until the record ends, and finish counts it as
    // skipped.
    bool bad = false;
    // Tells a record from the gap between two, so several blank lines in a row are not counted as
    // skipped records.
    bool started = false;
};

// The pairs of a peak line: numbers parted by blanks, commas, colons, semicolons or tabs, in twos; some
// files quote an annotation after each pair, which is not part of the spectrum.
bool nistReadPairs(std::string line, NistRecord& record)
{
    // A line such as 41 100 "C3H5" is reduced to its two numbers; an unclosed quote drops the rest
    // of the line.
    if (const auto quote = line.find('"'); quote != std::string::npos) {
        std::string kept;
        bool inside = false;
        for (char c : line) {
            if (c == '"')
                inside = !inside;
            else if (!inside)
                kept += c;
        }
        line = kept;
    }
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == ',' || c == ';' || c == ':' || c == '\t'; }, ' ');
    std::vector<double> numbers;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at >= line.size())
            break;
        const char* begin = line.c_str() + at;
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        // A word that is no number stops the conversion where it began, and "inf", "nan" or an
        // overflowing number is not finite; each fails the line before a pair is stored.
        if (end == begin || !std::isfinite(value))
            return false;
        numbers.push_back(value);
        at += std::size_t(end - begin);
    }
    // A pair may not run over a line end, so "41 100 43" fails even if the next line starts with a
    // number.
    if (numbers.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        record.spectrum.masses.push_back(numbers[i]);
        record.spectrum.intensities.push_back(numbers[i + 1]);
    }
    // Testing after each line stops a record from growing far past its count. The count must
    // already be read, since -1 would turn into a huge unsigned limit.
    return record.spectrum.masses.size() <= std::size_t(record.count);
}

std::string nistTrimmed(const std::string& text)
{
    const char* blank = " \t\r\n";
    const auto first = text.find_first_not_of(blank);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// The key is matched without regard to case and only at the start of the line, so "NAME: x" gives
// "x". The value is left alone when there is no match.
bool nistKey(const std::string& line, const char* key, std::string& value)
{
    const std::size_t n = std::strlen(key);
    if (line.size() < n || strncasecmp(line.c_str(), key, n) != 0)
        return false;
    value = nistTrimmed(line.substr(n));
    return true;
}

} // namespace

int NistFile::Read(const std::string& path, std::vector<MsSpectrum>& out, int& skipped)
{
    out.clear();
    skipped = 0;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return XFER_CANNOT_OPEN;
    if (file.size() > kMaxFileBytes)
        return XFER_TOO_LARGE;
    NistRecord record;
    const auto finish = [&] {
        if (!record.started)
            return;
        // A count of 0 does not make a whole record, so a spectrum without peaks is skipped.
        const bool whole = !record.bad && !record.spectrum.name.empty() && record.count > 0 &&
                           record.spectrum.masses.size() == std::size_t(record.count);
        if (whole)
            out.push_back(std::move(record.spectrum));
        else
            ++skipped;
        record = NistRecord();
    };
    while (!file.atEnd()) {
        if (out.size() + std::size_t(skipped) > kMaxRecords)
            return XFER_TOO_LARGE;
        // A line longer than any record needs is read in pieces, which then fail as pairs.
        const std::string line = nistTrimmed(file.readLine(kNistMaxLine).toStdString());
        // A blank line inside a record splits it, and the second part, having no name, is skipped.
        if (line.empty()) {
            finish();
            continue;
        }
        std::string value;
        // Looked for before the pairs, so a new record is recognised even when no blank line parts
        // it from the last one.
        if (nistKey(line, "Name:", value)) {
            finish();
            record.started = true;
            record.spectrum.name = value;
            continue;
        }
        record.started = true;
        if (record.count >= 0) {
            if (!record.bad && !nistReadPairs(line, record))
                record.bad = true;
        } else if (nistKey(line, "Num Peaks:", value)) {
            char* end = nullptr;
            record.count = std::strtoll(value.c_str(), &end, 10);
            if (end == value.c_str() || record.count < 0 || record.count > (long long)kMaxPeaks) {
                record.bad = true;
                // A count of 0 with the bad mark sends the following lines to the pair branch,
                // where they are ignored; at -1 they would be searched for fields.
                record.count = 0;
            }
        } else if (nistKey(line, "Comments:", value) || nistKey(line, "Comment:", value)) {
            record.spectrum.comment = value;
        } else if (nistKey(line, "MolFile:", value)) {
            // A refused name leaves the field empty, and the spectrum itself is kept.
            if (MolFile::IsPlainFileName(QString::fromStdString(value)))
                record.spectrum.structureFile = value;
        }
    }
    // The last record may end with the file, without a blank line to close it.
    finish();
    return out.empty() ? XFER_NO_DATA : 0;
}
