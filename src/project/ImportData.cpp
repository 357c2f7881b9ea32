/*
 * Sends the chosen files to one importer, picked by the kind of the extension, and opens what came
 * in through the opener. Injection ids gather in `m_ids`, which is not emptied between calls; the
 * multi-chromatogram path keeps its own list of sample sets and does its own opening and
 * reporting. The flag `said` records that a message box was already accounted for, so that the
 * general one does not follow it.
 */
#include "ImportData.h"

#include "DataImporters.h"

#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <interchange/DetermineImportFileType.h>
#include <interchange/ImportFileKind.h>
#include <model/data/InstMeth.h>
#include <resources/Resources.h>
#include <resources/import_ids.h>

namespace {
constexpr DWORD kImportDialogFlags =
    OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr int kImportedInjectionsKind = 11;
constexpr int kImportedSampleSetsKind = 12;
constexpr unsigned kImportedInstrumentMethodFlags = 1;

void SayNothingImported()
{
    CMessageBoxWnd box(Resources::string(IDS_IMPORT_NOTHING), Resources::string(IDS_IMPORT_CAPTION),
                       MB_OK | MB_ICONQUESTION, 0);
    box.DoModal();
}
} // namespace

ImportData::ImportData(UINT titleId, const char* filter, Opener opener, CWnd* parent)
    : MFileDialog(titleId, TRUE, nullptr, nullptr, kImportDialogFlags, filter, parent),
      m_opener(std::move(opener))
{
}

void ImportData::GetSelectedFiles(std::vector<CString>& paths, CString& extension) const
{
    // Paths are appended, so the extension comes from the first new entry: with two paths already
    // in the list it is read from paths[2].
    const std::size_t first = paths.size();
    for (POSITION pos = GetStartPosition(); pos != nullptr;)
        paths.push_back(GetNextPathName(pos));
    extension = paths.size() > first ? GetExtPortionOnlyOfFile(paths[first]) : CString();
}

void ImportData::ImportFiles(const std::vector<CString>& paths, const CString& extension)
{
    const CWaitCursor wait;
    bool said = false;
    // Each kind goes to its own importer only: files of one kind fed to the others would be imported
    // twice or refused with errors that mean nothing for them.
    switch (ClassifyImportExtension(extension)) {
    case kImportKindNetCdf: {
        // All files are checked before the first is imported. One foreign file stops the whole
        // batch, yet the loop runs on so that each foreign file is named.
        bool allNetCdf = true;
        for (const CString& path : paths) {
            if (DetermineImportFileType(path.GetString()) == kImportOther) {
                MsgBoard::General(MsgBoard::Error, IDS_IMPORT_NOT_NETCDF, {path});
                allNetCdf = false;
            }
        }
        if (allNetCdf)
            ImportNetCdfFiles(paths, m_ids);
        else {
            AfxMessageBox(IDS_IMPORT_NOT_RECOGNISED, MB_OK | MB_ICONERROR);
            said = true;
        }
        break;
    }
    case kImportKindLegacyRaw:
        ImportVantryRawFiles(paths, m_ids);
        break;
    case kImportKindLegacyMulti:
        ImportMultiChromatogramFiles(paths);
        // Returns at once, since the code after the switch judges by `m_ids`, which this path does
        // not fill.
        return;
    case kImportKindAscii:
        ImportAsciiFiles(paths, &m_ids);
        // ImportAsciiFiles shows its own box when no file could be imported, so the general one is
        // held back.
        said = true;
        break;
    default:
        AfxMessageBox(IDS_IMPORT_NOT_RECOGNISED, MB_OK | MB_ICONERROR);
        return;
    }
    if (!m_ids.empty()) {
        // Has to come before the opening, so that the new sample set finds a method to name.
        EnsureInstrumentMethod();
        OpenImportedAsSampleSet(m_ids, kImportedInjectionsKind);
    } else if (!said) {
        SayNothingImported();
    }
}

void ImportData::ImportMultiChromatogramFiles(const std::vector<CString>& paths)
{
    Ids sets;
    ImportVantryMultiFiles(paths, sets);
    if (sets.empty()) {
        SayNothingImported();
        return;
    }
    OpenImportedAsSampleSet(sets, kImportedSampleSetsKind);
}

void ImportData::EnsureInstrumentMethod()
{
    std::vector<CString> names;
    // A failed query also ends here: a method is stored only when the project is known to have
    // none.
    if (Method::Names(Method::kInstrumentMethod, names) != 0 || !names.empty())
        return;
    InstMethDB method;
    method.flags = kImportedInstrumentMethodFlags;
    method.SetName(Resources::string(IDS_IMPORT_INSTRUMENT_METHOD));
    const ProjectContext* context = ProjectContext::Current();
    method.Store(context != nullptr ? context->UserName() : CString());
}

void ImportData::OpenImportedAsSampleSet(const Ids& ids, int kind) const
{
    // Calling an empty std::function would throw, so without an opener the import simply ends
    // here.
    if (!m_opener)
        return;
    if (kind == kImportedInjectionsKind)
        m_opener(ids, kModeImportedInjections, kind);
    else if (kind == kImportedSampleSetsKind)
        m_opener(ids, kModeImportedSampleSets, kind);
}
