// Data offered by the clipboard or by a drag, as a receiver reads it. Data from another program is
// untrusted: what is read from it goes through bounds-checked loading (CArchive, ReadDropFiles), and
// file lists keep local files only.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <framework/core/CMemFile.h>
#include <framework/ui/clipboard/OleTypes.h>
#include <framework/ui/windows/WinTypes.h>
#include <memory>
#include <vector>

class QMimeData;

class COleDataObject
{
public:
    COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Reads what the clipboard holds now. Answers FALSE when it holds nothing.
    BOOL AttachClipboard();
    // Reads the mime data of a drag; the caller keeps it alive while this object reads.
    void Attach(const QMimeData* mime);
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // The format's data as a new block that the caller frees (GlobalFree); null when not offered.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // The format's data as a memory file positioned at the start, for a loading CArchive; null when
    // not offered.
    std::unique_ptr<CMemFile> GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;

    // The formats offered, in the order offered; formats of other programs that carry none of ours
    // are left out.
    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

private:
    const QMimeData* Mime() const;

    QPointer<const QMimeData> m_mime;
    std::vector<CLIPFORMAT> m_formats;
    size_t m_nextFormat = 0;
};
