/*
 * Converts between a netCDF chromatography file and an AiaChromatogram held in minutes. Reading
 * checks the point count first, then settles the timing, loads the values and the peak table, and
 * takes the texts only once those have succeeded. Writing defines every dimension, attribute and
 * variable, leaves define mode, and only then stores data, all in a temporary file that replaces
 * the target at the end. The peak table takes part in both phases of writing: its constructor
 * defines columns and its Write fills them.
 */
#include <algorithm>
#include <cmath>
#include <interchange/AiaChromFile.h>
#include <interchange/AiaPeakTable.h>
#include <interchange/EvenTimes.h>
#include <interchange/FileReplacement.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/NetCdfFile.h>
#include <netcdf.h>
#include <new>

namespace {

using AiaChromFile::kSecondsPerMinute;

// The standard counts seconds; some writers say minutes in retention_unit.
double minutesPerFileUnit(const NetCdfFile& file)
{
    std::string unit = file.Text("retention_unit");
    std::transform(unit.begin(), unit.end(), unit.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Only the beginning is compared, so "Min", "minutes" and "MINUTE" all give 1.0; any other
    // text counts as seconds and gives 1/60.
    return unit.rfind("min", 0) == 0 ? 1.0 : 1.0 / kSecondsPerMinute;
}

bool isPositive(const std::optional<double>& value)
{
    return value && std::isfinite(*value) && *value > 0.0;
}

// Works out start and interval from the time of each point, in the file's unit. Length1D yields an
// optional, so a column without a length compares unequal to `points` and is refused like one of
// the wrong length.
int timingFromRetentions(const NetCdfFile& file, std::size_t points, double& start, double& interval)
{
    std::vector<double> times;
    if (file.Length1D("raw_data_retention") != points || !file.Read("raw_data_retention", times))
        return XFER_MALFORMED;
    return EvenTimes::Fit(times, start, interval);
}

int readTiming(const NetCdfFile& file, std::size_t points, AiaChromatogram& out)
{
    const double scale = minutesPerFileUnit(file);
    const auto interval = file.Scalar("actual_sampling_interval");
    const auto delay = file.Scalar("actual_delay_time");
    double start = delay.value_or(0.0);
    double step = interval.value_or(0.0);
    // The stated interval wins when it is finite and above 0, with a missing delay taken as 0.
    // Otherwise the retention column supplies both numbers, and the stated delay is overwritten
    // along with the step.
    if (!isPositive(interval)) {
        if (const int rc = timingFromRetentions(file, points, start, step); rc != 0)
            return rc;
    }
    if (!std::isfinite(start))
        return XFER_MALFORMED;
    // Scaling comes last because both sources are in the file's unit: a delay of 30 and an
    // interval of 0.6 in seconds become 0.5 and 0.01 minutes.
    out.startMinutes = start * scale;
    out.intervalMinutes = step * scale;
    return 0;
}

void readTexts(const NetCdfFile& file, AiaChromatogram& out)
{
    out.experimentTitle = file.Text("experiment_title");
    out.sampleName = file.Text("sample_name");
    out.sampleId = file.Text("sample_id");
    out.operatorName = file.Text("operator_name");
    out.detectorName = file.Text("detector_name");
    out.detectorUnit = file.Text("detector_unit");
    if (out.detectorUnit.empty()) // as some writers spell it
        out.detectorUnit = file.Text("detector_units");
    out.injectionStamp = file.Text("injection_date_time_stamp");
}

int readValues(const NetCdfFile& file, AiaChromatogram& out)
{
    const auto points = file.Length1D("ordinate_values");
    if (!points)
        return XFER_MALFORMED;
    if (*points == 0)
        return XFER_NO_DATA;
    // Checked before any array is read, so a huge declared length is turned away before memory is
    // taken for it.
    if (*points > AiaChromFile::kMaxPoints)
        return XFER_TOO_LARGE;
    if (const int rc = readTiming(file, *points, out); rc != 0)
        return rc;
    if (!file.Read("ordinate_values", out.values))
        return XFER_MALFORMED;
    // One NaN or infinity among the values refuses the whole file. The peak table is read with the
    // same unit factor as the timing, so peaks and curve share one time axis.
    const bool finite =
        std::all_of(out.values.begin(), out.values.end(), [](double v) { return std::isfinite(v); });
    return finite ? AiaPeakTable::Read(file, minutesPerFileUnit(file), out.peaks) : XFER_MALFORMED;
}

void writeTexts(NetCdfFile& file, const AiaChromatogram& c)
{
    file.PutText("dataset_completeness", "C1+C2");
    file.PutText("aia_template_revision", "1.0");
    file.PutText("netcdf_revision", nc_inq_libvers());
    file.PutText("languages", "English");
    file.PutText("dataset_origin", "Kestrawn");
    file.PutText("experiment_title", c.experimentTitle);
    file.PutText("injection_date_time_stamp", c.injectionStamp);
    file.PutText("operator_name", c.operatorName);
    file.PutText("separation_experiment_type", "liquid chromatography");
    file.PutText("sample_id", c.sampleId);
    file.PutText("sample_name", c.sampleName);
    file.PutText("detector_name", c.detectorName);
    file.PutText("detector_unit", c.detectorUnit);
    file.PutText("raw_data_table_name", c.detectorName);
    file.PutText("retention_unit", "Seconds");
}

// Expects at least one value, which Write has checked: the extremes below are dereferenced without
// a test for an empty range.
bool writeFile(const std::string& path, const AiaChromatogram& c)
{
    NetCdfFile file;
    if (!file.Create(path))
        return false;
    const int points = file.Dimension("point_number", c.values.size());
    file.Dimension("_2_byte_string", 2);
    file.Dimension("_255_byte_string", 255);
    file.Dimension("range", 2);
    file.Dimension("error_number", 1);
    writeTexts(file, c);
    const int maximum = file.Variable("detector_maximum_value", NC_DOUBLE, {});
    const int minimum = file.Variable("detector_minimum_value", NC_DOUBLE, {});
    const int runTime = file.Variable("actual_run_time_length", NC_DOUBLE, {});
    const int delay = file.Variable("actual_delay_time", NC_DOUBLE, {});
    const int interval = file.Variable("actual_sampling_interval", NC_DOUBLE, {});
    const int ordinates = file.Variable("ordinate_values", NC_DOUBLE, {points});
    file.PutText("uniform_sampling_flag", "Y", ordinates);
    // Must be built before EndDefine, since its constructor adds dimensions and variables, and
    // netCDF accepts those in define mode only.
    AiaPeakTable peaks(file, c.peaks);
    if (!file.EndDefine())
        return false;
    const auto [low, high] = std::minmax_element(c.values.begin(), c.values.end());
    // The run time is interval × count: 0.01 minutes and 600 points give 0.6 s × 600 = 360 s. The
    // order here must match `scalars` below, as the two arrays are paired by index.
    const double seconds[] = {*high, *low, c.intervalMinutes * kSecondsPerMinute * double(c.values.size()),
                              c.startMinutes * kSecondsPerMinute, c.intervalMinutes * kSecondsPerMinute};
    const int scalars[] = {maximum, minimum, runTime, delay, interval};
    for (int i = 0; i < 5; ++i)
        file.Write(scalars[i], &seconds[i]);
    file.Write(ordinates, c.values.data());
    peaks.Write();
    return file.Close();
}

} // namespace

namespace AiaChromFile {

int Read(const std::string& path, AiaChromatogram& out)
{
    out = {};
    NetCdfFile file;
    if (!file.Open(path))
        return XFER_CANNOT_OPEN;
    if (!file.HasVar("ordinate_values"))
        return XFER_WRONG_KIND;
    int rc = XFER_OUT_OF_MEMORY;
    try {
        rc = readValues(file, out);
        if (rc == 0)
            readTexts(file, out);
    } catch (const std::bad_alloc&) {
    }
    if (rc != 0)
        out = {};
    return rc;
}

int Write(const std::string& path, const AiaChromatogram& chromatogram)
{
    if (chromatogram.values.empty())
        return XFER_NO_DATA;
    FileReplacement target(path);
    // The order matters: the target is replaced only after the temporary file has been written and
    // closed without error. The NetCdfFile is local to writeFile, so it is gone before Commit
    // runs.
    if (target.TempPath().empty() || !writeFile(target.TempPath(), chromatogram) || !target.Commit())
        return XFER_CANNOT_WRITE;
    return 0;
}

} // namespace AiaChromFile
