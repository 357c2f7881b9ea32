#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QDrag>
#include <QtGui/QGuiApplication>
#include <framework/core/IncomingCallGate.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/CSharedFile.h>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <framework/ui/clipboard/DataSourceMime.h>
#include <framework/ui/clipboard/KeyState.h>

using kw::clipboard::DataSourceMime;

IMPLEMENT_DYNAMIC(COleDataSource, CObject)

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource()
{
    while (!m_mimes.empty())
        m_mimes.back()->ForgetSource();
    Empty();
}

void COleDataSource::Offer(Entry entry)
{
    for (auto& existing : m_entries) {
        if (existing.format.cfFormat == entry.format.cfFormat) {
            ReleaseStgMedium(&existing.medium);
            existing = entry;
            return;
        }
    }
    m_entries.push_back(entry);
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM medium;
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = hGlobal;
    CacheData(cfFormat, &medium, lpFormatEtc);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    Entry entry;
    entry.format = lpFormatEtc ? *lpFormatEtc : FORMATETC{};
    entry.format.cfFormat = cfFormat;
    entry.format.tymed = lpStgMedium->tymed;
    entry.medium = *lpStgMedium;
    *lpStgMedium = STGMEDIUM{};
    Offer(entry);
}

void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    Entry entry;
    entry.format = lpFormatEtc ? *lpFormatEtc : FORMATETC{};
    entry.format.cfFormat = cfFormat;
    entry.delayed = true;
    Offer(entry);
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC format = lpFormatEtc ? *lpFormatEtc : FORMATETC{};
    format.tymed = TYMED_ISTREAM | TYMED_HGLOBAL;
    DelayRenderData(cfFormat, &format);
}

void COleDataSource::Empty()
{
    for (auto& entry : m_entries)
        ReleaseStgMedium(&entry.medium);
    m_entries.clear();
}

const COleDataSource::Entry* COleDataSource::EntryFor(const QString& mimeType) const
{
    for (const auto& entry : m_entries)
        if (kw::clipboard::MimeTypesOf(entry.format.cfFormat).contains(mimeType))
            return &entry;
    return nullptr;
}

DataSourceMime* COleDataSource::NewMime(bool ownsSource)
{
    return new DataSourceMime(this, ownsSource);
}

QMimeData* COleDataSource::CreateMimeData()
{
    return NewMime(false);
}

void COleDataSource::SetClipboard()
{
    QGuiApplication::clipboard()->setMimeData(NewMime(true));
}

COleDataSource* COleDataSource::GetClipboardOwner()
{
    const auto* mime = dynamic_cast<const DataSourceMime*>(QGuiApplication::clipboard()->mimeData());
    return mime != nullptr && mime->OwnsSource() ? mime->Source() : nullptr;
}

void COleDataSource::FlushClipboard()
{
    const auto* mime = dynamic_cast<const DataSourceMime*>(QGuiApplication::clipboard()->mimeData());
    if (mime == nullptr || mime->Source() == nullptr)
        return;
    auto* copy = new QMimeData;
    for (const auto& [type, bytes] : kw::clipboard::RenderEveryFormat(*mime))
        copy->setData(type, bytes);
    // Replacing the clipboard's data deletes the old mime data and, with it, a source it owns.
    QGuiApplication::clipboard()->setMimeData(copy);
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, COleDropSource* pDropSource)
{
    using namespace kw::clipboard;
    const Qt::DropActions allowed = DropActionsOf(dwEffects);
    if (allowed == Qt::IgnoreAction)
        return DROPEFFECT_NONE;
    COleDropSource defaultDropSource;
    DataSourceMime* mime = NewMime(false);
    mime->SetDropSource(pDropSource != nullptr ? pDropSource : &defaultDropSource);
    QPointer<QMimeData> guard(mime);
    QObject* origin = QGuiApplication::focusObject();
    auto* drag = new QDrag(origin != nullptr ? origin : QGuiApplication::instance());
    drag->setMimeData(mime);
    // Qt deletes the drag, and the mime data with it, later: until then it must not reach the
    // source, which the caller may end as soon as this returns.
    Qt::DropAction action = Qt::IgnoreAction;
    {
        // The drag runs a loop of its own: calls from other programs wait until the drop.
        const IncomingCallGate::Hold dragging;
        action = drag->exec(allowed, allowed & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
    }
    if (guard) {
        mime->SetDropSource(nullptr);
        // A Win32 target has its data before DoDragDrop returns. On X, a program that took the drop
        // asks for the data after Qt's drag has returned, and Qt keeps the mime data until it says it
        // has finished: what was dropped is rendered now and offered without the source.
        if (action != Qt::IgnoreAction)
            mime->KeepRendered();
        else
            mime->ForgetSource();
    }
    return EffectOf(action) & dwEffects;
}

BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderFileData(LPFORMATETC, CMemFile*)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    if ((lpFormatEtc->tymed & TYMED_HGLOBAL) == 0)
        return FALSE;
    HGLOBAL block = nullptr;
    if (OnRenderGlobalData(lpFormatEtc, &block) && block != nullptr) {
        lpStgMedium->tymed = TYMED_HGLOBAL;
        lpStgMedium->hGlobal = block;
        return TRUE;
    }
    GlobalFree(block);
    CSharedFile file;
    if (!OnRenderFileData(lpFormatEtc, &file))
        return FALSE;
    lpStgMedium->tymed = TYMED_HGLOBAL;
    lpStgMedium->hGlobal = file.Detach();
    return TRUE;
}
