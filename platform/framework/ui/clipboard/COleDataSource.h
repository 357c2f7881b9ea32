// Data offered to the clipboard or to a drag: formats cached now (CacheGlobalData, CacheData) or made
// only when a receiver asks (DelayRenderData, DelayRenderFileData, through the OnRender virtuals). A
// receiver in another program sees each format as the MIME types of ClipboardFormats.h, and a delayed
// format is rendered again for each request.
#pragma once

#include <framework/core/CMemFile.h>
#include <framework/core/CObject.h>
#include <framework/ui/clipboard/COleDropSource.h>
#include <framework/ui/clipboard/OleTypes.h>
#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/WinTypes.h>
#include <vector>

class QMimeData;

namespace kw::clipboard {
class DataSourceMime;
}

class COleDataSource : public CObject
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source takes the block (or the medium's contents) over and frees it when the format is
    // replaced or the source emptied. A format offered again replaces the earlier offer.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    void DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // Withdraws every format, cached and delayed.
    void Empty();

    // Puts the source on the clipboard, which owns it from then on: the source is deleted when the
    // clipboard is emptied or another copy, here or in another program, replaces it. The source must
    // have been made with new.
    void SetClipboard();
    // The source of this program that the clipboard holds now, or null.
    static COleDataSource* GetClipboardOwner();
    // Renders every format of the clipboard's source now and leaves the data on the clipboard without
    // the source, which is deleted.
    static void FlushClipboard();

    // Runs a drag of the formats and answers the effect the drop had (DROPEFFECT_NONE when cancelled
    // or refused). Targets may ask only for the effects allowed. The start rectangle is not used. The
    // formats of a drop are rendered before this returns, for a target in another program that asks
    // for them later; the source may then go.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // The formats as Qt mime data, owned by the caller. The mime data offers nothing once the source
    // is gone.
    QMimeData* CreateMimeData();

    // Delayed rendering. OnRenderData makes the medium the format asks for: a block through
    // OnRenderGlobalData, else through OnRenderFileData into a memory file. Overrides answer TRUE with
    // the medium (or block) filled; the caller releases it.
    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CMemFile* pFile);
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);

private:
    friend class kw::clipboard::DataSourceMime;
    struct Entry
    {
        FORMATETC format;
        bool delayed = false;
        STGMEDIUM medium;
    };
    void Offer(Entry entry);
    const Entry* EntryFor(const QString& mimeType) const;
    kw::clipboard::DataSourceMime* NewMime(bool ownsSource);

    std::vector<Entry> m_entries;
    std::vector<kw::clipboard::DataSourceMime*> m_mimes; // alive and pointing at this source
};
