// What a print or preview run tells the view about itself: page range, current page, the area to draw
// on this page and whether it is a preview.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>

using UINT = unsigned int;

// The choices of the print dialog, kept as plain data.
struct CPrintDialogData
{
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF; // unknown until the view sets it
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;
    UINT m_nCopies = 1;
    bool m_bPageRange = false; // the user chose pages from … to
    bool m_bSelection = false;
    bool m_bPrintToFile = false;
    CString m_strOutputFile;  // the PDF file when printing to a file
    CString m_strPrinterName; // empty: the system's default printer
};

class CPrintInfo
{
public:
    CPrintDialogData m_pd;
    bool m_bDirect = false;          // print without the dialog
    bool m_bPreview = false;         // drawing a preview page, not a printer page
    bool m_bContinuePrinting = true; // the view clears it to stop after this page
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1; // 1 or 2 pages side by side
    CString m_strPageDesc = "Page %u\nPages %u-%u\n";
    void* m_lpUserData = nullptr;
    CRect m_rectDraw; // the printable area of the current page, in logical units

    void SetMinPage(UINT page) { m_pd.m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_pd.m_nMaxPage = page; }
    UINT GetMinPage() const { return m_pd.m_nMinPage; }
    UINT GetMaxPage() const { return m_pd.m_nMaxPage; }
    UINT GetFromPage() const { return m_pd.m_bPageRange ? m_pd.m_nFromPage : GetMinPage(); }
    UINT GetToPage() const { return m_pd.m_bPageRange ? m_pd.m_nToPage : GetMaxPage(); }
    // Limits the run to pages from … to, as the dialog's page range does.
    void SetPageRange(UINT from, UINT to)
    {
        m_pd.m_bPageRange = true;
        m_pd.m_nFromPage = from;
        m_pd.m_nToPage = to;
    }
};
