// The printing side of CView: the default steps, printing to a printer or a PDF file, and opening the
// preview in the main frame.
#include "AfxMessageBox.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CPreviewView.h"
#include "CView.h"
#include "CWinApp.h"
#include "ViewPrintAdapter.h"

#include <framework/ui/drawing/CPrinterDevice.h>

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // There is no print dialog: the view's own choices (range, output file) stand, kept consistent.
    CPrintDialogData& pd = pInfo->m_pd;
    if (pd.m_nMinPage < 1) {
        pd.m_nMinPage = 1;
    }
    if (pd.m_nMaxPage < pd.m_nMinPage) {
        pd.m_nMaxPage = pd.m_nMinPage;
    }
    return !(pd.m_bPrintToFile && pd.m_strOutputFile.IsEmpty());
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

CPageSetup CView::GetPageSetup() const
{
    return {};
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info)) {
        return;
    }
    const CPageSetup setup = GetPageSetup();
    const CString title = m_pDocument != nullptr ? m_pDocument->GetTitle() : GetWindowTextValue();
    std::unique_ptr<CPrinterDevice> device =
        info.m_pd.m_bPrintToFile ? CPrinterDevice::CreatePdf(info.m_pd.m_strOutputFile, setup, title)
                                 : CPrinterDevice::CreatePrinter(setup, title);
    if (!device) {
        AfxMessageBox("No printer is available.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ViewPrintAdapter adapter(this);
    const int pages = RunPrintJob(adapter, *device->GetDC(), info, title);
    // A run that could not start or whose output could not be kept must not pass for printed.
    if (!device->Finish(pages >= 0) || pages < 0) {
        AfxMessageBox("The document could not be printed.", MB_OK | MB_ICONEXCLAMATION);
    }
}

void CView::OnFilePrintPreview()
{
    CWnd* main = AfxGetMainWnd();
    auto* frame = main != nullptr && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main)
                                                                              : GetTopLevelFrame();
    if (frame == nullptr || frame->IsInPreviewMode()) {
        return;
    }
    CPrintInfo info;
    info.m_bPreview = true;
    if (!OnPreparePrinting(&info)) {
        return;
    }
    auto* preview = new CPreviewView(this, info, GetPageSetup());
    const Guard guard(preview);
    if (!preview->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), frame, 0)) {
        if (guard && preview->m_hWnd == nullptr) {
            delete preview; // never became a window, so nothing else deletes it
        }
        return;
    }
    frame->EnterPreviewMode(preview);
}
