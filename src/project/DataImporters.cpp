/*
 * Brings chosen files into the current project with one function per file family. Each asks for
 * the sign-off first and stops with 1 if it is not given, then hands the paths to an interchange
 * importer and audits what came back. The netCDF and raw imports get chromatogram ids and go from
 * these to injections, the multi import goes from them to sample sets, and the ASCII importer
 * yields injections directly. The caller's id list also serves as the memory of what was audited:
 * an id already in it gets no second audit.
 */
#include "DataImporters.h"

#include <QFileInfo>
#include <base/data/AuditorBase.h>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/SignOffDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <interchange/DetermineImportFileType.h>
#include <interchange/ImpFileVantryMm.h>
#include <interchange/ImpFileVantryRW.h>
#include <interchange/ImportAIA2DFile.h>
#include <interchange/ImportAIAMSFile.h>
#include <interchange/ImportAsc2DFile.h>
#include <interchange/InterchangeStatus.h>
#include <model/data/ChromDB.h>
#include <model/data/ModelDb.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/import_ids.h>

namespace {
constexpr int kImportObjectType = 3; // the sign-off's object type of imported data
constexpr int kImportSignOffCategory = 6;
constexpr int kProjectOptionMassSpectra = 5;
constexpr int kImportWarning = MsgBoard::Error;

// The signature an import was given: stored with the audit record of each record the import brought, as
// one change, since the importers store their files before the records are known. A failure is told once.
class ImportSignature
{
public:
    // Only an answer of 0 lets the import go on. The object prompted here is the one Audit stores
    // from, so a single prompt serves each id of the import.
    bool Given()
    {
        return m_signOff.PromptForSignoffIfNeeded(kImportObjectType, kImportSignOffCategory) == 0;
    }
    // The first step that fails leaves its code in `rc` and the later steps are skipped. Nothing
    // is returned to the caller, so a failed audit does not stop the import.
    void Audit(int action, IDENT id)
    {
        ModelDb::Transaction transaction;
        int rc = transaction.Status();
        if (rc == 0)
            rc = m_signOff.StoreSigned(*transaction.Connection(), id, 0);
        if (rc == 0)
            rc = AuditorBase::Create(action, CString(QString::number(id)));
        // End receives the outcome so far and its answer replaces `rc`, so a failure while ending
        // the transaction is reported as well.
        rc = transaction.End(rc);
        // Once SignatureStored has answered false for a failure, `m_told` is true and later
        // failures of the same import skip the call.
        if (rc != 0 && !m_told)
            m_told = !SignatureStored(rc);
    }

private:
    SysObjSignOff m_signOff;
    bool m_told = false;
};

CString ImportFileNameOf(const CString& path)
{
    return CString(QFileInfo(path.toQString()).fileName());
}

// A refusal of the library, named on the message centre with the file it concerns.
int ReportImportRefusal(const ErrRet& refusal)
{
    // Only a real refusal is posted; the code is returned either way, and importers that stop on a
    // refusal pass it on as their own answer.
    if (!refusal.IsOk())
        MsgBoard::General(kImportWarning, IDS_IMPORT_FILE_REFUSED,
                          {refusal.file, CString(InterchangeStatusText(refusal.code)),
                           CString(QString::number(refusal.code))});
    return refusal.code;
}

// An injection that came with results is audited through them: each result, up to the first that
// belongs to a result set, which stands for the rest; one without results by itself.
void AuditImportedInjection(ImportSignature& signature, IDENT injection)
{
    Ids results;
    // A failed lookup is treated like an empty one, so the injection still gets an audit record.
    if (Result::GetInjectionOfResults(injection, results) != 0 || results.empty()) {
        signature.Audit(kAuditInjectionImported, injection);
        return;
    }
    for (const IDENT result : results) {
        // With results 7, 8 and 9, where 8 belongs to set 40, the records are for 7 and then 40; 9
        // is not reached.
        const IDENT set = Result::GetResultSetId(result);
        if (set != GetNULL_IDENT()) {
            signature.Audit(kAuditResultSetImported, set);
            return;
        }
        signature.Audit(kAuditResultImported, result);
    }
}

// The injection of each chromatogram, audited the first time it is met.
void CollectImportedInjections(ImportSignature& signature, const Ids& chromIds, Ids& injIds)
{
    for (const IDENT chrom : chromIds) {
        // A chromatogram without an injection has nothing to audit and is passed over.
        const IDENT injection = ChromDB::GetInjId(chrom);
        if (injection == GetNULL_IDENT())
            continue;
        // Find answers below 0 for an unknown id. The test has to come before Add, or each
        // injection would look known and none would be audited. Ids the caller already had in the
        // list count as met.
        if (injIds.Find(injection) < 0)
            AuditImportedInjection(signature, injection);
        injIds.Add(injection);
    }
}
} // namespace

int ImportNetCdfFiles(const std::vector<CString>& paths, Ids& injIds)
{
    ImportSignature signature;
    if (!signature.Given())
        return 1;
    const ProjectContext* context = ProjectContext::Current();
    // Without a current project the option counts as missing, and spectra files are then named and
    // left out.
    const bool massSpectraAllowed = context != nullptr && context->HasOption(kProjectOptionMassSpectra);
    std::vector<CString> chromatograms;
    std::vector<CString> massSpectra;
    for (const CString& path : paths) {
        switch (DetermineImportFileType(path.GetString())) {
        case kImportAiaChromatogram:
            chromatograms.push_back(path);
            break;
        case kImportAiaMassSpectra:
            if (massSpectraAllowed)
                massSpectra.push_back(path);
            else
                MsgBoard::General(kImportWarning, IDS_IMPORT_MS_NO_OPTION, {ImportFileNameOf(path)});
            break;
        default:
            // The file is named and skipped; the loop goes on, so the other files can still be
            // imported.
            MsgBoard::General(kImportWarning, IDS_IMPORT_NETCDF_OTHER, {ImportFileNameOf(path)});
        }
    }
    Ids chromIds;
    // If neither list holds a file, no importer runs and `answer` keeps its default state.
    ErrRet answer;
    // Chromatograms and spectra chosen together: the chromatograms are what the person meant to bring.
    if (!chromatograms.empty())
        answer = ImportAIA2DFile::Import(chromatograms, chromIds);
    else if (!massSpectra.empty())
        answer = ImportAIAMSFile::ImportChroms(massSpectra, chromIds);
    // Leaving here means that nothing of a refused import is audited or added to `injIds`.
    if (!answer.IsOk())
        return ReportImportRefusal(answer);
    CollectImportedInjections(signature, chromIds, injIds);
    return 0;
}

int ImportAsciiFiles(const std::vector<CString>& paths, Ids* injIds)
{
    // Tested before the prompt, so that nobody signs for an import that has nowhere to put its
    // ids.
    if (injIds == nullptr)
        return 1;
    ImportSignature signature;
    if (!signature.Given())
        return 1;
    Ids imported;
    std::vector<ErrRet> refused;
    const int count = ImportAsc2DFile::Import(paths, imported, &refused);
    // Refusals are posted even when other files came in, since one import can have both.
    for (const ErrRet& refusal : refused)
        ReportImportRefusal(refusal);
    for (const IDENT injection : imported) {
        // Checked against the caller's list, so an injection that is repeated or was there before
        // is audited and added no second time.
        if (injection == GetNULL_IDENT() || injIds->Find(injection) >= 0)
            continue;
        signature.Audit(kAuditInjectionImported, injection);
        injIds->Add(injection);
    }
    // Of three files, a count of 0 gives the error and 1, a count of 2 the warning and 0, and a
    // count of 3 just 0.
    if (count == 0) {
        AfxMessageBox(IDS_IMPORT_NOT_RECOGNISED, MB_OK | MB_ICONERROR);
        return 1;
    }
    if (count < static_cast<int>(paths.size()))
        AfxMessageBox(IDS_IMPORT_SOME_REFUSED, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int ImportVantryRawFiles(const std::vector<CString>& paths, Ids& injIds)
{
    ImportSignature signature;
    if (!signature.Given())
        return 1;
    Ids chromIds;
    const ErrRet answer = ImpFileVantryRW::Import(paths, chromIds);
    // On a refusal `injIds` stays as the caller passed it.
    if (!answer.IsOk())
        return ReportImportRefusal(answer);
    CollectImportedInjections(signature, chromIds, injIds);
    return 0;
}

int ImportVantryMultiFiles(const std::vector<CString>& paths, Ids& sampleSetIds)
{
    ImportSignature signature;
    if (!signature.Given())
        return 1;
    Ids chromIds;
    const ErrRet answer = ImpFileVantryMm::Import(paths, chromIds);
    if (!answer.IsOk())
        return ReportImportRefusal(answer);
    for (const IDENT chrom : chromIds) {
        const IDENT set = ChromDB::GetSampleSetId(chrom);
        // Several chromatograms can share a sample set: three of set 12 give one audit record and
        // one entry.
        if (set == GetNULL_IDENT() || sampleSetIds.Find(set) >= 0)
            continue;
        signature.Audit(kAuditSampleSetImported, set);
        sampleSetIds.Add(set);
    }
    // This looks at the caller's whole list, so sets it held before the call also keep the message
    // away. The answer is 0 in both cases.
    if (sampleSetIds.empty())
        AfxMessageBox(IDS_IMPORT_NO_SAMPLE_SET, MB_OK | MB_ICONINFORMATION);
    return 0;
}
