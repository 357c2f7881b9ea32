/*
 * Turns numbers, strings, counts and object graphs into a byte stream on a CMemFile and back.
 * Numbers pass through Put and Get, which check the archive's state and direction, and Get also
 * checks that enough bytes are left. Objects pass through WriteObject and ReadObjectImpl, with
 * WriteClass and ReadClass handling the class header before each new object. Both directions
 * number classes and objects in the order they first appear, so a reference is just an index;
 * loading has to register entries in exactly the order storing did, or later references resolve to
 * the wrong entry.
 */
#include "CArchive.h"

#include "Exceptions.h"
#include "TextDecoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Tags of the object stream.
constexpr uint16_t nullTag = 0;
constexpr uint16_t newClassTag = 0xFFFF;
constexpr uint16_t classTag = 0x8000;
constexpr uint16_t bigObjectTag = 0x7FFF;
constexpr uint32_t bigClassTag = 0x80000000u;
// Keeps indices below bigClassTag, so an index can never be mistaken for the class bit.
constexpr uint32_t maxMapCount = 0x3FFFFFFEu;
// Class names longer than this are not names of ours: refusing them early keeps a hostile length harmless.
constexpr uint16_t maxClassNameLength = 64;
constexpr int maxLoadDepth = 1000;

[[noreturn]] void fail(int cause)
{
    AfxThrowArchiveException(cause);
}

} // namespace

CArchive::CArchive(CMemFile* file, unsigned int mode, int, void*) : m_file(file), m_mode(mode) {}

// m_file is taken from m_ownFile, which works because the header declares m_ownFile first and
// members are initialised in declaration order. The same holds for the two constructors below.
CArchive::CArchive(unsigned int mode)
    : m_ownFile(std::make_unique<CMemFile>()), m_file(m_ownFile.get()), m_mode(mode)
{
}

CArchive::CArchive(std::vector<uint8_t> bytes)
    : m_ownFile(std::make_unique<CMemFile>(std::move(bytes))), m_file(m_ownFile.get()), m_mode(load)
{
}

CArchive::CArchive(const QByteArray& bytes)
    : m_ownFile(std::make_unique<CMemFile>(bytes)), m_file(m_ownFile.get()), m_mode(load)
{
}

CArchive::~CArchive() = default;

// A storing archive answers 0. A closed loading archive still answers what is left, since m_closed
// is not looked at here.
size_t CArchive::BytesLeft() const
{
    return m_file && IsLoading() ? m_file->BytesLeft() : 0;
}

void CArchive::CheckOpen() const
{
    if (m_closed || m_file == nullptr) {
        fail(CArchiveException::genericException);
    }
}

void CArchive::CheckLoading() const
{
    CheckOpen();
    if (!IsLoading()) {
        fail(CArchiveException::writeOnly);
    }
}

void CArchive::CheckStoring() const
{
    CheckOpen();
    if (!IsStoring()) {
        fail(CArchiveException::readOnly);
    }
}

void CArchive::Need(uint64_t bytes) const
{
    if (bytes > BytesLeft()) {
        fail(CArchiveException::endOfFile);
    }
}

// The bytes are reversed on big-endian machines, so the stream is little-endian everywhere: the
// uint16_t 0x1234 is written as 34 12.
template <class T> void CArchive::Put(T v)
{
    CheckStoring();
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        std::reverse(b, b + sizeof(T));
    }
    m_file->Write(b, sizeof(T));
}

template <class T> T CArchive::Get()
{
    CheckLoading();
    // Checked before the read, so a value cut off by the end of the data raises endOfFile with the
    // position unmoved, and b is not used half filled.
    Need(sizeof(T));
    uint8_t b[sizeof(T)];
    m_file->Read(b, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        std::reverse(b, b + sizeof(T));
    }
    T v;
    std::memcpy(&v, b, sizeof(T));
    return v;
}

unsigned int CArchive::Read(void* buffer, unsigned int count)
{
    CheckLoading();
    return m_file->Read(buffer, count);
}

void CArchive::EnsureRead(void* buffer, unsigned int count)
{
    CheckLoading();
    Need(count);
    m_file->Read(buffer, count);
}

void CArchive::Write(const void* buffer, unsigned int count)
{
    CheckStoring();
    m_file->Write(buffer, count);
}

void CArchive::WriteString(const char* text)
{
    if (text != nullptr) {
        Write(text, static_cast<unsigned int>(std::strlen(text)));
    } else {
        // A null text writes nothing, but a closed or loading archive is still reported.
        CheckStoring();
    }
}

bool CArchive::ReadString(CString& line)
{
    CheckLoading();
    line.Empty();
    if (BytesLeft() == 0) {
        return false;
    }
    // Points straight into the file's buffer, so the line is converted before Seek moves on. With
    // "ab\r\ncd" left, the line feed is at offset 3: taken is 4, length drops from 3 to 2, the
    // line is "ab" and the next call starts at "cd".
    const uint8_t* data = m_file->GetData().data() + m_file->GetPosition();
    const size_t left = BytesLeft();
    const auto* newline = static_cast<const uint8_t*>(std::memchr(data, '\n', left));
    const size_t taken = newline ? static_cast<size_t>(newline - data) + 1 : left;
    size_t length = newline ? taken - 1 : taken;
    // A carriage return is dropped only in front of a line feed; one that ends the data without a
    // line feed stays in the text.
    if (newline && length > 0 && data[length - 1] == '\r') {
        --length;
    }
    line = CString(kw::text::LegacyToUtf8(std::string_view(reinterpret_cast<const char*>(data), length)));
    m_file->Seek(static_cast<int64_t>(taken), CMemFile::current);
    return true;
}

// clang-format off
CArchive& CArchive::operator<<(uint8_t v) { Put(v); return *this; }
CArchive& CArchive::operator<<(uint16_t v) { Put(v); return *this; }
CArchive& CArchive::operator<<(int16_t v) { Put(v); return *this; }
CArchive& CArchive::operator<<(int32_t v) { Put(v); return *this; }
CArchive& CArchive::operator<<(uint32_t v) { Put(v); return *this; }
// Widened to 64 bits so the stored size does not depend on how wide the platform makes long.
CArchive& CArchive::operator<<(long v) { Put(static_cast<int64_t>(v)); return *this; }
CArchive& CArchive::operator<<(unsigned long v) { Put(static_cast<uint64_t>(v)); return *this; }
CArchive& CArchive::operator<<(long long v) { Put(static_cast<int64_t>(v)); return *this; }
CArchive& CArchive::operator<<(unsigned long long v) { Put(static_cast<uint64_t>(v)); return *this; }
CArchive& CArchive::operator<<(float v) { Put(v); return *this; }
CArchive& CArchive::operator<<(double v) { Put(v); return *this; }
CArchive& CArchive::operator<<(char v) { Put(v); return *this; }
CArchive& CArchive::operator<<(bool v) { Put(static_cast<uint8_t>(v ? 1 : 0)); return *this; }

CArchive& CArchive::operator>>(uint8_t& v) { v = Get<uint8_t>(); return *this; }
CArchive& CArchive::operator>>(uint16_t& v) { v = Get<uint16_t>(); return *this; }
CArchive& CArchive::operator>>(int16_t& v) { v = Get<int16_t>(); return *this; }
CArchive& CArchive::operator>>(int32_t& v) { v = Get<int32_t>(); return *this; }
CArchive& CArchive::operator>>(uint32_t& v) { v = Get<uint32_t>(); return *this; }
CArchive& CArchive::operator>>(long& v) { v = static_cast<long>(Get<int64_t>()); return *this; }
CArchive& CArchive::operator>>(unsigned long& v) { v = static_cast<unsigned long>(Get<uint64_t>()); return *this; }
CArchive& CArchive::operator>>(long long& v) { v = Get<int64_t>(); return *this; }
CArchive& CArchive::operator>>(unsigned long long& v) { v = Get<uint64_t>(); return *this; }
CArchive& CArchive::operator>>(float& v) { v = Get<float>(); return *this; }
CArchive& CArchive::operator>>(double& v) { v = Get<double>(); return *this; }
CArchive& CArchive::operator>>(char& v) { v = Get<char>(); return *this; }
CArchive& CArchive::operator>>(bool& v) { v = Get<uint8_t>() != 0; return *this; }
// clang-format on

// Lengths below 0xFF take a byte; below 0xFFFE (0xFFFE marks two-byte text) 0xFF and a WORD; then 0xFF,
// 0xFFFF and a DWORD.
CArchive& CArchive::operator<<(const CString& s)
{
    const uint64_t length = static_cast<uint64_t>(s.GetLength());
    if (length < 0xFF) {
        Put(static_cast<uint8_t>(length));
    } else {
        // A text of 300 bytes starts FF 2C 01: the escape byte, then 300 as a little-endian WORD.
        // The length counts bytes, and no terminator is written.
        Put(static_cast<uint8_t>(0xFF));
        if (length < 0xFFFE) {
            Put(static_cast<uint16_t>(length));
        } else {
            Put(static_cast<uint16_t>(0xFFFF));
            if (length < 0xFFFFFFFFu) {
                Put(static_cast<uint32_t>(length));
            } else {
                // The largest DWORD is an escape as well, announcing a 64-bit length.
                Put(static_cast<uint32_t>(0xFFFFFFFFu));
                Put(length);
            }
        }
    }
    Write(s.GetString(), static_cast<unsigned int>(length));
    return *this;
}

CArchive& CArchive::operator<<(const char* s)
{
    return *this << CString(s);
}

// Undoes the length prefix of operator<< and also accepts the two-byte text marker, after which
// the length starts afresh. The bytes FF FE FF 05 give wide = true and a length of 5, counted in
// 16-bit units rather than bytes.
uint64_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    uint8_t b = Get<uint8_t>();
    if (b < 0xFF) {
        return b;
    }
    uint16_t w = Get<uint16_t>();
    if (w == 0xFFFE) {
        wide = true;
        b = Get<uint8_t>();
        if (b < 0xFF) {
            return b;
        }
        // After the marker, 0xFFFE is an ordinary length, as it is not tested for again.
        w = Get<uint16_t>();
    }
    if (w < 0xFFFF) {
        return w;
    }
    const uint32_t d = Get<uint32_t>();
    if (d < 0xFFFFFFFFu) {
        return d;
    }
    return Get<uint64_t>();
}

CArchive& CArchive::operator>>(CString& s)
{
    bool wide = false;
    const uint64_t length = ReadStringLength(wide);
    // Done before anything is allocated. The wide case divides the bytes left instead of doubling
    // length, which could overflow: with 10 bytes left, a length of 6 passes the first test but
    // fails the second, as 6 > 5.
    if (length > BytesLeft() || (wide && length > BytesLeft() / 2)) {
        fail(CArchiveException::endOfFile);
    }
    if (!wide) {
        std::string text(static_cast<size_t>(length), '\0');
        m_file->Read(text.data(), static_cast<unsigned int>(length));
        // Archives of the older programs hold Windows-1252 text.
        s = CString(kw::text::LegacyToUtf8(text));
        return *this;
    }
    std::vector<char16_t> units(static_cast<size_t>(length));
    for (char16_t& u : units) {
        u = Get<uint16_t>();
    }
    s = CString(QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())));
    return *this;
}

void CArchive::WriteCount(size_t count)
{
    // 0xFFFF itself has to take the long form because it is the escape: a count of 65535 is
    // written FF FF, then FF FF 00 00.
    if (count < 0xFFFF) {
        Put(static_cast<uint16_t>(count));
        return;
    }
    Put(static_cast<uint16_t>(0xFFFF));
    if (count < 0xFFFFFFFFu) {
        Put(static_cast<uint32_t>(count));
    } else {
        Put(static_cast<uint32_t>(0xFFFFFFFFu));
        Put(static_cast<uint64_t>(count));
    }
}

size_t CArchive::ReadCount(size_t smallestElementBytes)
{
    uint64_t count = Get<uint16_t>();
    if (count == 0xFFFF) {
        count = Get<uint32_t>();
        if (count == 0xFFFFFFFFu) {
            count = Get<uint64_t>();
        }
    }
    // Dividing avoids the overflow that count times element size could give; max keeps an element
    // size of 0 from dividing by zero. With 10 bytes left and 4-byte elements, 2 is the largest
    // count accepted.
    if (count > BytesLeft() / std::max<size_t>(smallestElementBytes, 1)) {
        fail(CArchiveException::endOfFile);
    }
    return static_cast<size_t>(count);
}

// Gives a class or object the next index. Storing maps pointer to index and loading maps index to
// pointer, so both sides must call this at matching points of the stream.
uint32_t CArchive::AddToMap(const void* pointer, LoadEntry::Kind kind)
{
    if (IsStoring()) {
        // Numbering starts at 1 because 0 is the tag of a null pointer; when loading, the null
        // entry in slot 0 has the same effect.
        const auto index = static_cast<uint32_t>(m_storeMap.size() + 1);
        if (index >= maxMapCount) {
            fail(CArchiveException::badIndex);
        }
        m_storeMap.emplace(pointer, index);
        return index;
    }
    const auto index = static_cast<uint32_t>(m_loadArray.size());
    if (index >= maxMapCount) {
        fail(CArchiveException::badIndex);
    }
    m_loadArray.push_back({pointer, kind});
    return index;
}

void CArchive::WriteIndex(uint32_t index, bool isClass)
{
    // Small indices fit in one WORD: class 5 becomes 0x8005, object 5 becomes 0x0005. From 0x7FFF
    // on, bigObjectTag and a DWORD are used, so class 0x8000 becomes 0x7FFF, 0x80008000. The limit
    // also keeps class index 0x7FFF from turning into 0xFFFF, the tag of a new class.
    if (index < bigObjectTag) {
        Put(static_cast<uint16_t>(isClass ? (classTag | index) : index));
    } else {
        Put(bigObjectTag);
        Put(isClass ? (bigClassTag | index) : index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* rc)
{
    CheckStoring();
    if (!rc->IsSerializable()) {
        AfxThrowNotSupportedException();
    }
    if (const auto it = m_storeMap.find(rc); it != m_storeMap.end()) {
        WriteIndex(it->second, true);
        return;
    }
    const auto nameLength = static_cast<uint16_t>(std::strlen(rc->m_lpszClassName));
    // First use of the class: tag, schema, name length and the name without a terminator. Later
    // uses write just the index.
    Put(newClassTag);
    Put(static_cast<uint16_t>(rc->m_wSchema));
    Put(nameLength);
    Write(rc->m_lpszClassName, nameLength);
    AddToMap(rc, LoadEntry::cls);
}

void CArchive::WriteObject(const CObject* object)
{
    CheckStoring();
    if (object == nullptr) {
        Put(nullTag);
        return;
    }
    // Identity is the address, so an object must stay alive until storing ends; another one
    // created at a freed address would be written as a reference to the first.
    if (const auto it = m_storeMap.find(object); it != m_storeMap.end()) {
        WriteIndex(it->second, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // Registered before Serialize, so an object that points back to itself, directly or through
    // others, writes a reference instead of recursing without end. The class has already taken its
    // number, so the first object of a new archive has index 2 and its class index 1.
    AddToMap(object, LoadEntry::object);
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, unsigned int* schema,
                                         uint32_t* objectTag)
{
    CheckLoading();
    if (expected != nullptr && (expected->m_wSchema & ~VERSIONABLE_SCHEMA) == 0xFFFFu) {
        AfxThrowNotSupportedException();
    }
    // Fills slot 0 so that tag 0 finds the null entry and the first class read gets index 1, as in
    // storing.
    if (m_loadArray.empty()) {
        m_loadArray.push_back({nullptr, LoadEntry::null});
    }
    const uint16_t wordTag = Get<uint16_t>();
    // Brings both forms to one layout with the class bit on top: 0x8005 becomes 0x80000005 and
    // 0x0005 stays 5. The new class tag 0xFFFF gets the class bit too, which is why wordTag is
    // compared again below.
    const uint32_t tag = wordTag == bigObjectTag ? Get<uint32_t>()
                                                 : (static_cast<uint32_t>(wordTag & classTag) << 16) |
                                                       (wordTag & ~classTag & 0xFFFFu);
    // No class bit means null or an earlier object. The tag goes back to the caller to look up; a
    // caller that passed no objectTag wanted a class and gets badIndex.
    if ((tag & bigClassTag) == 0) {
        if (objectTag == nullptr) {
            fail(CArchiveException::badIndex);
        }
        *objectTag = tag;
        return nullptr;
    }

    const CRuntimeClass* rc = nullptr;
    unsigned int storedSchema = 0;
    if (wordTag == newClassTag) {
        storedSchema = Get<uint16_t>();
        const uint16_t nameLength = Get<uint16_t>();
        // Accepts at most 63 characters, so the zeroed buffer keeps a terminator after the name.
        if (nameLength >= maxClassNameLength) {
            fail(CArchiveException::badClass);
        }
        char name[maxClassNameLength + 1] = {};
        EnsureRead(name, nameLength);
        // A zero byte inside the name would make the lookup see a shorter name than the one
        // stored.
        if (std::strlen(name) != nameLength) {
            fail(CArchiveException::badClass);
        }
        rc = CRuntimeClass::FromName(name);
        if (rc == nullptr || !rc->IsSerializable()) {
            fail(CArchiveException::badClass);
        }
        if ((rc->m_wSchema & ~VERSIONABLE_SCHEMA) != storedSchema) {
            if ((rc->m_wSchema & VERSIONABLE_SCHEMA) == 0) {
                fail(CArchiveException::badSchema);
            }
            // Kept because later references to this class carry just its index, not the schema;
            // the lookup below falls back on the class's own schema when nothing was noted.
            m_schemaMap[rc] = storedSchema;
        }
        AddToMap(rc, LoadEntry::cls);
    } else {
        const uint32_t index = tag & ~bigClassTag;
        // Index 0 is the null entry, and an index that belongs to an object is not accepted as a
        // class.
        if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].kind != LoadEntry::cls) {
            fail(CArchiveException::badIndex);
        }
        rc = static_cast<const CRuntimeClass*>(m_loadArray[index].pointer);
        const auto it = m_schemaMap.find(rc);
        storedSchema = it != m_schemaMap.end() ? it->second : (rc->m_wSchema & ~VERSIONABLE_SCHEMA);
    }

    // Applies to new and repeated classes alike; a null expected accepts any serialisable class.
    if (expected != nullptr && !rc->IsDerivedFrom(expected)) {
        fail(CArchiveException::badClass);
    }
    // ReadObjectImpl takes the schema through the pointer and installs it itself, once the object
    // exists; SerializeClass passes none and leaves it in m_objectSchema for GetObjectSchema.
    if (schema != nullptr) {
        *schema = storedSchema;
    } else {
        m_objectSchema = storedSchema;
    }
    if (objectTag != nullptr) {
        *objectTag = tag;
    }
    return rc;
}

void CArchive::SerializeClass(const CRuntimeClass* rc)
{
    if (IsStoring()) {
        WriteClass(rc);
    } else {
        ReadClass(rc);
    }
}

unsigned int CArchive::GetObjectSchema()
{
    // Resets the value as it is read, so a Serialize that needs the schema more than once has to
    // keep its own copy.
    return std::exchange(m_objectSchema, static_cast<unsigned int>(-1));
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
    return ReadObjectImpl(expected, Accept::any);
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* expected)
{
    return ReadObjectImpl(expected, Accept::newOnly);
}

CObject* CArchive::ReadObjectReference(const CRuntimeClass* expected)
{
    return ReadObjectImpl(expected, Accept::referenceOnly);
}

CObject* CArchive::ReadObjectImpl(const CRuntimeClass* expected, Accept accept)
{
    unsigned int schema = 0;
    uint32_t tag = 0;
    const CRuntimeClass* rc = ReadClass(expected, &schema, &tag);
    if (rc == nullptr) {
        // Tag 0 passes even for newOnly, so an owning member may read a null pointer.
        if (tag >= m_loadArray.size() || (accept == Accept::newOnly && tag != 0)) {
            fail(CArchiveException::badIndex);
        }
        const LoadEntry& entry = m_loadArray[tag];
        if (entry.kind == LoadEntry::null) {
            return nullptr;
        }
        // Rejects the index of a class, and of an object marked dead after a failed load.
        if (entry.kind != LoadEntry::object) {
            fail(CArchiveException::badIndex);
        }
        auto* object = const_cast<CObject*>(static_cast<const CObject*>(entry.pointer));
        // The object was read under another expectation, perhaps none, so its type is checked
        // again for this caller.
        if (expected != nullptr && !object->IsKindOf(expected)) {
            fail(CArchiveException::badClass);
        }
        return object;
    }

    // Tested before creating anything: a reference-only caller would have no owner for a new
    // object.
    if (accept == Accept::referenceOnly || m_loadArray.size() >= maxMapCount) {
        fail(CArchiveException::badIndex);
    }
    if (m_loadDepth >= maxLoadDepth) {
        fail(CArchiveException::genericException);
    }
    std::unique_ptr<CObject> object(rc->CreateObject());
    if (!object) {
        fail(CArchiveException::badClass);
    }
    // Registered before Serialize, matching WriteObject, so that references back to this object
    // from its own contents resolve while it is still loading.
    const size_t index = AddToMap(object.get(), LoadEntry::object);
    // Serialize finds its own schema in m_objectSchema. The outer value is put back on both ways
    // out, so an outer object that has not yet asked for its schema still gets the right one after
    // a nested read.
    const unsigned int savedSchema = std::exchange(m_objectSchema, schema);
    ++m_loadDepth;
    try {
        object->Serialize(*this);
    } catch (...) {
        --m_loadDepth;
        // The failed object is deleted with whatever it owns; every object read since it began may be
        // gone with it, so no later reference may reach them.
        for (size_t i = index; i < m_loadArray.size(); ++i) {
            if (m_loadArray[i].kind == LoadEntry::object) {
                m_loadArray[i] = {nullptr, LoadEntry::dead};
            }
        }
        m_objectSchema = savedSchema;
        throw;
    }
    --m_loadDepth;
    m_objectSchema = savedSchema;
    // Ownership passes to the caller here; until then the unique_ptr deletes the object if loading
    // throws.
    return object.release();
}

CArchive& operator<<(CArchive& ar, const CObject* object)
{
    ar.WriteObject(object);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& object)
{
    // Without an expected class any serialisable type can come back, as can null or an object read
    // earlier, so the caller has to check the type and who owns it.
    object = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& object)
{
    object = ar.ReadObject(nullptr);
    return ar;
}
