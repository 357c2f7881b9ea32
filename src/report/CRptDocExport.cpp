// Writing the report to a file the user names.
#include "CRptDoc.h"

#include <QFileInfo>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFileDialog.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>

namespace {

// The word that starts a proposed file name, by object kind; none (0) for other kinds.
kw::res::StringId nameOfKind(int kind)
{
    switch (kind) {
    case 2: return IDS_REPORT_NAME_PROJECT;
    case 3: return IDS_REPORT_NAME_CHROMATOGRAM;
    case 4: return IDS_REPORT_NAME_RESULT;
    case 6: return IDS_REPORT_NAME_LC_CURVE;
    case 7: return IDS_REPORT_NAME_CALIBRATION;
    case 8: return IDS_REPORT_NAME_MWD_CURVE;
    case 9: return IDS_REPORT_NAME_CUSTOM_FIELD;
    case 10: return IDS_REPORT_NAME_COMPONENT;
    case 17: return IDS_REPORT_NAME_METHOD;
    case 18: return IDS_REPORT_NAME_SAMPLE_SET;
    case 20: return IDS_REPORT_NAME_INJECTION;
    case 21: return IDS_REPORT_NAME_RESULT_SET;
    case 22: return IDS_REPORT_NAME_AUDIT_TRAIL;
    case 23: return IDS_REPORT_NAME_PROJECT_AUDIT;
    case 24: return IDS_REPORT_NAME_SYSTEM_AUDIT;
    case 84: return IDS_REPORT_NAME_VALIDATION;
    default: return {};
    }
}

} // namespace

// Joins the kind's word, a space and the id, without an extension. Kind 4 with an entry starting
// at id 120 gives the result word and " 120"; without a current entry only the word is left.
void CRptDoc::GetDefaultFileName(CString& name) const
{
    name.Empty();
    if (const kw::res::StringId word = nameOfKind(m_kind); word.value != 0)
        name = Resources::string(word);
    if (m_currentEntry < int(m_entries.size()) && !m_entries[size_t(m_currentEntry)].empty())
        name.AppendFormat(" %d", int(m_entries[size_t(m_currentEntry)].front()));
}

// The compare expects no leading dot, so "PDF" matches while ".pdf" gives -1.
int CRptDoc::FileFormatOfExtension(const CString& extension)
{
    const QString ext = extension.toQString().toLower();
    if (ext == QLatin1String("pdf"))
        return RgRepGen::kPdf;
    if (ext == QLatin1String("txt"))
        return RgRepGen::kText;
    if (ext == QLatin1String("emf"))
        return RgRepGen::kEmf;
    return -1;
}

// A locked method, a user without the right and an unchanged method pass without a question, but
// only while a project is current. Without a project the answer is false and the message shows an
// empty project name.
bool CRptDoc::ConfirmMethodSavedForOutput(bool& savedNow)
{
    // Users without the right to save report methods cannot be asked to.
    constexpr int kSaveMethodRight = 41;
    savedNow = false;
    const ProjectContext* context = ProjectContext::Current();
    if (context != nullptr &&
        (m_method.IsLocked() || !context->UserHasPrivilege(kSaveMethodRight) || !IsModified()))
        return true;
    // A true from SaveModifiedMethod is not enough here. SaveMethod clears the modified flag only
    // after storing, so testing the flag again shows that the method was really saved.
    if (context != nullptr && SaveModifiedMethod() && !IsModified()) {
        savedNow = true;
        return true;
    }
    AfxMessageBoxFormat(IDS_REPORT_SAVE_BEFORE_OUTPUT, MB_OK | MB_ICONEXCLAMATION, 0, m_method.GetName(),
                        context != nullptr ? context->ProjectName() : CString());
    return false;
}

void CRptDoc::RegenerateAndRefresh()
{
    // Without this flag Generate would return at once and keep the old pages.
    m_needsGeneration = true;
    Generate();
    BurnAnnotations();
}

bool CRptDoc::ConfirmOutput()
{
    bool savedNow = false;
    if (!ConfirmMethodSavedForOutput(savedNow))
        return false;
    // A method saved just now may print its own name and state on the pages.
    if (savedNow)
        RegenerateAndRefresh();
    return true;
}

bool CRptDoc::GenerateForOutput()
{
    Generate();
    // Generate also answers 0 when the user broke it off, so the page count decides whether there
    // is something to write.
    if (NumPages() == 0)
        return false;
    BurnAnnotations();
    return true;
}

void CRptDoc::withMethodActive(const std::function<void()>& output)
{
    // Both values are saved and put back, not reset to fixed ones, so this can run inside work
    // that has already cleared m_idle or set another active method.
    const bool idle = m_idle;
    const RptMethod* active = m_generator.GetActiveMethod();
    m_generator.SetActiveMethod(&m_method);
    m_idle = false;
    {
        CWaitCursor wait;
        output();
    }
    m_generator.SetActiveMethod(active);
    m_idle = idle;
}

bool CRptDoc::WriteFile(const CString& path, int format)
{
    bool written = false;
    withMethodActive([&] { written = m_generator.SendToFile(path, format, ",", "\r\n", "'"); });
    return written;
}

void CRptDoc::Export()
{
    // The order counts: a method saved in ConfirmOutput makes it generate again, and
    // GenerateForOutput then reuses those pages if that succeeded.
    if (!ConfirmOutput() || !GenerateForOutput())
        return;
    CString proposal;
    GetDefaultFileName(proposal);
    proposal = exportFolder + proposal;
    kw::res::StringId filter = IDS_REPORT_FILTER_PDF;
    if (FileFormatOfExtension(exportExtension) == RgRepGen::kText)
        filter = IDS_REPORT_FILTER_TEXT;
    else if (FileFormatOfExtension(exportExtension) == RgRepGen::kEmf)
        filter = IDS_REPORT_FILTER_PICTURE;
    CFileDialog dialog(FALSE, "pdf", proposal, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       Resources::string(filter));
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const CString extension = dialog.GetFileExt();
    // The format follows the extension of the chosen name, not the filter shown: "a.emf" writes
    // EMF.
    if (!WriteFile(path, FileFormatOfExtension(extension))) {
        AfxMessageBoxFormat(IDS_REPORT_EXPORT_FAILED, MB_OK | MB_ICONEXCLAMATION, 0, path);
        return;
    }
    CString folder = CString(QFileInfo(path.toQString()).absolutePath());
    // The next proposal puts this folder directly before the file name, so it must end in a slash:
    // "/reports" becomes "/reports/", while "/" stays. Cancelled or failed exports leave the
    // remembered values alone.
    if (!folder.IsEmpty() && folder.Right(1) != "/")
        folder += "/";
    exportFolder = folder;
    exportExtension = extension;
}
