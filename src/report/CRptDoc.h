// The report document: the objects a report is generated for, the report method, and the page settings
// the report prints with. Its update hints are in ReportHints.h.
#pragma once

#include <cstdint>
#include <model/ui/MDocument.h>

class CRptDoc : public MDocument
{
    DECLARE_DYNCREATE(CRptDoc)
public:
    CRptDoc();
    ~CRptDoc() override;

    // Pages of the report last generated; 0 when none was.
    int NumPages() const { return m_numPages; }

    // Page setup: either printer-choice flag asks for the default printer; the orientation and paper size
    // are the printer's (DEVMODE values) unless overridden.
    bool useDefaultPrinter = false;
    bool printerChangedToDefault = false;
    int16_t orientation = 1;
    int16_t paperSize = 1;
    bool overrideOrientation = false;
    int16_t orientationOverride = 1;
    bool overridePaperSize = false;
    int16_t paperSizeOverride = 1;
    // The report method's page: rotated (landscape) and its paper kind (0 letter, 1 legal, 2 tabloid, 3 A4,
    // 4 A3).
    bool methodRotated = false;
    int methodPaperKind = 0;

protected:
    int m_numPages = 0;
};
