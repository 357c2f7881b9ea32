/*
 * Carries the report window's settings between the open document, the process-wide
 * ReportEditorState and SnapDef, and an archive. Capture gathers the values and Write stores them;
 * Read loads them and ApplyTo hands them back. Write and Read must keep the same field order and
 * widths, since the stream is read purely by position.
 */
#include "ReportWindowRecord.h"

#include "CRptDoc.h"
#include <framework/core/CArchive.h>

namespace {
constexpr int32_t kLeadingValue = 6;
} // namespace

ReportEditorState& ReportEditorState::Current()
{
    static ReportEditorState state;
    return state;
}

ReportWindowRecord ReportWindowRecord::Capture(const CRptDoc& document, double reportZoom)
{
    ReportWindowRecord record;
    record.editor = ReportEditorState::Current();
    record.openChoice = document.openChoice;
    record.chosenMethodName = document.chosenMethodName;
    record.snap = SnapDef::Current();
    record.exportExtension = document.exportExtension;
    record.exportFolder = document.exportFolder;
    record.mailPdf = document.mailPdf;
    record.mailEmf = document.mailEmf;
    record.mailAscii = document.mailAscii;
    record.reportZoom = reportZoom;
    record.lockChannels = document.lockChannels;
    return record;
}

// The report zoom is not handed on here: it stays in the record for the caller, who also supplies
// it to Capture.
void ReportWindowRecord::ApplyTo(CRptDoc& document) const
{
    ReportEditorState::Current() = editor;
    document.openChoice = openChoice;
    document.chosenMethodName = chosenMethodName;
    SnapDef::Current() = snap;
    document.exportExtension = exportExtension;
    document.exportFolder = exportFolder;
    document.mailPdf = mailPdf;
    document.mailEmf = mailEmf;
    document.mailAscii = mailAscii;
    document.lockChannels = lockChannels;
}

void ReportWindowRecord::Write(CArchive& ar) const
{
    ar << kLeadingValue << editor.zoom << int32_t(editor.showMargins) << int32_t(editor.currentSection)
       << int32_t(editor.generatorDisplay) << int32_t(openChoice) << chosenMethodName;
    // Serialize is one non-const function for both directions. When storing it only reads the
    // values, so the cast changes nothing in the record.
    const_cast<SnapDef&>(snap).Serialize(ar);
    ar << exportExtension << exportFolder << int32_t(mailPdf) << int32_t(mailEmf) << int32_t(mailAscii) << reportZoom
       << int32_t(lockChannels) << int32_t(editor.defaultsPage);
}

void ReportWindowRecord::Read(CArchive& ar)
{
    int32_t leading = 0, margins = 0, section = 0, display = 0, choice = 0, pdf = 0, emf = 0, ascii = 0, lock = 0,
            page = 0;
    // Filled apart from *this and copied over at the end, so an exception midway leaves the record
    // as it was.
    ReportWindowRecord read;
    ar >> leading >> read.editor.zoom >> margins >> section >> display >> choice >> read.chosenMethodName;
    read.snap.Serialize(ar);
    ar >> read.exportExtension >> read.exportFolder >> pdf >> emf >> ascii >> read.reportZoom >> lock >> page;
    read.editor.showMargins = margins;
    read.editor.currentSection = section;
    read.editor.generatorDisplay = display;
    // Held to 0 to 4 whatever was stored: 7 becomes 4 and -1 becomes 0.
    read.openChoice = std::clamp(int(choice), 0, 4);
    read.mailPdf = pdf;
    read.mailEmf = emf;
    read.mailAscii = ascii;
    read.lockChannels = lock;
    read.editor.defaultsPage = page;
    *this = read;
}
