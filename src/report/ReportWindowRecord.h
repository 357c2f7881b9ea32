// The report window's preference record ("KestrawnPreviewWindow", "V6.0"): the report and editor zooms,
// the editor's switches, the method choice, snap settings, export and mail choices and the sign-off's
// channel locking, in the order the record has always had.
#pragma once

#include "SnapDef.h"
#include <framework/core/CString.h>

class CArchive;
class CRptDoc;

// The report editor's settings that outlive its views: kept for the process, stored with the window.
struct ReportEditorState
{
    double zoom = 1.0;
    int showMargins = 1;
    int currentSection = 0;
    int generatorDisplay = 0;
    int defaultsPage = 0;

    static ReportEditorState& Current();
};

struct ReportWindowRecord
{
    static constexpr const char* kOwner = "KestrawnPreviewWindow";
    static constexpr const char* kName = "V6.0";

    ReportEditorState editor;
    int openChoice = 0;
    CString chosenMethodName;
    SnapDef snap;
    CString exportExtension;
    CString exportFolder;
    int mailPdf = 1;
    int mailEmf = 0;
    int mailAscii = 0;
    double reportZoom = -1.0;
    int lockChannels = 0;

    // What the window, the document and the process hold now.
    static ReportWindowRecord Capture(const CRptDoc& document, double reportZoom);
    // Gives the document and the process their values back.
    void ApplyTo(CRptDoc& document) const;

    void Write(CArchive& ar) const;
    // Throws CArchiveException for a record that ends early; the caller keeps its defaults then.
    void Read(CArchive& ar);
};
