/*
 * Converts between a netCDF mass spectrometry file and AiaMsData, where each scan is an index and
 * a count into shared mass and intensity arrays. Both directions go through the same check that
 * every run lies inside those arrays; the writer relies on it when it sums intensities without
 * testing bounds. Reading compares the array lengths, loads them, turns away spectral libraries,
 * and only then converts seconds to minutes. Writing defines the layout first, stores the data
 * after, and puts the finished temporary file in the target's place.
 */
#include <algorithm>
#include <cmath>
#include <interchange/AiaChromFile.h>
#include <interchange/AiaMsFile.h>
#include <interchange/FileReplacement.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/NetCdfFile.h>
#include <netcdf.h>
#include <new>

namespace {

using AiaChromFile::kSecondsPerMinute;

bool allFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Each scan's run of points lies inside the point arrays.
bool scansFit(const AiaMsData& d)
{
    const std::size_t scans = d.ScanCount();
    // Tested first, because the loop indexes both scan arrays up to `scans` and measures runs
    // against the masses alone.
    if (d.scanIndex.size() != scans || d.pointCount.size() != scans ||
        d.masses.size() != d.intensities.size())
        return false;
    for (std::size_t s = 0; s < scans; ++s) {
        // The sum is taken in 64 bits: an index and a count of 2,000,000,000 each add up to
        // 4,000,000,000, beyond a 32-bit integer. An empty scan may start exactly at the end of
        // the arrays, and runs may overlap or leave gaps.
        if (d.scanIndex[s] < 0 || d.pointCount[s] < 0 ||
            std::int64_t(d.scanIndex[s]) + d.pointCount[s] > std::int64_t(d.masses.size()))
            return false;
    }
    return allFinite(d.scanMinutes) && allFinite(d.masses) && allFinite(d.intensities);
}

// The times a mass-spectral library gives its entries: a library holds spectra, not a run.
constexpr double kLibraryTime = -9999.0;

// Either sign is enough: the word "library" anywhere in the experiment type, in any case, or a
// single scan carrying the marker time. The times must still be as the file gives them.
bool isLibrary(const NetCdfFile& file, const std::vector<double>& scanSeconds)
{
    std::string type = file.Text("experiment_type");
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return type.find("library") != std::string::npos ||
           std::any_of(scanSeconds.begin(), scanSeconds.end(), [](double t) { return t == kLibraryTime; });
}

int readArrays(const NetCdfFile& file, AiaMsData& out)
{
    const auto scans = file.Length1D("scan_acquisition_time");
    const auto points = file.Length1D("mass_values");
    // The lengths are optionals, so once `scans` and `points` are known to exist, an array without
    // a length compares unequal and is refused too.
    if (!scans || !points || file.Length1D("scan_index") != scans || file.Length1D("point_count") != scans ||
        file.Length1D("intensity_values") != points)
        return XFER_MALFORMED;
    if (*scans == 0 || *points == 0)
        return XFER_NO_DATA;
    // The limit holds for points and scans alike and comes before the reads, which size five
    // arrays from these lengths.
    if (*points > AiaChromFile::kMaxPoints || *scans > AiaChromFile::kMaxPoints)
        return XFER_TOO_LARGE;
    if (!file.Read("scan_acquisition_time", out.scanMinutes) || !file.Read("scan_index", out.scanIndex) ||
        !file.Read("point_count", out.pointCount) || !file.Read("mass_values", out.masses) ||
        !file.Read("intensity_values", out.intensities))
        return XFER_MALFORMED;
    // Has to precede the division below: -9999 / 60 is -166.65, which would no longer match the
    // marker.
    if (isLibrary(file, out.scanMinutes))
        return XFER_MS_LIBRARY;
    for (double& t : out.scanMinutes)
        t /= kSecondsPerMinute;
    // A duration that is absent, zero, negative or not finite is no error; the field keeps its 0,
    // which stands for unknown.
    if (const auto duration = file.Scalar("scan_duration");
        duration && std::isfinite(*duration) && *duration > 0.0)
        out.scanDurationMinutes = *duration / kSecondsPerMinute;
    return scansFit(out) ? 0 : XFER_MALFORMED;
}

bool writeFile(const std::string& path, const AiaMsData& d)
{
    NetCdfFile file;
    if (!file.Create(path))
        return false;
    const int scans = file.Dimension("scan_number", d.ScanCount());
    const int points = file.Dimension("point_number", d.masses.size());
    file.Dimension("instrument_number", 1);
    file.Dimension("error_number", 1);
    file.PutText("dataset_completeness", "C1+C2");
    file.PutText("ms_template_revision", "1.0.1");
    file.PutText("netcdf_revision", nc_inq_libvers());
    file.PutText("languages", "English");
    file.PutText("dataset_origin", "Kestrawn");
    file.PutText("experiment_title", d.experimentTitle);
    file.PutText("experiment_date_time_stamp", d.injectionStamp);
    file.PutText("operator_name", d.operatorName);
    file.PutText("sample_name", d.sampleName);
    file.PutText("experiment_type", "Centroided Mass Spectrum");
    file.PutText("raw_data_mass_format", "Double");
    file.PutText("raw_data_time_format", "Double");
    file.PutText("raw_data_intensity_format", "Double");
    const int times = file.Variable("scan_acquisition_time", NC_DOUBLE, {scans});
    file.PutText("units", "Seconds", times);
    const int index = file.Variable("scan_index", NC_INT, {scans});
    const int count = file.Variable("point_count", NC_INT, {scans});
    const int total = file.Variable("total_intensity", NC_DOUBLE, {scans});
    const int masses = file.Variable("mass_values", NC_DOUBLE, {points});
    const int intensities = file.Variable("intensity_values", NC_DOUBLE, {points});
    file.PutText("units", "M/Z", masses);
    file.PutText("units", "Arbitrary Intensity Units", intensities);
    // Definitions end here: netCDF takes variable data only after define mode is left, and new
    // dimensions or variables only before.
    if (!file.EndDefine())
        return false;
    // A copy, because the caller's data is const and keeps its minutes while the file gets
    // seconds.
    std::vector<double> seconds(d.scanMinutes);
    std::vector<double> sums(d.ScanCount(), 0.0);
    // Derives each scan's total intensity from its run. With indexes {0, 3} and counts {3, 2},
    // scan 1 sums points 3 and 4; a scan with count 0 gets 0.
    for (std::size_t s = 0; s < d.ScanCount(); ++s) {
        seconds[s] *= kSecondsPerMinute;
        for (std::int32_t p = 0; p < d.pointCount[s]; ++p)
            sums[s] += d.intensities[std::size_t(d.scanIndex[s] + p)];
    }
    file.Write(times, seconds.data());
    file.Write(index, d.scanIndex.data());
    file.Write(count, d.pointCount.data());
    file.Write(total, sums.data());
    file.Write(masses, d.masses.data());
    file.Write(intensities, d.intensities.data());
    return file.Close();
}

} // namespace

namespace AiaMsFile {

int Read(const std::string& path, AiaMsData& out)
{
    out = {};
    NetCdfFile file;
    if (!file.Open(path))
        return XFER_CANNOT_OPEN;
    if (!file.HasVar("mass_values") || !file.HasVar("scan_index"))
        return XFER_WRONG_KIND;
    int rc = XFER_OUT_OF_MEMORY;
    try {
        rc = readArrays(file, out);
        out.experimentTitle = file.Text("experiment_title");
        out.sampleName = file.Text("sample_name");
        out.operatorName = file.Text("operator_name");
        out.injectionStamp = file.Text("experiment_date_time_stamp");
    } catch (const std::bad_alloc&) {
        // Set again because the exception may come from one of the texts, after readArrays has
        // already put 0 into rc.
        rc = XFER_OUT_OF_MEMORY;
    }
    if (rc != 0)
        out = {};
    return rc;
}

int Write(const std::string& path, const AiaMsData& data)
{
    if (data.ScanCount() == 0 || data.masses.empty())
        return XFER_NO_DATA;
    // Data built by the program is held to the same rules as a file, and before the temporary file
    // is created, so bad runs leave the target untouched.
    if (!scansFit(data))
        return XFER_MALFORMED;
    FileReplacement target(path);
    if (target.TempPath().empty() || !writeFile(target.TempPath(), data) || !target.Commit())
        return XFER_CANNOT_WRITE;
    return 0;
}

} // namespace AiaMsFile
