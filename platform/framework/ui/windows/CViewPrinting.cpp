// The printing side of CView: the default steps, printing to a printer or a PDF file, and opening the
// preview in the main frame.
#include "AfxMessageBox.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CPreviewView.h"
#include "CPrintDialog.h"
#include "CView.h"
#include "CWinApp.h"
#include "ViewPrintAdapter.h"

#include <algorithm>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <resources/framework_ids.h>

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CPrintDialogData& pd = pInfo->m_pd;
    if (pd.m_nMinPage < 1) {
        pd.m_nMinPage = 1;
    }
    if (pd.m_nMaxPage < pd.m_nMinPage) {
        pd.m_nMaxPage = pd.m_nMinPage;
    }
    // A preview and a direct print keep the view's own choices; anything else asks the user.
    if (!pInfo->m_bPreview && !pInfo->m_bDirect) {
        CPrintDialog dialog(pd, this);
        if (dialog.DoModal() != IDOK) {
            return FALSE;
        }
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
    const CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetPageSetup() : CPageSetup();
}

void CView::OnFilePrint()
{
    // The dialog starts from the paper's printer and copies; what the user chooses there prints.
    CPageSetup setup = GetPageSetup();
    CPrintInfo info;
    info.m_pd.m_strPrinterName = setup.m_strPrinterName;
    info.m_pd.m_nCopies = static_cast<UINT>(std::max(1, setup.m_nCopies));
    if (!OnPreparePrinting(&info)) {
        return;
    }
    setup.m_strPrinterName = info.m_pd.m_strPrinterName;
    setup.m_nCopies = static_cast<int>(info.m_pd.m_nCopies);
    const CString title = m_pDocument != nullptr ? m_pDocument->GetTitle() : GetWindowTextValue();
    std::unique_ptr<CPrinterDevice> device =
        info.m_pd.m_bPrintToFile ? CPrinterDevice::CreatePdf(info.m_pd.m_strOutputFile, setup, title)
                                 : CPrinterDevice::CreatePrinter(setup, title);
    if (!device) {
        AfxMessageBox(IDS_PRINT_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ViewPrintAdapter adapter(this);
    const int pages = RunPrintJob(adapter, *device->GetDC(), info, title);
    // A run that could not start or whose output could not be kept must not pass for printed.
    if (!device->Finish(pages >= 0) || pages < 0) {
        AfxMessageBox(IDS_PRINT_FAILED, MB_OK | MB_ICONEXCLAMATION);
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
    preview->CreateToolBar(frame); // without its bar the preview still pages by keys and closes by Escape
}
