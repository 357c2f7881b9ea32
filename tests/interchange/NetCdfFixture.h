// Writes netCDF fixture files straight through the netCDF library, as another program would, so that the
// readers meet files their own writers never make: other types, other spellings, legacy text, peak
// tables, single scans, libraries. Everything is collected first and written on Close.
#pragma once

#include <string>
#include <vector>

class NetCdfFixture
{
public:
    explicit NetCdfFixture(std::string path) : m_path(std::move(path)) {}

    // A global text attribute, bytes as they stand (legacy encodings included).
    void Text(const std::string& attribute, const std::string& value);
    // A one-dimensional variable along `dimension` (defined on first use with the values' length), stored
    // as float or double.
    void Numbers(const std::string& name, const std::string& dimension, std::vector<double> values,
                 bool asFloat = false);
    // A scalar double.
    void Scalar(const std::string& name, double value);
    // A two-dimensional character variable, one text per row, rows `width` bytes wide.
    void Texts(const std::string& name, const std::string& dimension, std::vector<std::string> rows,
               std::size_t width);
    // Writes the file; false when the netCDF library refuses any part of it.
    bool Close();

private:
    struct Variable
    {
        std::string name, dimension;
        std::vector<double> values;
        bool asFloat = false, scalar = false;
        std::vector<std::string> rows;
        std::size_t width = 0; // > 0: a character variable
    };
    std::string m_path;
    std::vector<std::pair<std::string, std::string>> m_texts;
    std::vector<Variable> m_variables;
};

// Another data system's chromatogram: float values, its detector unit spelled detector_units, texts in
// Windows-1252 ("µ" and "°" as single bytes), an operator and a title, and a peak table with names and
// baselines, in seconds.
void writeForeignChromatogram(const std::string& path);
