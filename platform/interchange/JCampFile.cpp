/*
 * Writes channels as labelled text blocks and reads such blocks back. Writing scales each
 * channel's values to integers, builds the whole text in a temporary file and then commits it over
 * the target. Reading walks the text line by line with one Block as its state: records fill the
 * labels, table lines fill the values, and the END record turns both into a channel. The two sides
 * meet in YFACTOR, FIRSTX, LASTX and NPOINTS, from which the reader rebuilds the values and the
 * time axis.
 */
#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <framework/core/TextDecoding.h>
#include <fstream>
#include <interchange/AiaChromFile.h>
#include <interchange/FileReplacement.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/JCampFile.h>
#include <map>

namespace {

constexpr std::size_t kLineBytes = 80; // the standard's longest line
constexpr double kIntegerRange = 1e9;  // the largest |Y| written, so that YFACTOR keeps nine digits

std::string number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// A line break inside a value would end its record early, and the text after it could pass for a
// new label.
std::string oneLine(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// A labelled data record; a value too long for one line goes on over continuation lines, cut between
// characters and never so that a continuation line starts a label.
void writeLabel(std::ostream& out, const char* label, const std::string& value)
{
    std::string line = std::string("##") + label + "=";
    std::size_t from = 0;
    while (true) {
        // The room left is at least one byte, so each pass moves forward even after a very long
        // label. "##TITLE=" takes 8 bytes, which leaves 72 for the value; later lines have all 80.
        std::size_t take = std::min(value.size() - from, kLineBytes - std::min(kLineBytes - 1, line.size()));
        // Bytes of the form 10xxxxxx are the inner bytes of a UTF-8 character, so a cut before one
        // would split it.
        auto continuation = [&](std::size_t at) {
            return (static_cast<unsigned char>(value[at]) & 0xC0) == 0x80 || value[at] == '#';
        };
        while (from + take < value.size() && take > 1 && continuation(from + take))
            --take;
        // An empty value still writes its label line once, then returns.
        out << line << value.substr(from, take) << '\n';
        from += take;
        if (from >= value.size())
            return;
        line.clear();
    }
}

// Each line starts with the X of its first Y and holds as many Y as fit in the standard's 80 characters.
void writeTable(std::ostream& out, const AiaChromatogram& c, double yFactor)
{
    std::string line;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        // Dividing by the factor gives the stored integer: with a largest value of 5 the factor is
        // 5e-9, so 2.5 is written as 500000000.
        const std::string y = ' ' + std::to_string(std::llround(c.values[i] / yFactor));
        if (!line.empty() && line.size() + y.size() > kLineBytes) {
            out << line << '\n';
            line.clear();
        }
        // Computed from the index rather than by adding intervals up, so rounding errors do not
        // grow along the table.
        if (line.empty())
            line = number(c.startMinutes + double(i) * c.intervalMinutes);
        line += y;
    }
    out << line << '\n';
}

// Needs at least one value, since the extremes and the first value are read directly; Write
// refuses empty channels beforehand. A `blockId` of 0 marks a file with a single block, which gets
// no BLOCK_ID.
void writeBlock(std::ostream& out, const AiaChromatogram& c, int blockId)
{
    const auto [low, high] = std::minmax_element(c.values.begin(), c.values.end());
    const double largest = std::max(std::fabs(*low), std::fabs(*high));
    // An all-zero channel gets the factor 1, because a factor of 0 would be divided by in
    // writeTable.
    const double yFactor = largest > 0.0 ? largest / kIntegerRange : 1.0;
    writeLabel(out, "TITLE", oneLine(c.detectorName));
    out << "##JCAMP-DX=5.01\n##DATA TYPE=CHROMATOGRAM\n";
    if (blockId > 0)
        out << "##BLOCK_ID=" << blockId << '\n';
    writeLabel(out, "ORIGIN", oneLine(c.sampleName));
    writeLabel(out, "OWNER", oneLine(c.operatorName));
    out << "##XUNITS=MINUTES\n";
    writeLabel(out, "YUNITS", oneLine(c.detectorUnit));
    out << "##XFACTOR=1\n##YFACTOR=" << number(yFactor) << '\n'
        << "##FIRSTX=" << number(c.startMinutes) << '\n'
        << "##LASTX=" << number(c.startMinutes + double(c.values.size() - 1) * c.intervalMinutes) << '\n'
        << "##DELTAX=" << number(c.intervalMinutes) << '\n'
        << "##NPOINTS=" << c.values.size() << "\n##FIRSTY=" << number(c.values.front()) << '\n'
        << "##MINY=" << number(*low) << "\n##MAXY=" << number(*high) << '\n'
        << "##XYDATA=(X++(Y..Y))\n";
    writeTable(out, c, yFactor);
    out << "##END=\n";
}

bool writeFile(const std::string& path, const std::vector<AiaChromatogram>& channels)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (channels.size() == 1) {
        writeBlock(out, channels.front(), 0);
    } else {
        // Several channels sit inside an outer LINK block, which has its own title and END but no
        // table.
        writeLabel(out, "TITLE", oneLine(channels.front().sampleName));
        out << "##JCAMP-DX=5.01\n##DATA TYPE=LINK\n##BLOCKS=" << channels.size() << '\n';
        for (std::size_t i = 0; i < channels.size(); ++i)
            writeBlock(out, channels[i], int(i + 1));
        out << "##END=\n";
    }
    // Buffered bytes may fail only when they reach the file, so the stream is tested after the
    // flush. A failed open shows up in the same test.
    out.flush();
    return bool(out);
}

// Reading: labelled data records of one block, then its table.
struct Block
{
    std::map<std::string, std::string> labels;
    std::string lastLabel; // the record continuation lines belong to
    std::vector<double> values;
    bool inTable = false;
};

// A text record as UTF-8: files of older systems hold Windows-1252.
std::string labelText(const Block& b, const char* label)
{
    const auto found = b.labels.find(label);
    if (found == b.labels.end())
        return {};
    std::string text = found->second;
    // For a text of spaces alone the search answers npos, and npos + 1 is 0, so the whole text
    // goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return kw::text::LegacyToUtf8(text);
}

// Spellings of a label that differ in case, spaces or these marks become one key: "Data Type" and
// "DATA-TYPE" both give "DATATYPE". Lookups must use that form.
std::string normalisedLabel(std::string_view label)
{
    std::string out;
    for (char c : label) {
        if (c != ' ' && c != '-' && c != '/' && c != '_')
            out += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

double labelNumber(const Block& b, const char* label, double fallback)
{
    const auto found = b.labels.find(label);
    if (found == b.labels.end())
        return fallback;
    const std::string& text = found->second;
    // from_chars does not skip leading spaces. It stops at the first character that is not part of
    // the number, so text after the number is ignored.
    const std::size_t skip = text.find_first_not_of(' ');
    double value = fallback;
    if (skip == std::string::npos ||
        std::from_chars(text.data() + skip, text.data() + text.size(), value).ec != std::errc())
        return fallback;
    return value;
}

// The Y values of a table line, the leading X dropped.
bool readTableLine(std::string_view line, double yFactor, std::vector<double>& values)
{
    const char* p = line.data();
    const char* end = p + line.size();
    bool first = true;
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == ','))
            ++p;
        if (p == end)
            break;
        // from_chars refuses a leading plus. Signs can also separate numbers: "10+20-5" gives the
        // X 10 and the values 20 and -5.
        if (*p == '+')
            ++p;
        double value = 0.0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc() || !std::isfinite(value))
            return false;
        // The X is parsed but not kept, since the time axis comes from FIRSTX and LASTX. With a
        // factor of 0.01, "0.5 100 200" adds 1 and 2.
        if (!first)
            values.push_back(value * yFactor);
        first = false;
        p = next;
    }
    return true;
}

int finishBlock(Block& b, std::vector<AiaChromatogram>& out)
{
    // The outer block of a linked file has no table, so its END adds no channel and is no error.
    if (b.labels.count("XYDATA") == 0)
        return 0;
    // A missing NPOINTS gives -1, which matches no count. Two points are the least, because the
    // interval divides by one less than their number.
    const double points = labelNumber(b, "NPOINTS", -1.0);
    if (points != double(b.values.size()) || b.values.size() < 2)
        return XFER_MALFORMED;
    AiaChromatogram c;
    c.detectorName = labelText(b, "TITLE");
    c.detectorUnit = labelText(b, "YUNITS");
    c.sampleName = labelText(b, "ORIGIN");
    c.operatorName = labelText(b, "OWNER");
    const double xFactor = labelNumber(b, "XFACTOR", 1.0);
    c.startMinutes = labelNumber(b, "FIRSTX", NAN) * xFactor;
    // 101 points from 0 to 1 minute give 1 / 100 = 0.01. A missing FIRSTX or LASTX makes this NaN,
    // which the negated comparison below also refuses.
    c.intervalMinutes = (labelNumber(b, "LASTX", NAN) * xFactor - c.startMinutes) / (points - 1);
    if (!std::isfinite(c.startMinutes) || !(c.intervalMinutes > 0.0) || !std::isfinite(c.intervalMinutes))
        return XFER_MALFORMED;
    c.values = std::move(b.values);
    out.push_back(std::move(c));
    return 0;
}

int readBlocks(std::string_view text, std::vector<AiaChromatogram>& out)
{
    Block block;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, 2) != "##") {
            // Joined without a separator, as writeLabel cuts without adding one. Lines before the
            // first record have no label and are skipped.
            if (!block.inTable && !block.lastLabel.empty())
                block.labels[block.lastLabel] += line.substr(0, line.find_last_not_of('\r') + 1);
            // YFACTOR is looked up as each table line is read, so its record has to come before
            // XYDATA.
            if (block.inTable && !readTableLine(line, labelNumber(block, "YFACTOR", 1.0), block.values))
                return XFER_MALFORMED;
            // Checked after each line, so a block can pass the limit by no more than one line's
            // values before it is refused.
            if (block.values.size() > AiaChromFile::kMaxPoints)
                return XFER_TOO_LARGE;
            continue;
        }
        const std::size_t equals = line.find('=');
        // A record without "=" gets an empty label, as does "##=", and the plain lines after
        // either are skipped.
        const std::string label =
            normalisedLabel(line.substr(2, equals == std::string_view::npos ? 0 : equals - 2));
        std::string value(equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1));
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        // Any record other than XYDATA ends the table.
        block.inTable = label == "XYDATA";
        if (label == "END") {
            // A block becomes a channel only here, at its END; one that never reaches it adds
            // nothing.
            if (const int rc = finishBlock(block, out); rc != 0)
                return rc;
            block = Block();
        } else if (label == "TITLE" && !block.labels.empty()) {
            block = Block(); // a linked file's own title record is followed by its blocks
        }
        block.labels[label] = value;
        block.lastLabel = label;
    }
    return 0;
}

} // namespace

namespace JCampFile {

int Write(const std::string& path, const std::vector<AiaChromatogram>& channels)
{
    // Refused before the target is touched; writeBlock relies on this check.
    if (channels.empty() ||
        std::any_of(channels.begin(), channels.end(), [](const auto& c) { return c.values.empty(); }))
        return XFER_NO_DATA;
    FileReplacement target(path);
    // The order matters: the target is replaced only after the temporary file was written and
    // flushed without error.
    if (target.TempPath().empty() || !writeFile(target.TempPath(), channels) || !target.Commit())
        return XFER_CANNOT_WRITE;
    return 0;
}

int Read(const std::string& path, std::vector<AiaChromatogram>& out)
{
    out.clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return XFER_CANNOT_OPEN;
    const QByteArray text = file.readAll();
    // Set beforehand, so that a failed allocation, caught below with an empty handler, leaves this
    // code in place.
    int rc = XFER_OUT_OF_MEMORY;
    try {
        rc = readBlocks(std::string_view(text.constData(), std::size_t(text.size())), out);
    } catch (const std::bad_alloc&) {
    }
    if (rc == 0 && out.empty())
        rc = XFER_NO_DATA;
    // Blocks read before the failing one are dropped too.
    if (rc != 0)
        out.clear();
    return rc;
}

} // namespace JCampFile
