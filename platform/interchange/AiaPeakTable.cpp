/*
 * Maps a peak table between netCDF columns and AiaPeak fields through one table of columns that
 * reading and writing both walk. Reading builds the peaks aside and hands them over only when
 * every column has passed; a file without retention times simply has no peaks. Writing takes two
 * steps around the end of define mode: the constructor defines the variables, then Write fills
 * them. The variable ids are kept in the order of the column table, with the names last.
 */
#include <algorithm>
#include <cmath>
#include <interchange/AiaChromFile.h>
#include <interchange/AiaPeakTable.h>
#include <interchange/InterchangeStatus.h>
#include <netcdf.h>

namespace {

// A numeric column: its variable and where it lives in a peak, with whether it is a time or an area
// (both count the file's retention unit) and whether a table may go without it.
struct Column
{
    const char* variable;
    double AiaPeak::*member;
    bool scaled;
    bool optional;
};

constexpr std::size_t kNameBytes = 32; // the standard's _32_byte_string

// Retention time must stay first: missing start and end times are filled from it, so it has to be
// read before them. The flags are `scaled`, then `optional`.
const Column kColumns[] = {
    {"peak_retention_time", &AiaPeak::retentionMinutes, true, false},
    {"peak_area", &AiaPeak::area, true, false},
    {"peak_start_time", &AiaPeak::startMinutes, true, true},
    {"peak_end_time", &AiaPeak::endMinutes, true, true},
    {"peak_height", &AiaPeak::height, false, true},
    {"baseline_start_time", &AiaPeak::baselineStartMinutes, true, true},
    {"baseline_start_value", &AiaPeak::baselineStartValue, false, true},
    {"baseline_stop_time", &AiaPeak::baselineStopMinutes, true, true},
    {"baseline_stop_value", &AiaPeak::baselineStopValue, false, true},
};

bool isBaseline(const Column& c)
{
    return std::string_view(c.variable).starts_with("baseline");
}

// A table without bounds or heights still places its peaks: at the retention time, of no height.
void fillMissing(const Column& c, std::vector<AiaPeak>& peaks)
{
    // Only start and end change here; a missing height stays 0 and missing baseline fields stay
    // NaN, as AiaPeak initialises them.
    for (AiaPeak& p : peaks)
        if (c.member == &AiaPeak::startMinutes || c.member == &AiaPeak::endMinutes)
            p.*c.member = p.retentionMinutes;
}

int readColumn(const NetCdfFile& file, const Column& c, double scale, std::vector<AiaPeak>& peaks)
{
    if (!file.HasVar(c.variable)) {
        if (!c.optional)
            return XFER_MALFORMED;
        fillMissing(c, peaks);
        return 0;
    }
    std::vector<double> values;
    // A column that is present must be complete: a wrong length or one NaN refuses the table, even
    // where the column is optional.
    if (file.Length1D(c.variable) != peaks.size() || !file.Read(c.variable, values) ||
        !std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
        return XFER_MALFORMED;
    // Areas scale like times because they are signal × time: with a factor of 1/60, a time of 120
    // s becomes 2 minutes and an area of 600 becomes 10.
    for (std::size_t k = 0; k < peaks.size(); ++k)
        peaks[k].*c.member = c.scaled ? values[k] * scale : values[k];
    return 0;
}

} // namespace

int AiaPeakTable::Read(const NetCdfFile& file, double minutesPerFileUnit, std::vector<AiaPeak>& out)
{
    out.clear();
    if (!file.HasVar("peak_retention_time"))
        return 0;
    const auto count = file.Length1D("peak_retention_time");
    if (!count)
        return XFER_MALFORMED;
    std::vector<AiaPeak> peaks(*count);
    for (const Column& c : kColumns)
        if (const int rc = readColumn(file, c, minutesPerFileUnit, peaks); rc != 0)
            return rc;
    if (file.HasVar("peak_name")) {
        const auto names = file.Texts("peak_name");
        if (!names || names->size() != peaks.size())
            return XFER_MALFORMED;
        for (std::size_t k = 0; k < peaks.size(); ++k)
            peaks[k].name = (*names)[k];
    }
    out = std::move(peaks);
    return 0;
}

AiaPeakTable::AiaPeakTable(NetCdfFile& file, const std::vector<AiaPeak>& peaks) : m_file(file), m_peaks(peaks)
{
    if (peaks.empty())
        return;
    const int count = file.Dimension("peak_number", peaks.size());
    const int nameBytes = file.Dimension("_32_byte_string", kNameBytes);
    // The baseline columns only when every peak has its baseline (a stored result keeps none): a column
    // holds a value for every peak.
    const bool baselines = std::all_of(peaks.begin(), peaks.end(), [](const AiaPeak& p) {
        return std::isfinite(p.baselineStartMinutes) && std::isfinite(p.baselineStartValue) &&
               std::isfinite(p.baselineStopMinutes) && std::isfinite(p.baselineStopValue);
    });
    // A column left out still takes a slot, as -1, so that m_variables[i] keeps belonging to
    // kColumns[i] when Write walks both.
    for (const Column& c : kColumns)
        m_variables.push_back(baselines || !isBaseline(c) ? file.Variable(c.variable, NC_DOUBLE, {count})
                                                          : -1);
    m_variables.push_back(file.Variable("peak_name", NC_CHAR, {count, nameBytes}));
}

bool AiaPeakTable::Write()
{
    // Must come first: without peaks the constructor defined nothing, and m_variables.back() below
    // would be called on an empty vector.
    if (m_peaks.empty())
        return true;
    // One buffer serves all columns, since each pass overwrites every element.
    std::vector<double> values(m_peaks.size());
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        if (m_variables[i] < 0)
            continue;
        const Column& c = kColumns[i];
        for (std::size_t k = 0; k < m_peaks.size(); ++k)
            values[k] =
                c.scaled ? m_peaks[k].*c.member * AiaChromFile::kSecondsPerMinute : m_peaks[k].*c.member;
        m_file.Write(m_variables[i], values.data());
    }
    std::vector<std::string> names;
    for (const AiaPeak& p : m_peaks)
        names.push_back(p.name);
    // The names' id was pushed after all columns, so it is the last; the width is the one its
    // second dimension was defined with.
    return m_file.Write(m_variables.back(), names, kNameBytes);
}
