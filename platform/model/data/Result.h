// A processing result of one chromatogram, with its peaks. A store always adds a row: a result that
// replaces an earlier one names it in previousId, and that row is marked superseded, never overwritten.
// Standards can take their id before they are stored (AllocateId), so calibration points can refer to them.
//
// Results come in families: a main result owns its sub-results, its grouped results and its light-scattering
// companion (a GPCV result also its viscometry companion, ResultGPC). The family is stored and fetched as a
// whole; a copy (Clone, or the copy constructor) copies the whole family with its peaks but never
// chromatogram data, which the copy finds again by registration or by fetching.
#pragma once

#include <QDateTime>
#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <functional>
#include <iterator>
#include <memory>
#include <model/data/Chan2DDerived.h>
#include <model/data/ClonePtr.h>
#include <model/data/IntParam.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelFields.h>
#include <model/data/NotCopied.h>
#include <model/data/Peak.h>
#include <model/data/Results.h>
#include <model/data/SweepTool.h>
#include <model/data/TarnwickIntParam.h>
#include <optional>
#include <vector>

class ChromDB;
struct AuditRecord;

class Result : public CObject
{
    DECLARE_DYNCREATE(Result)

public:
    enum Kind
    {
        kStandard = 2,
        kUnknown = 3
    };
    // Where a stored member stands in its parent's family.
    enum FamilyRole
    {
        kMainResult = 0,
        kSubResultRole = 1,
        kGroupedRole = 2,
        kLightScatteringRole = 3,
        kViscometryRole = 4
    };

    Result() = default;
    Result(const Result&) = default;
    Result& operator=(const Result&) = default;
    ~Result() override;

    // A copy of the result and its whole family (its class kept), without chromatogram data.
    virtual std::unique_ptr<Result> Clone() const;
    // The stored class: 0 for a plain result; each kind of result names its own.
    virtual int ClassCode() const { return 0; }

    quint32 id = GetNULL_IDENT();
    quint32 previousId = GetNULL_IDENT(); // the stored result this one replaces
    quint32 chromId = GetNULL_IDENT();
    quint32 injId = GetNULL_IDENT();
    quint32 sampleSetId = GetNULL_IDENT();
    quint32 resultSetId = GetNULL_IDENT();
    quint32 vialId = GetNULL_IDENT();
    quint32 mainResultId = GetNULL_IDENT(); // null for a main result
    quint32 procMethId = GetNULL_IDENT();
    CString procMethName;
    quint32 calibId = GetNULL_IDENT();
    static constexpr int kPdaResultType = 3;
    int resultType = 1; // 3 PDA, 4 MS, 2 GPC, 6 GPC-viscometry
    int kind = 0;
    CString channel;
    double injVolume = 0.0;
    CString processedBy;
    CString computer;
    QDateTime processed;
    CString comments;
    // The conditions processing noted, each code followed by a blank ("LS15 P19 ").
    CString processingCodes;
    bool superseded = false;
    quint32 supersededBy = GetNULL_IDENT();
    Peaks peaks;
    int familyRole = kMainResult;
    int familyPos = 0;

    // The family, owned by the result.
    Results subResults{true};
    Results groupedResults{true};
    Result* GetLsResult() const { return m_lsResult.get(); }
    void SetLsResult(std::unique_ptr<Result> lsResult) { m_lsResult = std::move(lsResult); }
    // The detector of the light-scattering companion (ResultLS.cpp); empty without one.
    CString GetLsDetectorName() const;

    // Notes a processing condition once; true when the codes hold it.
    void NoteProcessingCode(const char* code);
    bool HasProcessingCode(const char* code) const;

    // The figures a GPC result shows in its row and the project's result table lists (Mn, Mw, Mz, Mz+1,
    // polydispersity, Mp, intrinsic viscosity, Mark-Houwink k and alpha, light-scattering Mw, Rg): stored
    // with the row, unset where the detectors gave none or the result is of another kind
    // (ResultGPC::UpdateFigures).
    static constexpr ModelFields::Computed kFigureFields[] = {
        {30610, "MN", 0, "Mn (g/mol)"},
        {30611, "MW", 0, "Mw (g/mol)"},
        {30612, "MZ", 0, "Mz (g/mol)"},
        {30613, "MZ1", 0, "Mz+1 (g/mol)"},
        {30614, "POLYDISPERSITY", 4, "Polydispersity"},
        {30615, "MP", 0, "Mp (g/mol)"},
        {30616, "INTRINSIC_VISCOSITY", 4, "Intrinsic Viscosity (mL/g)"},
        {30617, "MH_K", 6, "Mark-Houwink K (mL/g)"},
        {30618, "MH_ALPHA", 4, "Mark-Houwink a"},
        {30619, "LS_MW", 0, "Light Scattering Mw (g/mol)"},
        {30620, "RG", 2, "Rg (nm)"},
    };
    ModelFields::ComputedValues<std::size(kFigureFields)> figures;
    // Positions in kFigureFields.
    enum Figure
    {
        kFigureMn,
        kFigureMw,
        kFigureMz,
        kFigureMz1,
        kFigurePolydispersity,
        kFigureMp,
        kFigureIntrinsicViscosity,
        kFigureMhK,
        kFigureMhAlpha,
        kFigureLsMw,
        kFigureRg
    };
    // Sets the figures from what processing found: here the light-scattering companion's Mw and its
    // z-average radius of gyration; a GPC result adds its distribution's, a GPCV result its viscometry.
    virtual void UpdateFigures();

    // What the processing method asks of the result's figures; not stored with the result but given
    // again from the method whenever the result is made or read for review.
    Criteria criteria;
    // Appends the ids of the result's fields whose values lie outside its criteria.
    void CheckFaults(std::vector<int>& faulted) const;

    // The integration parameters the result was made with, when known: a loaded result takes a copy of
    // its processing method's, classic or of the curvature detector as the method integrates (never
    // stored with the result).
    std::optional<IntParam> intParams;
    std::optional<TarnwickIntParam> tarnwickParams;

    // The definition of the derived channel the result was made on, or null.
    ClonePtr<Chan2DDerived> derivedChannel;

    // The pattern sweep found for this result, or null; the reference and the sweep values it gave.
    ClonePtr<SweepTool> sweepTool;
    quint32 patternRefChromId = GetNULL_IDENT();
    double sweepShift = 0.0;
    double sweepScale = 1.0;
    CString sweepMessage;

    // The 2D chromatogram the result was made from, as someone else holds it (borrowed).
    void RegisterChrom2D(ChromDB* chrom) { *m_chrom2D = chrom; }
    ChromDB* GetChrom2D() const { return *m_chrom2D; }
    // The registered chromatogram, else the one of chromId fetched with its data and kept by the result;
    // null with `status` set when it cannot be read.
    ChromDB* FetchChrom2D(int* status = nullptr);
    // Frees the chromatogram the result fetched itself; with `unregister` it also forgets a registered one.
    void ClearFetchedChrom2D(bool unregister);

    static const FieldDefs& GetFieldDefs();

    static std::unique_ptr<Result> Make(int resultType);
    // A result of the stored class (0 plain; see ClassCode), or null for a class this library does not know.
    static std::unique_ptr<Result> MakeOfClass(int classCode);
    // A result of its stored class with its peaks and its family; null and `status` set when it cannot be
    // read.
    static std::unique_ptr<Result> FetchPoly(quint32 resultId, int* status = nullptr);
    // This result's own row and peaks, without the family.
    int Fetch(quint32 resultId);

    // Gives the result its id now (from the schema's sequence) without storing it.
    int AllocateId();
    // Adds the result, its peaks and its family in one transaction; the family of the result it replaces
    // is superseded with it. Refused with RESULT_STORED when its id is stored already, and with
    // RESULT_SUPERSEDED when the result it replaces was replaced by another store meanwhile. A refused
    // store leaves every id of the family as it was.
    int Store();
    // The trail's record of this result's storing, naming the injection, chromatogram and vial it was
    // found on (a null id as "-"); the caller gives user, station and project or writes it in context.
    AuditRecord StoredAuditRecord(quint32 injectionId, quint32 chromId, quint32 vialId) const;

    // Stored (not only allocated); with a method id, stored under that processing method.
    static bool FoundInDatabase(quint32 resultId);
    static bool FoundInDatabase(quint32 resultId, quint32 procMethId);
    static bool IsResultSupercededNow(quint32 resultId);
    static quint32 GetChromId(quint32 resultId);
    static int GetChromatogramOfResults(quint32 chromId, Ids& out); // current ones
    static int GetResultSetOfResults(quint32 resultSetId, Ids& out);

    // ---- What a stored result belongs to and was made with (ResultLinks.cpp); the null id where it has
    // none or is not stored.
    static quint32 GetInjId(quint32 resultId);
    static quint32 GetSampleSetId(quint32 resultId);
    static quint32 GetResultSetId(quint32 resultId);
    // The results made from an injection's channels that are listed (not removed).
    static int GetInjectionOfResults(quint32 injectionId, Ids& out);
    // The instrument method of the result's injection, its processing method, and the method set its
    // result set was processed with (the current version of that name).
    static void GetResultOfInstMeth(quint32 resultId, quint32& method);
    static void GetResultOfProcMeth(quint32 resultId, quint32& method);
    static void GetResultOfMethodSet(quint32 resultId, quint32& method);
    // The result a peak belongs to; a peak is named by its result's id, so this is that result while it
    // is stored.
    static void GetPeakOfResultEx(quint32 peakId, quint32& result);
    // The listed results quantitated with the curve's calibration (CalCurveQueries.cpp).
    static int GetCurveOfResults(quint32 curveId, Ids& out);
    static bool IsRemoved(quint32 resultId);

    // ---- Whether the user may open a stored result (ResultAccess.cpp)
    // The stored result's type (a PDA, MS, GPC or GPC-viscometry result's class gives its type 3, 4, 2
    // or 6); `isMs` tells whether a member of its family holds mass spectra. -1 when it is not stored.
    static int GetResultTypeAndIdMSresults(quint32 resultId, bool& isMs);
    // Whether the current project offers results of the type, as it offers the data they are made of:
    // PDA results (type 3) need project option 1, mass-spectral ones (type 4, or with mass spectra in the
    // family) option 5, GPC results (type 2) option 3 and GPC-viscometry results (type 6) option 4; these
    // are refused without a logged-on project. Every other type is offered everywhere.
    static bool IsResultAllowed(int resultType, bool isMs);

    // Keeps what integration found (the peaks with their times, areas and heights) and drops what
    // identification, quantitation and the molar-mass calculations added, in the whole family.
    void ClearExceptIntegration();
    // Marks the result of this type removed, with its audit record, in one transaction; its peaks and
    // family stay stored. MODEL_NOT_FOUND when no such result is listed any more.
    static int Remove(quint32 resultId, int resultType, bool audit, int ask);

protected:
    // What a kind of result keeps beside its row and peaks (GPC distributions and the like), stored
    // with the row in its transaction and fetched with it; a plain result keeps nothing more.
    virtual int storeContent() const { return 0; }
    virtual int fetchContent() { return 0; }
    // Drops what the kind of result calculated beyond its peaks.
    virtual void clearCalculated() {}
    // A member of the given role joins the family; the derived class takes the roles it keeps.
    virtual void adoptMember(std::unique_ptr<Result> member);
    // Calls f for every member of the family below this result, with its role and position.
    virtual void forEachMember(const std::function<void(Result&, int role, int pos)>& f);

    // Sets a figure unless processing could not give it.
    void setFigure(Figure figure, double value);

private:
    int insertFamily();
    int fetchFamily(int depth);
    std::vector<quint32*> familyIds();

    ClonePtr<Result> m_lsResult;
    NotCopied<ChromDB*> m_chrom2D;
    NotCopied<std::shared_ptr<ChromDB>> m_fetchedChrom2D;
};
