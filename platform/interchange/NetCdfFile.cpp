/*
 * Wraps one netCDF id, -1 while nothing is open, for either reading or writing. A file to be read
 * must pass a header check before the library opens it, and its size is then kept as the upper
 * bound for the lengths it declares, which are compared with it before buffers are sized. On the
 * writing side each library status goes through one sticky failure flag, so a caller may run the
 * whole sequence from Create to Close and look at the answer once. The destructor closes what is
 * still open but reports nothing, so a writer needs Close to learn the outcome.
 */
#include <algorithm>
#include <framework/core/TextDecoding.h>
#include <fstream>
#include <interchange/ClassicHeader.h>
#include <interchange/NetCdfFile.h>
#include <netcdf.h>
#include <sys/stat.h>

namespace {

// NC_CHAR and NC_STRING are left out: the numeric reads convert between number types, but text
// cannot be converted to a number.
bool isNumeric(nc_type type)
{
    return type == NC_BYTE || type == NC_SHORT || type == NC_INT || type == NC_FLOAT || type == NC_DOUBLE ||
           type == NC_UBYTE || type == NC_USHORT || type == NC_UINT || type == NC_INT64 || type == NC_UINT64;
}

// The default covers NC_DOUBLE and the 64-bit integers; it holds for them alone, so isNumeric must
// have accepted the type first.
std::size_t typeBytes(nc_type type)
{
    switch (type) {
    case NC_BYTE:
    case NC_UBYTE:
        return 1;
    case NC_SHORT:
    case NC_USHORT:
        return 2;
    case NC_INT:
    case NC_UINT:
    case NC_FLOAT:
        return 4;
    default:
        return 8;
    }
}

// Only the classic layouts, whose headers can be checked first, reach the netCDF library.
bool soundClassicFile(const std::string& path, std::size_t fileBytes)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(std::min(fileBytes, ClassicHeader::kMaxHeaderBytes), '\0');
    // A read shorter than asked for sets the stream's fail state, so a file that shrank since it
    // was measured is refused here.
    in.read(head.data(), std::streamsize(head.size()));
    return in && ClassicHeader::IsSound(head, fileBytes);
}

} // namespace

NetCdfFile::~NetCdfFile()
{
    if (m_id >= 0)
        nc_close(m_id);
}

bool NetCdfFile::Open(const std::string& path)
{
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Set before the header check, which needs it, and kept because Length1D, Text and Texts
    // measure declared lengths against it.
    m_fileBytes = std::size_t(info.st_size);
    if (!soundClassicFile(path, m_fileBytes))
        return false;
    if (nc_open(path.c_str(), NC_NOWRITE, &m_id) != NC_NOERR) {
        m_id = -1;
        return false;
    }
    return true;
}

// Gives -1 both for a missing variable and when no file is open, so callers need only one test.
int NetCdfFile::varId(const char* name) const
{
    int id = -1;
    return m_id >= 0 && nc_inq_varid(m_id, name, &id) == NC_NOERR ? id : -1;
}

bool NetCdfFile::HasVar(const char* name) const
{
    return varId(name) >= 0;
}

bool NetCdfFile::HasGlobalAttr(const char* name) const
{
    return m_id >= 0 && nc_inq_att(m_id, NC_GLOBAL, name, nullptr, nullptr) == NC_NOERR;
}

std::optional<std::size_t> NetCdfFile::Length1D(const char* name) const
{
    const int id = varId(name);
    nc_type type = NC_NAT;
    int dims = 0;
    if (id < 0 || nc_inq_var(m_id, id, nullptr, &type, &dims, nullptr, nullptr) != NC_NOERR || dims != 1 ||
        !isNumeric(type))
        return std::nullopt;
    int dim = -1;
    std::size_t length = 0;
    if (nc_inq_vardimid(m_id, id, &dim) != NC_NOERR || nc_inq_dimlen(m_id, dim, &length) != NC_NOERR)
        return std::nullopt;
    // Dividing the file size avoids the overflow that multiplying the length could bring. In a
    // file of 1000 bytes an NC_DOUBLE variable may have at most 1000 / 8 = 125 elements.
    if (length > m_fileBytes / typeBytes(type))
        return std::nullopt;
    return length;
}

std::optional<double> NetCdfFile::Scalar(const char* name) const
{
    const int id = varId(name);
    nc_type type = NC_NAT;
    int dims = 0;
    if (id < 0 || nc_inq_var(m_id, id, nullptr, &type, &dims, nullptr, nullptr) != NC_NOERR ||
        !isNumeric(type))
        return std::nullopt;
    // A one-dimensional variable must have an element to read; a longer one answers with its
    // first.
    if (dims > 1 || (dims == 1 && Length1D(name).value_or(0) == 0))
        return std::nullopt;
    double value = 0.0;
    const std::size_t start[1] = {0};
    if (nc_get_var1_double(m_id, id, start, &value) != NC_NOERR)
        return std::nullopt;
    return value;
}

bool NetCdfFile::Read(const char* name, std::vector<double>& out) const
{
    const auto length = Length1D(name);
    if (!length)
        return false;
    // When the library read fails after this, the vector already has its new size, so its content
    // means nothing once false is returned.
    out.resize(*length);
    return *length == 0 || nc_get_var_double(m_id, varId(name), out.data()) == NC_NOERR;
}

bool NetCdfFile::Read(const char* name, std::vector<std::int32_t>& out) const
{
    const auto length = Length1D(name);
    if (!length)
        return false;
    out.resize(*length);
    // The library converts other number types to 32-bit integers and reports a value out of range
    // as an error, which makes the read fail.
    return *length == 0 || nc_get_var_int(m_id, varId(name), out.data()) == NC_NOERR;
}

std::string NetCdfFile::Text(const char* attribute, const char* variable) const
{
    const int id = variable ? varId(variable) : NC_GLOBAL;
    nc_type type = NC_NAT;
    std::size_t length = 0;
    // NC_GLOBAL is itself -1, the value varId gives for a missing variable. Without the first
    // test, asking for an attribute of a missing variable would answer with the file's global
    // attribute of that name.
    if ((variable && id < 0) || nc_inq_att(m_id, id, attribute, &type, &length) != NC_NOERR ||
        type != NC_CHAR || length > m_fileBytes)
        return {};
    std::string text(length, '\0');
    if (length > 0 && nc_get_att_text(m_id, id, attribute, text.data()) != NC_NOERR)
        return {};
    return decoded(text);
}

std::optional<std::vector<std::string>> NetCdfFile::Texts(const char* name) const
{
    const int id = varId(name);
    nc_type type = NC_NAT;
    int dims = 0;
    if (id < 0 || nc_inq_var(m_id, id, nullptr, &type, &dims, nullptr, nullptr) != NC_NOERR || dims != 2 ||
        type != NC_CHAR)
        return std::nullopt;
    int dim[2] = {-1, -1};
    std::size_t rows = 0, width = 0;
    // The division keeps rows * width within the file size, and the width test before it keeps a
    // zero width from dividing.
    if (nc_inq_vardimid(m_id, id, dim) != NC_NOERR || nc_inq_dimlen(m_id, dim[0], &rows) != NC_NOERR ||
        nc_inq_dimlen(m_id, dim[1], &width) != NC_NOERR || (width > 0 && rows > m_fileBytes / width))
        return std::nullopt;
    std::string all(rows * width, '\0');
    if (!all.empty() && nc_get_var_text(m_id, id, all.data()) != NC_NOERR)
        return std::nullopt;
    std::vector<std::string> out;
    // Rows lie end to end without separators: at width 32, row 2 starts at byte 64.
    for (std::size_t r = 0; r < rows; ++r)
        out.push_back(decoded(all.substr(r * width, width)));
    return out;
}

std::string NetCdfFile::decoded(std::string text)
{
    // Writers pad with NULs or count the terminator.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return kw::text::LegacyToUtf8(text);
}

// The flag is only ever raised here; Create alone lowers it, so a later success cannot hide an
// earlier failure.
void NetCdfFile::check(int status)
{
    if (status != NC_NOERR)
        m_failed = true;
}

// An existing file at the path is overwritten. With filling switched off, a variable that is
// defined but never written holds undefined values, so callers must write each one.
bool NetCdfFile::Create(const std::string& path)
{
    m_failed = false;
    if (nc_create(path.c_str(), NC_CLOBBER, &m_id) != NC_NOERR) {
        m_id = -1;
        m_failed = true;
        return false;
    }
    // Every value is written, so the fill pass would only double the time.
    int old = 0;
    check(nc_set_fill(m_id, NC_NOFILL, &old));
    return Ok();
}

// A length of 0 is the library's NC_UNLIMITED and defines the record dimension, not an empty one.
int NetCdfFile::Dimension(const char* name, std::size_t length)
{
    int id = -1;
    check(nc_def_dim(m_id, name, length, &id));
    return id;
}

// Dimension ids go slowest-varying first, so a text table is given as rows, then width; an empty
// list defines a scalar.
int NetCdfFile::Variable(const char* name, int type, std::initializer_list<int> dimensions)
{
    int id = -1;
    check(nc_def_var(m_id, name, nc_type(type), int(dimensions.size()), std::data(dimensions), &id));
    return id;
}

void NetCdfFile::PutText(const char* attribute, const std::string& value, int variable)
{
    check(nc_put_att_text(m_id, variable < 0 ? NC_GLOBAL : variable, attribute, value.size(), value.data()));
}

// Classic files take definitions and data in separate modes, so this call must stand between the
// last definition and the first Write.
bool NetCdfFile::EndDefine()
{
    check(nc_enddef(m_id));
    return Ok();
}

// The whole variable is written, so the pointer must lead to as many values as its dimensions
// multiply to.
bool NetCdfFile::Write(int variable, const double* values)
{
    check(nc_put_var_double(m_id, variable, values));
    return Ok();
}

bool NetCdfFile::Write(int variable, const std::int32_t* values)
{
    check(nc_put_var_int(m_id, variable, values));
    return Ok();
}

bool NetCdfFile::Write(int variable, const std::vector<std::string>& rows, std::size_t width)
{
    std::string all(rows.size() * width, '\0');
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // If the first byte left out is a UTF-8 continuation byte, the cut moves back to the start
        // of that character. At width 4, "abcé" has five bytes and is cut to "abc" and a NUL. A
        // text that fits exactly gets no NUL, which decoded accepts.
        std::size_t length = std::min(rows[r].size(), width);
        while (length < rows[r].size() && length > 0 &&
               (static_cast<unsigned char>(rows[r][length]) & 0xC0) == 0x80)
            --length; // never half a character
        rows[r].copy(all.data() + r * width, length);
    }
    check(nc_put_var_text(m_id, variable, all.data()));
    return Ok();
}

bool NetCdfFile::Close()
{
    if (m_id >= 0)
        check(nc_close(m_id));
    // Cleared even when closing failed, so the destructor does not close the same id again.
    m_id = -1;
    return Ok();
}
