// A netCDF file open for reading, or being defined and written, closed on destruction; with the few checked
// reads and writes the AIA formats need. Reads never trust the file: only classic files (CDF-1, CDF-2, the
// layouts of AIA/ANDI files) whose header passes ClassicHeader are opened, and a variable's length is
// compared with what the file can hold before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NetCdfFile
{
public:
    NetCdfFile() = default;
    ~NetCdfFile();
    NetCdfFile(const NetCdfFile&) = delete;
    NetCdfFile& operator=(const NetCdfFile&) = delete;

    // Reading. Open answers false for a file that is not classic netCDF, is damaged or cannot be read.
    bool Open(const std::string& path);
    bool HasVar(const char* name) const;
    bool HasGlobalAttr(const char* name) const;
    // The length of a one-dimensional numeric variable; none when it is missing, of another shape or type,
    // or longer than the file can hold.
    std::optional<std::size_t> Length1D(const char* name) const;
    // A scalar (or the first element of a one-element variable) as a double; none when missing.
    std::optional<double> Scalar(const char* name) const;
    // Reads a one-dimensional numeric variable whose length Length1D answered; false on a read failure.
    bool Read(const char* name, std::vector<double>& out) const;
    bool Read(const char* name, std::vector<std::int32_t>& out) const;
    // A text attribute of a variable (or a global one for a null variable name), "" when missing. Text
    // that is not UTF-8 comes from the older Windows programs and is read as Windows-1252.
    std::string Text(const char* attribute, const char* variable = nullptr) const;
    // The rows of a two-dimensional character variable (one text per row, read as Text reads), or none
    // when it is missing or of another shape.
    std::optional<std::vector<std::string>> Texts(const char* name) const;

    // Writing: Create, then define dimensions, variables and attributes, EndDefine, then write the data;
    // Close answers whether everything reached the disk.
    bool Create(const std::string& path);
    int Dimension(const char* name, std::size_t length); // -1 on failure
    int Variable(const char* name, int type, std::initializer_list<int> dimensions);
    void PutText(const char* attribute, const std::string& value, int variable = -1);
    bool EndDefine();
    bool Write(int variable, const double* values);
    bool Write(int variable, const std::int32_t* values);
    // Rows of a two-dimensional character variable `width` bytes wide, each cut to fit without splitting
    // a character and padded with NULs.
    bool Write(int variable, const std::vector<std::string>& rows, std::size_t width);
    bool Close();

    bool Ok() const { return m_failed == false; }

private:
    static std::string decoded(std::string text);
    int varId(const char* name) const;
    void check(int status);

    int m_id = -1;
    std::size_t m_fileBytes = 0;
    bool m_failed = false;
};
