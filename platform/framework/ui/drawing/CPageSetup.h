// Page setup kept as plain data (the application's printer settings): orientation and paper by their
// DEVMODE numbers, margins, printer and resolution. Printer contexts and preview pages are made from it.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/drawing/DeviceMetrics.h>

class QPageLayout;

enum : short
{
    DMORIENT_PORTRAIT = 1,
    DMORIENT_LANDSCAPE = 2
};
enum : short
{
    DMPAPER_LETTER = 1,
    DMPAPER_TABLOID = 3,
    DMPAPER_LEDGER = 4,
    DMPAPER_LEGAL = 5,
    DMPAPER_EXECUTIVE = 7,
    DMPAPER_A3 = 8,
    DMPAPER_A4 = 9,
    DMPAPER_A5 = 11,
    DMPAPER_B5 = 13,
};

struct CPageSetup
{
    short m_nOrientation = DMORIENT_PORTRAIT;
    short m_nPaperSize = DMPAPER_A4;
    CRect m_rtMargin{1000, 1000, 1000, 1000}; // left, top, right, bottom in 0.01 mm
    CString m_strPrinterName;                 // empty: the system's default printer
    int m_nResolution = 600;                  // dots per inch of printer contexts and preview pages
    int m_nCopies = 1;

    // False for a paper number this program does not know (the setup then uses A4).
    static bool IsKnownPaper(short paper);
    // The sheet in 0.01 mm, turned for landscape.
    CSize GetPaperSize() const;
    QPageLayout ToPageLayout() const;
    // What a printer context of this setup answers to GetDeviceCaps.
    DeviceMetrics GetMetrics() const;
};
