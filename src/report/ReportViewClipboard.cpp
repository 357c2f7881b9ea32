// The report view and the clipboard: pages and areas copied as pictures, annotations cut, copied and
// pasted, and objects pasted to be reported.
#include "CRptDoc.h"
#include "ReportHints.h"
#include "ReportView.h"

#include <QImage>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CPaintDC.h>
#include <base/data/SysPolicyBase.h>
#include <views/AnnotateObjs.h>
#include <views/PlotDataSource.h>

namespace {

constexpr const char* kIdListFormat = "Clipboard ID List";

// Registering the same name again returns the same number, so repeated calls are harmless.
CLIPFORMAT annotationFormat()
{
    return RegisterClipboardFormat(AnnotateObjs::kClipboardFormat);
}

// Takes over the block and frees it, so the caller must not use the handle afterwards. A null
// block gives empty bytes. GlobalSize may exceed the size asked for, so readers cannot take the
// length as the exact data size.
QByteArray blockBytes(HGLOBAL block)
{
    if (block == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    QByteArray copy(bytes, qsizetype(GlobalSize(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return copy;
}

bool clipboardHas(CLIPFORMAT format)
{
    COleDataObject data;
    return data.AttachClipboard() && data.IsDataAvailable(format);
}

} // namespace

// A selection alone is enough, even when the generator has no such page.
bool ReportView::CanCopy() const
{
    const CRptDoc* document = report();
    return document != nullptr && (int(m_page) < document->NumPages() || PageHasSelection());
}

// Builds one data source for both parts, so another program can take the page while this view can
// take the annotations back. Either part may be missing; the source is made by whichever comes
// first.
bool ReportView::CopyToClipboard()
{
    CRptDoc* document = report();
    if (document == nullptr)
        return false;
    COleDataSource* source = nullptr;
    if (int(m_page) < document->NumPages()) {
        CString title;
        // Pages count from 0 inside and from 1 for the user: m_page 0 gives "Report page 1".
        title.Format("Report page %u", m_page + 1);
        source = new PlotDataSource(document->GetGenerator().GetPage(int(m_page)),
                                    document->GetGenerator().PageText(int(m_page)), title);
    }
    if (PageHasSelection()) {
        CArchive ar(CArchive::store);
        ar.m_pDocument = document;
        AnnotateObjs::Store(ar, PageAnnotations()->GetSelected());
        const std::vector<uint8_t> bytes = ar.GetFile()->Detach();
        if (source == nullptr)
            source = new COleDataSource;
        source->CacheGlobalData(annotationFormat(), GlobalFromBytes(bytes.data(), bytes.size()));
    }
    if (source == nullptr)
        return false;
    // The clipboard owns the source from here on, so it must not be deleted.
    source->SetClipboard();
    return true;
}

void ReportView::Cut()
{
    // Exactly what was copied goes: the current page's selection, never another page's.
    if (!PageHasSelection() || !CopyToClipboard())
        return;
    PageAnnotations()->DeleteSelected();
    Invalidate();
}

bool ReportView::PasteAnnotations()
{
    CRptDoc* document = report();
    COleDataObject data;
    if (document == nullptr || !data.AttachClipboard() || !data.IsDataAvailable(annotationFormat()))
        return false;
    // Everything is read into a separate list first. If the data is damaged, the exception ends
    // the paste with the document's annotations unchanged.
    AnnotateObjs pasted;
    try {
        CArchive ar(blockBytes(data.GetGlobalData(annotationFormat())));
        ar.m_pDocument = document;
        pasted.Load(ar);
    } catch (const CException&) {
        return false;
    }
    if (pasted.empty())
        return false;
    // A report without lists would give no list for the current page, so they are made before
    // PageAnnotations is asked.
    if (!document->HasAnnotationLists())
        document->EnsureAnnotationPages();
    AnnotateObjs* list = PageAnnotations();
    if (list == nullptr)
        return false;
    while (!pasted.empty()) {
        std::unique_ptr<AnnotateObj> object = pasted.Remove(pasted.at(0));
        // Must precede the Add, as the moved pointer is empty afterwards. The objects keep the
        // coordinates they were stored with.
        InvalidateObject(*object);
        list->Add(std::move(object));
    }
    return true;
}

void ReportView::OnCut()
{
    Cut();
}

void ReportView::OnUpdateCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(PageHasSelection());
}

void ReportView::OnCopy()
{
    CopyToClipboard();
}

void ReportView::OnUpdateCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanCopy());
}

// An ID list takes precedence over annotations. Once that format is present, a failed read, an
// empty list or a refusal by the document ends the paste without trying the annotations.
void ReportView::OnPaste()
{
    CRptDoc* document = report();
    if (document == nullptr || document->IsBusy())
        return;
    COleDataObject data;
    if (!data.AttachClipboard())
        return;
    const CLIPFORMAT idFormat = RegisterClipboardFormat(kIdListFormat);
    if (data.IsDataAvailable(idFormat)) {
        ClipBoardIds list;
        try {
            CArchive ar(blockBytes(data.GetGlobalData(idFormat)));
            list.Serialize(ar);
        } catch (const CException&) {
            return;
        }
        if (list.ids.empty())
            return;
        // The document checks the project and says why it refuses.
        if (document->SetObjectsFromClipboard(list)) {
            // The report is rebuilt before the views are told of it.
            Regenerate();
            document->UpdateAllViews(nullptr, reporthint::kNewReport);
        }
        Invalidate();
        return;
    }
    // The policy bars only pasted annotations; an ID list is handled above regardless of it.
    if (!SysPolicyBase::NoAnnotationTools())
        PasteAnnotations();
}

void ReportView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    // Mirrors the conditions of OnPaste, so a change to one needs the same change in the other.
    pCmdUI->Enable(document != nullptr && !document->IsBusy() &&
                   (clipboardHas(RegisterClipboardFormat(kIdListFormat)) ||
                    (!SysPolicyBase::NoAnnotationTools() && clipboardHas(annotationFormat()))));
}

// Copying an area: a one-shot rubber band.

void ReportView::OnCopyArea()
{
    // Choosing the command again before dragging cancels it and puts the former cursor back.
    m_rubberBand = !m_rubberBand;
    if (m_rubberBand)
        m_previousCursor = SetCursor(LoadCursor(nullptr, IDC_CROSS));
    else
        SetCursor(m_previousCursor);
}

void ReportView::OnUpdateCopyArea(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanCopy());
    pCmdUI->SetCheck(m_rubberBand);
}

void ReportView::FinishRubberBand()
{
    {
        // Draws the band once more to erase it by XOR, in a scope of its own so that the window's
        // context is released before the rest.
        CClientDC dc(this);
        dc.DrawFocusRect(&m_bandRect);
    }
    const CRect band = m_bandRect;
    // The mode ends before the size check, so even an empty band uses up the command.
    m_tracking = false;
    m_rubberBand = false;
    SetCursor(m_previousCursor);
    if (band.Width() <= 0 || band.Height() <= 0)
        return;
    // The area as the window shows it, drawn again into a picture of the window's size.
    CRect client;
    GetClientRect(&client);
    CBitmap picture;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    picture.CreateCompatibleBitmap(&memory, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&picture);
    // Gives the memory context the window's zoom and scroll position, so that client pixels and
    // picture pixels coincide and the band can be cut out directly: a band from (40, 30) to (240,
    // 130) gives 200 by 100 pixels.
    OnPrepareDC(&memory);
    OnDraw(&memory);
    // The picture is selected out before its image is read.
    memory.SelectObject(old);
    if (picture.GetImage() == nullptr)
        return;
    // Made on the heap because it outlives this method: the medium hands the bitmap to the data
    // source, and the source goes to the clipboard.
    auto* area = new CBitmap;
    area->CreateFromImage(picture.GetImage()->copy(band.left, band.top, band.Width(), band.Height()));
    auto* source = new COleDataSource;
    STGMEDIUM medium;
    medium.tymed = TYMED_GDI;
    medium.hBitmap = area;
    source->CacheData(CF_BITMAP, &medium);
    source->SetClipboard();
}
