// Binary serialisation in MFC's archive format: little-endian numbers, length-prefixed strings,
// collection counts, and objects by run-time class with schema numbers, class-index references and
// object references. Loading is bounds-checked: a truncated or hostile archive raises
// CArchiveException and never reads past the data, nor allocates more than the data could hold.
#pragma once

#include "CMemFile.h"
#include "CObject.h"
#include "CString.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CDocument;

class CArchive
{
public:
    enum Mode : unsigned int
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    // An archive on a file the caller owns; the buffer arguments exist for source compatibility only.
    CArchive(CMemFile* file, unsigned int mode, int bufSize = 4096, void* buf = nullptr);
    // An archive with a memory file of its own: empty for storing, or loading the given bytes.
    explicit CArchive(unsigned int mode);
    explicit CArchive(std::vector<uint8_t> bytes);
    explicit CArchive(const QByteArray& bytes);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_mode & load) != 0; }
    bool IsStoring() const { return (m_mode & load) == 0; }
    bool IsBufferEmpty() const { return IsLoading() && BytesLeft() == 0; }
    // The file stays reachable after Close, so the bytes of a closed storing archive can be taken.
    CMemFile* GetFile() const { return m_file; }
    // Bytes not yet read.
    size_t BytesLeft() const;

    // Writes go straight to the file: Flush has nothing to do. Close ends the archive; any later
    // read or write raises CArchiveException::genericException.
    void Flush() {}
    void Close() { m_closed = true; }
    void Abort() { m_closed = true; }

    // Raw bytes. Read answers how many bytes there were (fewer at the end); EnsureRead insists.
    unsigned int Read(void* buffer, unsigned int count);
    void EnsureRead(void* buffer, unsigned int count);
    void Write(const void* buffer, unsigned int count);

    // Text lines: WriteString writes the text as it is (callers add "\n"); ReadString reads to the
    // next line feed, drops the "\r\n" or "\n", and answers false at the end of the data.
    void WriteString(const char* text);
    bool ReadString(CString& line);

    CArchive& operator<<(uint8_t v);
    CArchive& operator<<(uint16_t v);
    CArchive& operator<<(int16_t v);
    CArchive& operator<<(int32_t v);
    CArchive& operator<<(uint32_t v);
    // long is 64 bits here (int64_t), as are LONGLONG and ULONGLONG; MFC's 32-bit LONG is int32_t.
    CArchive& operator<<(long v);
    CArchive& operator<<(unsigned long v);
    CArchive& operator<<(long long v);
    CArchive& operator<<(unsigned long long v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(char v);
    CArchive& operator<<(bool v); // one byte; BOOL is an int and takes four
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* s);
    // Any other pointer would silently become a bool; objects go through operator<<(const CObject*).
    template <class T>
    requires(!std::is_base_of_v<CObject, T> && !std::is_same_v<std::remove_cv_t<T>, char>) CArchive&
    operator<<(const T* p) = delete;

    CArchive& operator>>(uint8_t& v);
    CArchive& operator>>(uint16_t& v);
    CArchive& operator>>(int16_t& v);
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(uint32_t& v);
    CArchive& operator>>(long& v);
    CArchive& operator>>(unsigned long& v);
    CArchive& operator>>(long long& v);
    CArchive& operator>>(unsigned long long& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(bool& v);
    CArchive& operator>>(CString& s);

    // Collection sizes: a WORD, or 0xFFFF and a DWORD. A count of more elements than the bytes left can
    // hold, each taking at least `smallestElementBytes`, is refused (endOfFile), so a damaged count costs
    // no memory beyond what its data could fill.
    void WriteCount(size_t count);
    size_t ReadCount(size_t smallestElementBytes = 1);

    // Objects. Each object is written once: a second write of the same object writes a reference to
    // it, and loading answers the same pointer for both. ReadObject refuses (badClass) a class that is
    // unknown, not serialisable or not derived from the expected one; an object whose Serialize fails
    // is deleted. ReadObject answers a new object or one read earlier; a member that owns what it reads
    // uses ReadNewObject, which refuses references, and a member that only points at an object owned
    // elsewhere uses ReadObjectReference, which refuses new objects (both badIndex), so that a hostile
    // archive can neither make two owners of one object nor an object without owner. Objects nested
    // deeper than any record of ours are refused (genericException) before they exhaust the stack.
    void WriteObject(const CObject* object);
    CObject* ReadObject(const CRuntimeClass* expected);
    CObject* ReadNewObject(const CRuntimeClass* expected);
    CObject* ReadObjectReference(const CRuntimeClass* expected);

    // Class headers. ReadClass answers the class; with schema null the stored schema is kept for
    // GetObjectSchema. A stored schema that differs from the class's is refused (badSchema) unless
    // the class is VERSIONABLE_SCHEMA.
    void WriteClass(const CRuntimeClass* rc);
    const CRuntimeClass* ReadClass(const CRuntimeClass* expected = nullptr, unsigned int* schema = nullptr,
                                   uint32_t* objectTag = nullptr);
    void SerializeClass(const CRuntimeClass* rc);
    // The schema of the object being loaded; answers it once, then (unsigned)-1 as MFC does.
    unsigned int GetObjectSchema();
    void SetObjectSchema(unsigned int schema) { m_objectSchema = schema; }

    CDocument* m_pDocument = nullptr;

private:
    struct LoadEntry
    {
        enum Kind : uint8_t
        {
            null,
            cls,
            object,
            dead
        };
        const void* pointer;
        Kind kind;
    };

    void CheckOpen() const;
    void CheckLoading() const;
    void CheckStoring() const;
    template <class T> void Put(T v);
    template <class T> T Get();
    void Need(uint64_t bytes) const;
    uint64_t ReadStringLength(bool& wide);
    uint32_t AddToMap(const void* pointer, LoadEntry::Kind kind);
    void WriteIndex(uint32_t index, bool isClass);
    enum class Accept
    {
        any,
        newOnly,
        referenceOnly
    };
    CObject* ReadObjectImpl(const CRuntimeClass* expected, Accept accept);

    std::unique_ptr<CMemFile> m_ownFile;
    CMemFile* m_file;
    unsigned int m_mode;
    bool m_closed = false;
    int m_loadDepth = 0;
    unsigned int m_objectSchema = static_cast<unsigned int>(-1);
    // Storing: index of each class and object written. Loading: what each index refers to, and the
    // schema stored for a versionable class where it differs from the class's own.
    std::unordered_map<const void*, uint32_t> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
    std::unordered_map<const CRuntimeClass*, unsigned int> m_schemaMap;
};

CArchive& operator<<(CArchive& ar, const CObject* object);
CArchive& operator>>(CArchive& ar, CObject*& object);
CArchive& operator>>(CArchive& ar, const CObject*& object);
