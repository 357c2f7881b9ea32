/*
 * Stores pane sizes as 32-bit integers behind a header of marker, layout and count. Read checks
 * that header against the layout the caller expects and collects the sizes aside, so an exception
 * on the way leaves the record untouched.
 */
#include "ReviewSplitterRecord.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

namespace {

constexpr qint32 kMarker = 1;

} // namespace

void ReviewSplitterRecord::Write(CArchive& ar) const
{
    ar << kMarker << qint32(layout) << qint32(sizes.size());
    for (const int size : sizes)
        ar << qint32(size);
}

void ReviewSplitterRecord::Read(CArchive& ar, int expected)
{
    qint32 marker = 0;
    qint32 storedLayout = 0;
    qint32 count = 0;
    ar >> marker >> storedLayout >> count;
    // For the spectral layout the count must be 7. Checking it here also bounds the loop below.
    if (marker != kMarker || storedLayout != expected || count != CountFor(expected))
        AfxThrowArchiveException(CArchiveException::badSchema);
    std::vector<int> read;
    for (qint32 i = 0; i < count; ++i) {
        qint32 size = 0;
        ar >> size;
        if (size < 0)
            AfxThrowArchiveException(CArchiveException::badSchema);
        read.push_back(size);
    }
    layout = expected;
    sizes.swap(read);
}
