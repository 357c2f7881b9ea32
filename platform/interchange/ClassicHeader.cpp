/*
 * Walks a classic netCDF header once, front to back, and answers whether its structure could
 * belong to a file of the given size. Sound() checks the magic, then the record count, the
 * dimensions, the file's attributes and the variables, in the order the format stores them. That
 * order is binding: each read moves the shared position m_at, and the variables need the dimension
 * lengths and record count gathered before them. The first step that fails ends the walk with
 * false.
 */
#include <interchange/ClassicHeader.h>
#include <vector>

namespace {

constexpr std::uint32_t kDimensionTag = 0x0A;
constexpr std::uint32_t kVariableTag = 0x0B;
constexpr std::uint32_t kAttributeTag = 0x0C;
constexpr std::uint32_t kStreaming = 0xFFFFFFFF;

// 0 stands for an unknown type; callers must test for it, since a size of 0 would pass the length
// checks.
std::uint64_t typeBytes(std::uint32_t type)
{
    switch (type) {
    case 1: // byte
    case 2: // char
        return 1;
    case 3: // short
        return 2;
    case 4: // int
    case 5: // float
        return 4;
    case 6: // double
        return 8;
    default:
        return 0;
    }
}

// Reads the header front to back; any read past its end, or any count the file cannot hold, fails.
class Reader
{
public:
    Reader(std::string_view head, std::uint64_t fileBytes) : m_head(head), m_fileBytes(fileBytes) {}

    bool Sound()
    {
        // substr() cuts a short head instead of failing, and the size test comes before m_head[3]
        // is read.
        if (m_head.substr(0, 3) != "CDF" || m_head.size() < 4 || (m_head[3] != 1 && m_head[3] != 2))
            return false;
        m_offset64 = m_head[3] == 2;
        m_at = 4;
        std::uint32_t records = 0;
        if (!u32(records))
            return false;
        // A streamed file does not state its record count; taken as 0, it makes a record
        // variable's extent 0, and its start is still checked.
        m_records = records == kStreaming ? 0 : records;
        return dimensions() && attributes() && variables();
    }

private:
    bool u32(std::uint32_t& out)
    {
        // m_at moves only after a successful check, so it never passes the end and the
        // subtractions from size() elsewhere cannot wrap.
        if (m_at + 4 > m_head.size())
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_head.data() + m_at);
        // Numbers are stored high byte first: 00 00 01 02 reads as 258.
        out = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
        m_at += 4;
        return true;
    }

    // Skips `bytes` rounded up to a multiple of four, as every name and value list is padded.
    bool skip(std::uint64_t bytes)
    {
        // A length of 5 skips 8 bytes, 8 skips 8. In 64 bits the rounding cannot wrap for any
        // 32-bit length.
        const std::uint64_t padded = (bytes + 3) / 4 * 4;
        if (padded > m_head.size() - m_at)
            return false;
        m_at += std::size_t(padded);
        return true;
    }

    bool name()
    {
        std::uint32_t length = 0;
        return u32(length) && skip(length);
    }

    // A list's tag and count; an absent list is two zeros. The count must fit the bytes left.
    bool list(std::uint32_t tag, std::uint32_t& count)
    {
        std::uint32_t found = 0;
        if (!u32(found) || !u32(count))
            return false;
        if (found == 0)
            return count == 0;
        // The smallest entry, a dimension with an empty name, takes two words. With 80 bytes left
        // a count above 10 fails, which also bounds the resize in dimensions().
        return found == tag && count <= (m_head.size() - m_at) / 8;
    }

    bool dimensions()
    {
        std::uint32_t count = 0;
        if (!list(kDimensionTag, count))
            return false;
        m_dimensions.resize(count);
        for (std::uint64_t& length : m_dimensions) {
            std::uint32_t value = 0;
            if (!name() || !u32(value))
                return false;
            length = value;
        }
        return true;
    }

    bool attributes()
    {
        std::uint32_t count = 0;
        if (!list(kAttributeTag, count))
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t type = 0;
            std::uint32_t values = 0;
            // The type is tested before the skip, as an unknown one would skip nothing and pass.
            // The product is computed in 64 bits.
            if (!name() || !u32(type) || !u32(values) || typeBytes(type) == 0 ||
                !skip(values * typeBytes(type)))
                return false;
        }
        return true;
    }

    // The bytes a variable's values take: the product of its dimensions, the record dimension counting
    // the records; none when the ids or the product are out of range.
    bool extent(const std::vector<std::uint32_t>& ids, std::uint64_t elementBytes, std::uint64_t& bytes)
    {
        bytes = elementBytes;
        for (const std::uint32_t id : ids) {
            if (id >= m_dimensions.size())
                return false;
            // A stored length of 0 marks the record dimension.
            const std::uint64_t length = m_dimensions[id] == 0 ? m_records : m_dimensions[id];
            // Dividing first keeps the product from overflowing. In a file of 1000 bytes, doubles
            // of 10 by 20 go from 8 to 80, then fail because 80 exceeds 1000 / 20 = 50.
            if (length != 0 && bytes > m_fileBytes / length)
                return false;
            bytes *= length;
        }
        return bytes <= m_fileBytes;
    }

    bool variable()
    {
        std::uint32_t dims = 0;
        // Each id takes four bytes, so the count is bounded before the vector is allocated.
        if (!name() || !u32(dims) || dims > (m_head.size() - m_at) / 4)
            return false;
        std::vector<std::uint32_t> ids(dims);
        for (std::uint32_t& id : ids) {
            if (!u32(id))
                return false;
        }
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        std::uint32_t beginHigh = 0;
        std::uint32_t begin = 0;
        // The operands must stay in this order, which is the stored one; the high half of the
        // offset exists only in CDF-2. The stored size is read to get past it, while extent()
        // works the size out from the dimensions.
        if (!attributes() || !u32(type) || !u32(size) || (m_offset64 && !u32(beginHigh)) || !u32(begin))
            return false;
        const std::uint64_t start = std::uint64_t(beginHigh) << 32 | begin;
        std::uint64_t bytes = 0;
        // Testing start first keeps the subtraction from wrapping below zero.
        return typeBytes(type) != 0 && extent(ids, typeBytes(type), bytes) && start <= m_fileBytes &&
               bytes <= m_fileBytes - start;
    }

    bool variables()
    {
        std::uint32_t count = 0;
        if (!list(kVariableTag, count))
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!variable())
                return false;
        }
        return true;
    }

    std::string_view m_head;
    std::uint64_t m_fileBytes;
    std::size_t m_at = 0;
    bool m_offset64 = false;
    std::uint64_t m_records = 0;
    std::vector<std::uint64_t> m_dimensions;
};

} // namespace

namespace ClassicHeader {

bool IsSound(std::string_view head, std::uint64_t fileBytes)
{
    return Reader(head, fileBytes).Sound();
}

} // namespace ClassicHeader
