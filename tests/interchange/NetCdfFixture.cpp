/*
 * Builds small netCDF files for tests. Text, Numbers, Scalar and Texts just collect attributes and
 * variables in memory; Close then creates the file, defines everything, and writes the data in a
 * second pass, as the classic format separates the two phases. Nothing is on disk before Close,
 * and its result tells whether all steps worked. The last function uses this to make a
 * chromatogram with peaks and Latin-1 texts.
 */
#include "NetCdfFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <netcdf.h>

void NetCdfFixture::Text(const std::string& attribute, const std::string& value)
{
    m_texts.emplace_back(attribute, value);
}

void NetCdfFixture::Numbers(const std::string& name, const std::string& dimension, std::vector<double> values,
                            bool asFloat)
{
    m_variables.push_back({name, dimension, std::move(values), asFloat});
}

// The dimension name stays empty because Close defines a scalar with no dimensions.
void NetCdfFixture::Scalar(const std::string& name, double value)
{
    m_variables.push_back({name, std::string(), {value}, false, true});
}

// The width must be above 0: Close recognises a text variable by it alone.
void NetCdfFixture::Texts(const std::string& name, const std::string& dimension,
                          std::vector<std::string> rows, std::size_t width)
{
    m_variables.push_back({name, dimension, {}, false, false, std::move(rows), width});
}

bool NetCdfFixture::Close()
{
    int id = -1;
    if (nc_create(m_path.c_str(), NC_CLOBBER, &id) != NC_NOERR)
        return false;
    bool ok = true;
    // One failure makes the result false for good, yet later calls still run, so nc_close is
    // reached once the file has been created.
    auto check = [&ok](int status) { ok = ok && status == NC_NOERR; };
    std::map<std::string, int> dimensions;
    // The first variable to use a name fixes the length, and later ones get the same id whatever
    // their size. Variables that share a dimension must therefore have equal counts, because the
    // put calls take the number of values from the dimension.
    auto dimension = [&](const std::string& name, std::size_t length) {
        if (!dimensions.count(name))
            check(nc_def_dim(id, name.c_str(), length, &dimensions[name]));
        return dimensions[name];
    };
    for (const auto& [attribute, value] : m_texts)
        check(nc_put_att_text(id, NC_GLOBAL, attribute.c_str(), value.size(), value.data()));
    // Holds the netCDF ids in the order of m_variables; the second pass pairs them by index.
    std::vector<int> ids;
    for (const Variable& v : m_variables) {
        int var = -1;
        if (v.width > 0) {
            const int dims[] = {dimension(v.dimension, v.rows.size()),
                                dimension("_" + std::to_string(v.width) + "_byte_string", v.width)};
            check(nc_def_var(id, v.name.c_str(), NC_CHAR, 2, dims, &var));
        } else if (v.scalar) {
            check(nc_def_var(id, v.name.c_str(), NC_DOUBLE, 0, nullptr, &var));
        } else {
            const int dims[] = {dimension(v.dimension, v.values.size())};
            check(nc_def_var(id, v.name.c_str(), v.asFloat ? NC_FLOAT : NC_DOUBLE, 1, dims, &var));
        }
        ids.push_back(var);
    }
    // Leaves define mode; the data calls below would be refused before this.
    check(nc_enddef(id));
    for (std::size_t i = 0; i < m_variables.size(); ++i) {
        const Variable& v = m_variables[i];
        if (v.width > 0) {
            // Row r starts at byte r * width, is cut at the width and padded with zero bytes. With
            // width 32, the 7 bytes of the first peak name are followed by 25 zeros, and the
            // second row starts at byte 32.
            std::string all(v.rows.size() * v.width, '\0');
            for (std::size_t r = 0; r < v.rows.size(); ++r)
                v.rows[r].copy(all.data() + r * v.width, std::min(v.width, v.rows[r].size()));
            check(nc_put_var_text(id, ids[i], all.data()));
        } else if (!v.values.empty()) {
            // Values are handed over as doubles for NC_FLOAT variables too; the library converts
            // them.
            check(nc_put_var_double(id, ids[i], v.values.data()));
        }
    }
    check(nc_close(id));
    return ok;
}

void writeForeignChromatogram(const std::string& path)
{
    NetCdfFixture f(path);
    f.Text("experiment_title", "Stability T0");
    // The literal is split because the e after \xE9 is a hex digit and would join the escape.
    f.Text("operator_name", "Ren\xE9"
                            "e");
    f.Text("sample_name", "5 \xB5l at 40 \xB0"
                          "C");
    f.Text("detector_name", "RI");
    f.Text("detector_units", "\xB5V");
    f.Scalar("actual_sampling_interval", 0.5);
    f.Scalar("actual_delay_time", 30.0);
    // With a delay of 30 and steps of 0.5, the 240 points run from 30 to 149.5, so both peaks,
    // from 54 to 96, lie inside the trace.
    f.Numbers("ordinate_values", "point_number", std::vector<double>(240, 1.5), true);
    f.Numbers("peak_retention_time", "peak_number", {60.0, 90.0}, true);
    f.Numbers("peak_start_time", "peak_number", {54.0, 84.0});
    f.Numbers("peak_end_time", "peak_number", {66.0, 96.0});
    f.Numbers("peak_area", "peak_number", {120.0, 30.0});
    f.Numbers("peak_height", "peak_number", {10.0, 2.5});
    f.Numbers("baseline_start_time", "peak_number", {54.0, 84.0});
    f.Numbers("baseline_start_value", "peak_number", {1.0, 1.25});
    f.Numbers("baseline_stop_time", "peak_number", {66.0, 96.0});
    f.Numbers("baseline_stop_value", "peak_number", {1.5, 1.0});
    // The second peak has no name, which gives a row of zero bytes.
    f.Texts("peak_name", "peak_number",
            {"Caf\xE9"
             "ine",
             ""},
            32);
    ASSERT_TRUE(f.Close());
}
