// The review document: the chromatograms, results and methods loaded for review, shared by the review
// window and the review-side windows (results, processing method, calibration, method set, pattern match,
// 3D, mass analysis). It keeps one entry per chromatogram or result shown (the views make them when the
// document announces what it fetched), the current entry, the current method set, processing method and
// calibration with their caches, and the integration undo and redo stacks. Its log-on is the program's
// log-on; it tells its views of every change and asks them before discarding their edits (hints in
// ReviewHints.h). Everything runs on the user-interface thread; the busy flag only keeps commands out
// while a long command lets messages through.
#pragma once

#include "FullChroms.h"
#include "IntegrationStack.h"
#include "ReviewPeakFieldCopies.h"
#include "RvDatas.h"
#include "SpectraMarker.h"

#include <array>
#include <base/data/Ids.h>
#include <dialogs/PMModFlagsCache.h>
#include <framework/core/CString.h>
#include <framework/ui/automation/AutomationTypes.h>
#include <framework/ui/automation/ReviewAutomation.h>
#include <framework/ui/windows/CWnd.h>
#include <functional>
#include <map>
#include <memory>
#include <model/data/CalibCache.h>
#include <model/data/Library.h>
#include <model/data/MSMatch.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMethCache.h>
#include <model/data/Result.h>
#include <model/data/Spectra.h>
#include <model/data/UVMatch.h>
#include <model/ui/MDocument.h>
#include <processing/Chroms.h>
#include <vector>

class CCmdUI;
class Chrom2D;
class Chrom2DDerived;
struct GrPeak;
class Chrom3D;
class CView;
class DefTable;
class DrawDef2D;
class PMTableDefs;
class ProcMethPDA;
class ProcMethWizard;
class ResultGPC;
class Method;
struct IntParam;
struct CalCurveLC;
struct PeakFieldRow;
struct ProcMethParams;
struct SmoothAndOffsetParams;
struct TarnwickIntParam;
class TreeDBar;
struct TreeNotify;
class SysObjSignOff;

// Sent by the review document to the review window once it logged on: a window made before the log-on
// (review started by another program) makes its panes then.
inline constexpr UINT WM_REVIEW_LOGGED_ON = WM_USER + 12;

// The chromatogram markers of the entries (ChromMarker windows of the review views), owned by the list.
using ChromMarkers = MTypedPtrArray<CWnd*>;

class ReviewDoc : public MDocument, public automation::ReviewAutomation
{
    DECLARE_DYNCREATE(ReviewDoc)
public:
    ReviewDoc();
    ~ReviewDoc() override;

    // ---- Lifetime
    // The document base's log-on hook: the untitled method set, the spare entry's results, the pattern
    // defaults, the review-ready flag; then the review window, when it exists, makes its panes.
    void OnLogOn() override;
    // Empties the document: entries, rows, unused temporary chromatograms, method set, spare results, the
    // automation sink. Before anything was loaded only the framework's emptying runs.
    void DeleteContents() override;
    // Empties the review and gives it a fresh untitled method set (a copy of the template set when one is
    // stored) and processing method; `keep` keeps the method-set preparation of the loads.
    void ClearReview(bool keep);
    // Asks, in a fixed order, whether to save the changed processing methods, the method set, the
    // calibration, the current results and the other results; 0 when the user cancelled, a view vetoed or
    // a save the user asked for failed. `closing` (exit, close, clearing) also releases every edit mark,
    // stores the window state and notes the temporary chromatograms to remove (ReviewDocPromptSave.cpp).
    virtual int PromptSaveChanges(bool closing);
    // The review window's frame never closes through the document.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // Routes commands; while busy, the document's commands do nothing and their items are disabled, except
    // those that must work during long commands.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- Views
    // The first view of the class; asking for CChromView skips CChromView2.
    CView* FindViewOfClass(const CRuntimeClass* viewClass) const;
    // Moves CChromView2 and then CChromView to the head of the view list; the list's head position.
    virtual POSITION PutPrimaryViewsFirst();
    TreeDBar* GetNavigatorBar() const { return m_navigatorBar; }
    void SetNavigatorBar(TreeDBar* bar) { m_navigatorBar = bar; }
    // Lets up to `count` pending messages through; a quit request met on the way is posted again.
    static void PumpMessages(int count);
    // Asks the views with a query hint (38, 33, 0xEDED0002, 0xEE02008A, 0xEE020327); false when one refused.
    bool ViewsAgree(UpdateHint<int> query);

    // ---- Entries
    // The entry of the main result of a sub-result's entry in `list`: the entry itself for an entry without
    // a sub-result (or the spare entry), null when it is not in the list or no main entry precedes it.
    RvData* GetMainEntry(RvData* entry, RvDatas& list);
    // Fills the spare entry for a chromatogram that has no entry of its own.
    RvData* FillSpareEntry(ChromDB* chrom, VialDB* vial, InjectionDB* injection);
    // Gives the entry's graphics its result's peaks, and those of its main entry and the family members
    // the main result shows with it (viscometry, light scattering and grouped results).
    void ShowEntryPeaks(RvData* entry);
    // The peaks as a chromatogram's graphic draws them, with the baselines they stand on.
    static std::vector<GrPeak> GraphicPeaks(const Chrom2D* chrom, const Peaks& peaks);
    // Whether the entry has related results; `complete` tells whether it and all its relatives are complete.
    bool IsEntryComplete(RvData* entry, bool* complete);
    // The stored chromatograms of an entry's family; true when the family has relatives.
    bool CollectEntryChroms(RvData* entry, ChromDB** own, ChromDB** visco, ChromDB** lightScattering,
                            std::vector<ChromDB*>& others);
    // Whether a stored chromatogram of the entry's family is locked.
    bool IsEntryLocked(RvData* entry, RvDatas& list, bool* hasRelated);
    // Takes an entry out of the review with its family and everything hanging on it, or keeps the family
    // aside; answers the entry to make current next (the caller makes it current).
    RvData* RemoveEntry(RvData* entry, bool dropRows, bool keepAside, bool fromKeptList);

    // ---- Loading
    // Opens objects of one kind in review (0 nothing, 3 chromatograms, 4 results, 18 sample sets,
    // 20 injections, 21 result sets), asking first whether they replace or join what is loaded; leaves
    // a method set and processing method ready in every case. Does nothing while busy.
    void LoadReviewData(short kind, Ids& ids);
    // A fresh current method set (the named one when the method-set option asks for it) and processing
    // method.
    void ResetMethodSetAndMethod();
    // Fetches stored chromatograms: 2D channels become entries, 3D data rows shown through the spare
    // entry. With `progress` the user can cancel between two ids; ids not fetched then leave the loaded
    // ids, so that loading them again fetches them.
    void LoadChromatograms(Ids& ids, bool progress);
    // Fetches results with their families into entries; cancelling works as for chromatograms.
    void LoadResults(Ids& ids, bool progress);

    // ---- The navigator
    // Shows or hides the navigator beside the review window.
    void ShowNavigator(bool show);
    // Lists the sample set (the injections, the result set) in the navigator and opens its first
    // injection; a result set's results become the loaded results.
    void ShowSampleSetInNavigator(Ids& ids);
    void ShowInjectionsInNavigator(Ids& ids);
    void ShowResultSetInNavigator(Ids& ids);
    // The injections of the loaded sample sets, as the database lists them now.
    int CountLoadedInjections() const;
    // The navigator chose an injection: its channels (in a result set's tree, its results) replace the
    // previous injection's entries, and the views hear of it (kNavigatorReload).
    void LoadNavigatorInjection(const TreeNotify& notify, quint32 injectionId);
    // Commands 22659 and 22660: the navigator's next or previous injection.
    void OnNextInjection();
    void OnPreviousInjection();
    void OnUpdateNextInjection(CCmdUI* pCmdUI);
    void OnUpdatePreviousInjection(CCmdUI* pCmdUI);

    // Command 22997: asks for the method-set option; kept on OK.
    void OnMethSetOptions();

    // ---- Channels derived from the current 3D data (ReviewDocDerivedChannels.cpp; commands 22635, 22733,
    // 22902, 22745). Each hands its channel to the method set, which announces it so that the chromatogram
    // view shows it, and empties Undo and Redo; nothing happens while busy or when a view refuses.
    // The 3D data of the current entry, or null.
    Chrom3D* CurrentData3D() const;
    // One wavelength or mass; `visibleLow`..`visibleHigh` the part of the data's axis the contour view
    // shows. False, with a message where one is due, when nothing was made.
    bool ExtractChannelAt(double value, double visibleLow, double visibleHigh);
    // The maximum plot of PDA data or the total ion current of MS data.
    bool MakeMaxPlotChannel();
    // A channel that switches at each peak of the current result to its wavelength of maximum absorbance
    // (base-peak mass for MS data).
    bool MakeTimedWavelengthChannel();
    // The current entry's derived channel: deleted from the method set when it is the only entry showing
    // it, else only the entry leaves the review.
    void RemoveCurrentChannel();
    // Whether the current entry's 3D data can give channels now (not while results are loaded).
    bool CanMakeDerivedChannels() const;
    // A single-value channel moved to `value` (its chromatogram marker, ReviewDocMoveDerived.cpp): Undo and
    // Redo empty, every entry showing it computes it again and a name made from its value follows the
    // value; hint 0xEE010034, each entry's hint 7, then 0xEE02028D with the old and new names. False when
    // the value lies outside the data's axis, which leaves the channel as it was.
    bool MoveDerivedChannel(Chan2DDerived* channel, double value);
    // Marks 3D data whose acquisition broke off complete with the data they have (privilege 127;
    // ReviewDocCompleteData.cpp): the stored row by its id, with audit record 540 naming it, in one
    // transaction; hint 35 follows. 0; 1 when refused (no right, still acquired, complete already); else
    // the store's code, which message 7669 reports.
    int CompleteData(Chrom3D& chrom);
    // A formula channel of the current 3D data (the formula checked already); false, with message 21354,
    // when a term lies outside the data.
    bool AddFormulaChannel(const CString& formula);
    // The extraction bar's texts, PDA or MS: the last applied and the history, newest first. A text goes
    // to the head of the history (moved there when present, else pushed in and the oldest dropped), but
    // the list's fixed texts never enter it.
    const CString& LastExtractText(bool ms) const { return ms ? m_msExtractText : m_pdaExtractText; }
    const std::vector<CString>& ExtractHistory(bool ms) const
    {
        return ms ? m_msExtractHistory : m_pdaExtractHistory;
    }
    void RememberExtractText(bool ms, const CString& text);

    // ---- The current entry
    // Makes the chromatogram's entry current, or the spare entry refilled for it when it has none; the
    // previous current entry, null when that was the spare entry now refilled.
    RvData* SetCurrentEntryByChrom(ChromDB* chrom);
    // As SetCurrentEntryByChrom, announced to the views; Undo and Redo are emptied when the current
    // results change family. Nothing happens when the entry is current already.
    void MakeEntryCurrent(ChromDB* chrom);
    // After the entry's sample information was read again: its 2D row shows the sample set (the loaded
    // one when one set is loaded), the vial and the injection anew (hint 11).
    void RefreshEntryRow(RvData* entry);
    // A stored result's sample set ran another sample-set method since its row was read.
    bool SampleSetMethodChanged(const RvData& entry) const;

    // ---- Navigation between entries, 2D channel rows and peaks (commands 22637, 22638, 22641, 22642,
    // 22897, 22898); each steps over nothing when there is no neighbour.
    void OnPrevious2DChrom();
    void OnNext2DChrom();
    void SelectNext2DChrom();
    void OnUpdatePrevious2DChrom(CCmdUI* pCmdUI);
    void OnUpdateNext2DChrom(CCmdUI* pCmdUI);
    void OnPreviousPeak();
    void OnNextPeak();
    void OnUpdatePreviousPeak(CCmdUI* pCmdUI);
    void OnUpdateNextPeak(CCmdUI* pCmdUI);
    void OnPreviousEntry();
    void OnNextEntry();
    void OnUpdatePreviousEntry(CCmdUI* pCmdUI);
    void OnUpdateNextEntry(CCmdUI* pCmdUI);
    // 22639 and 22640: the 3D row before or after the current entry's main chromatogram, made current
    // when the method set processes it as 3D data.
    void OnPrevious3DChrom();
    void OnNext3DChrom();
    void OnUpdatePrevious3DChrom(CCmdUI* pCmdUI);
    void OnUpdateNext3DChrom(CCmdUI* pCmdUI);

    // ---- Undo and redo (commands 23126 and 23268)
    void OnUndo();
    void OnUpdateUndo(CCmdUI* pCmdUI);
    void OnRedo();
    void OnUpdateRedo(CCmdUI* pCmdUI);
    void EmptyUndoRedo();
    // Before an action changes the entry's results: saves its family's state (from its main entry) on Undo
    // and empties Redo. False when the entry has no main entry.
    bool PushUndoState(RvData* entry, int kind);

    // ---- Integrating, applying methods and manual integration
    // Command 22632: integrates the current entry's family with the current method after queries 38 and
    // 0xEDED0002, with Undo (kind 1). A failed integration shows the engine's code and restores the
    // peaks from Undo. Its update handler keeps the document's item text.
    void OnIntegrate();
    void OnUpdateIntegrate(CCmdUI* pCmdUI);
    void IntegrateCurrentEntry();
    // Command 22625 and its callers: takes the method over into the entry and clears its result (Undo
    // kind 2 with pushUndo).
    void OnApplyProcMethod();
    void OnUpdateApplyProcMethod(CCmdUI* pCmdUI);
    void ApplyProcMethod(RvData* entry, bool pushUndo);
    // Brings the main entry's chromatograms and result in line with the current method; entry becomes
    // current.
    void ReapplyMethodToEntry(RvData* main, RvData* entry, Chroms& list1, Chroms& list2, bool quiet);
    // Gives the entry (or its main entry) an empty result of the type the current method makes; 1 when
    // the entry is null or has no chromatogram.
    int PrepareEntryResult(RvData* entry, bool withViscometry, bool entryOnly);
    // Carries the entry's processing state and stamp to its main entry and its family; with reattach the
    // family's entries show the chromatograms their results now name (always with force).
    void StampEntryResults(RvData* entry, bool takeMethod, bool stateOnly, bool reattach, bool force);
    // After the engine worked on the main entry's result, whose sub-result list it was handed without
    // ownership: the entries (`subEntries`) of sub-results it dropped go with them, those it added get
    // entries after the main entry, and the 3D data it dropped (`dropped`) or made (`extra`) go unless
    // something still shows them. The sub-result list owns its members afterwards.
    void CalcMsSpectraAndMasses(RvData* main, std::vector<RvData*>& subEntries, Chroms& dropped,
                                Chroms& extra);
    // Deletes a peak of the current entry's result by hand; false when it was not deleted (a failed
    // engine call restores the state from Undo).
    bool DeletePeak(int peakIndex, int runEngine, bool pushUndo);
    // One edit of the current entry's peaks by hand (a Proc::ManualType other than a delete) on the peak
    // peakIndex, recorded on the Undo stack as undoKind; false when it was refused (the entry is then as
    // it was and the user was told why).
    bool ManualEdit(int type, int undoKind, int peakIndex, double time1, double time2);
    // The user dragged the method's component `component` onto the current entry's peak at `time`: that
    // peak is named for it and the main entry quantitated on that naming, as a standard (the calibration
    // takes the point) or as an unknown. A refusal changes nothing and says why.
    void ManualQuant(const CString& component, double time);
    // Whether the user may quantitate by naming peaks: LC methods, the calibrating right.
    bool MayQuantitateByNaming() const;
    // Whether the current entry may be integrated by hand; gives its result its own parameters.
    bool PrepareManualIntegration();
    // The current entry's integration parameters inside `decoded`, the decoded parameters of the method
    // (the current one when null): the classic or the branded ones of the main or auxiliary set; null
    // for a method without them.
    IntParam* GetCurrentIntParam(ProcMethParams& decoded, ProcMeth* method = nullptr);
    TarnwickIntParam* GetCurrentTarnwickParam(ProcMethParams& decoded, ProcMeth* method = nullptr);
    // Whether the current parameters' timed events are usable; opens the processing-method window when not.
    bool CheckIntegrationEvents();
    // The entry adopts the chromatogram its result now links to; `previous` is the one it showed.
    void UpdateIonRatios(RvData* entry, ChromDB* previous);
    // The channel table's columns that edit an entry's offset and smoothing.
    static constexpr int kOffsetColumn = 28876;
    static constexpr int kSmoothingColumn = 31293;
    static constexpr int kSmoothingWidthColumn = 28871;
    // Follows the channel table's edit of the entry's offset or smoothing into the method and the entry;
    // true when the entry's channel could not be made to follow.
    bool OnSmoothingOffsetChanged(RvData* entry, bool checkChanged, int columnId, bool checked);
    // Command 23279: reads the growing sample sets or result sets of the navigator again.
    void OnRefreshNavigator();
    void OnUpdateRefreshNavigator(CCmdUI* pCmdUI);

    // ---- Methods
    // True when the name begins with the framework's untitled text.
    static bool IsUntitledMethodName(const CString& name);
    // The methods that review-mode marks for edit: the current method set and the processing methods.
    std::vector<Method*> MethodsForEdit() const;
    // Tells the views the current processing method, its integration parameters, flags and rate.
    void RefreshMethodViews();

    // ---- Processing methods and method sets (ReviewDocProcMeth*.cpp)
    // The method cache: a method taken in is returned (the one passed may be destroyed, when the cache
    // holds a copy of it); a method no longer current is dropped with its flags and calibrations after
    // the save prompts, unless entries still show its results (false then).
    ProcMeth* CacheProcMethod(ProcMeth* method);
    bool DumpProcMethod(ProcMeth* method, bool offerCalibrationSave, bool keepMethod, bool superseded,
                        bool keepModifiedCalibrations, bool replaced);
    // No current calibration, or one without points.
    bool IsCalibrationEmpty() const;
    static bool IsMethodAllowed(const ProcMeth* method);
    // False after a warning when the method's algorithm cannot process the result's light scattering.
    static bool CheckMethodFitsEntry(const Result* result, const ProcMeth* method);
    // The fitting method for an entry made current (true when the current method changed); `mode`
    // becomes the kind of the installed method's flags.
    bool SelectProcMethodForEntry(int mode, RvData* newEntry, RvData* previousEntry);
    // Whether the method-set line serves the channel, directly, through a GPC channel set or through
    // a derived channel of the set.
    static bool LineMatchesChannel(const CString& channel, const MethSetLine& line, const MethSet& set);
    bool CurrentMethodFitsResult(RvData* newEntry, RvData* previousEntry) const;
    bool IsSameSystemAndChannel(RvData* a, RvData* b);
    bool CalibrationFitsEntry(RvData* entry, const Calib* calib);
    bool IsCalibrationOnlyFromEntry(RvData* entry);
    // False after a warning when the project does not allow the method's algorithm, which is then reset
    // to the classic one.
    static bool CheckIntegrationAlgorithm(ProcMeth* method, bool processing);
    // Commands 22617, 22624 and 22743, and the method the method set names for the current entry.
    void OpenProcMethod(bool fromLoader, const CString& name = CString());
    void OnOpenProcMethod() { OpenProcMethod(false); }
    void RevertProcMethod();
    void ChooseMethodFromMethodSet(ProcMeth** watched);
    void AddPatternRegionsFromSweep();
    void OnUpdateRevertProcMethod(CCmdUI* pCmdUI);
    void OnUpdateAddPatternRegions(CCmdUI* pCmdUI);
    // Makes the set current (destroying the old one) and commands 22992, 22993 and 22996.
    void SetMethodSet(std::unique_ptr<MethSet> set, bool announceFirst, bool chooseMethod);
    void NewMethodSet();
    void OpenMethodSet();
    void RevertMethodSet();
    void OnUpdateRevertMethodSet(CCmdUI* pCmdUI);
    // The saves the prompts run: true when stored.
    bool SaveProcMethodCallback();
    bool SaveMethodSetCallback();

    // ---- Layouts and options kept per user in the preference store (ReviewDocPrefs*.cpp)
    // Reads the method-set option, the extraction texts and their histories; early in the log-on.
    void LoadMethSetOptions();
    // Reads the review options and, when the user stored them, the plot and table layouts; every table
    // then gets its fields and, when it holds no column, its default layout; hint 28 follows. Answers 1.
    int LoadReviewPlotDefs();
    int LoadReviewTableDefs(bool fetch);
    // Stores the options, the plot and the table layouts (command 22715; the main window's 23014 too);
    // false after telling the user once that some records could not be stored.
    bool StoreReviewPlotDefs();
    // Stores the method-set option and the extraction texts (at exit).
    void StoreMethSetOptions();
    // Asks, then deletes every stored preference of the user in this program; the layouts in memory stay
    // until the next log-on. False when busy, declined, or the deletion failed (the user was told).
    bool ResetReviewPreferences();
    void OnSavePreferences();
    void OnResetPreferences();
    void OnUpdateSavePreferences(CCmdUI* pCmdUI);
    void OnUpdateResetPreferences(CCmdUI* pCmdUI);
    // A plot's legend line for a chromatogram row (with its result or peak): "Name: value " for each field
    // of the definition's legend list. Restricted peak fields give nothing without privilege 115.
    static CString BuildChromInfoText(FullChrom* row, const DrawDef2D* def, const Result* result,
                                      const PeakFieldRow* peak);
    // The same for a bare chromatogram: its injection, vial and sample set are read first (the loaded
    // sample set, when the review shows one sample set or one result set).
    CString BuildChromInfoTextWithSampleInfo(ChromDB* chrom, const DrawDef2D* def, const Result* result,
                                             const PeakFieldRow* peak);
    // A calibration plot's legend line: "Name: value " for each field of the definition's legend list, read
    // from the calibration, else from the curve with its fit's figures; a field of neither gives its name
    // with an empty value.
    static CString BuildCalibInfoText(const DrawDef2D* def, const Calib* calib, const CalCurveLC* curve);
    // Takes the restricted peak fields out of `copy` unless the user holds privilege 115.
    void RemovePrivilegedPeakFields(FieldDefs& copy);

    // ---- Processing the current injection (ReviewDocProcess*.cpp)
    // Runs the current method set over the current entry's injection (or its 3D data): the old entries
    // go, the new results become entries, the first of them current. `chrom` is set by callers that dealt
    // with the entries kept aside.
    void ProcessCurrentInjection(ChromDB* chrom);
    // Whether the method set can process the current entry's data as it is loaded.
    bool CanProcessCurrent();
    // Command 22648 and its update.
    void OnProcess();
    void OnUpdateProcess(CCmdUI* pCmdUI);
    // Command 22568: the loaded chromatograms read what acquisition added since, and the plots show it.
    void OnRefreshAcquiredData();
    void OnUpdateRefreshAcquiredData(CCmdUI* pCmdUI);
    // The refresh of command 22568 while acquisition goes on, unless the chromatogram view is missing or
    // its plot zoomed.
    void RefreshChromUnlessZoomed();

    // ---- Calibration and quantitation (ReviewDocCalibrate*.cpp)
    // An entry that has just been processed and quantitated: nothing of it is stored or pending.
    static void MarkEntryQuantitated(RvData& entry);
    // Commands 22633 and 22634 and their rules: the current entry sent through the engine as a standard
    // or as an unknown against the calibration of the current method.
    void OnCalibrate();
    void OnUpdateCalibrate(CCmdUI* pCmdUI);
    void OnQuantitate();
    void OnUpdateQuantitate(CCmdUI* pCmdUI);
    // Read no database: they run at every idle update.
    bool CanCalibrateEntry();
    bool CanQuantitateEntry();
    void Calibrate();
    void Quantitate();
    // Makes the calibration that fits the current entry and method current; always 0.
    int SelectCalibrationForEntry(bool methodChanged);
    // Refits the current curve from its points; `invalidate` makes quantitations of the old calibration
    // stale. The caller sends hint 22.
    void RecalculateCalCurve(bool invalidate);
    // Clears the fit of every curve of the current calibration.
    void ClearCalibrationCurves();
    // Refits every curve of the current calibration under the current method's fit settings
    // (ReviewDocCalibGpc.cpp).
    void RefitCalibration();
    // Commands 22713 and 22722: actions on the component table of the processing-method views; 22714:
    // the GPC method's peak time from the selected peak (ReviewDocComponents.cpp).
    void OnComponentTableCommand();
    void OnComponentTableCommand2();
    void OnUpdateComponentTableCommand(CCmdUI* pCmdUI);
    void OnUpdateComponentTableCommand2(CCmdUI* pCmdUI);
    void OnTakeGpcPeakTime();
    void OnUpdateTakeGpcPeakTime(CCmdUI* pCmdUI);
    // Command 22734: coefficients of the GPC curve typed by hand.
    void OnEditManualCoefficients();
    void OnUpdateEditManualCoefficients(CCmdUI* pCmdUI);
    // Command 22723: another stored calibration of the current method becomes current
    // (ReviewDocCalibChoice.cpp).
    void OnSelectCalibration();
    void OnUpdateSelectCalibration(CCmdUI* pCmdUI);
    // Where the stored calibrations to choose from were made: the system and channel of the current
    // entry's main chromatogram, both empty without a current entry. False for an entry without one.
    bool CalibrationPlace(CString& system, CString& channel);
    // Command 22647: the method's components made from the current result's peaks
    // (ReviewDocFillComponents.cpp).
    void OnFillComponentsFromPeaks();
    void OnUpdateFillComponentsFromPeaks(CCmdUI* pCmdUI);
    // The name of a GPC method's one calibration curve.
    static constexpr const char* kGpcCurveName = "GPC";

    // ---- Calibration curves and components (ReviewDocCalCurves.cpp, ReviewDocComponents.cpp)
    // The LC calibration's curves follow the LC method's components; true when any changed.
    bool SyncCalCurvesToComponents();
    void SelectCalCurveByName(const CString& name);
    // Command 22691: recalculates the current curve when its points were edited.
    void ApplyCurveEdits();
    // Command 22626: empties the current calibration, which becomes a new, unstored one.
    void ClearCalibration();
    // Command 22706: back to the stored version of the current calibration, else emptied.
    void RevertCalibration();
    void OnQuantitateStandard();
    void OnUpdateQuantitateStandard(CCmdUI* pCmdUI);
    void OnRecalculateCurve();
    void OnUpdateRecalculateCurve(CCmdUI* pCmdUI);
    void OnClearCalibration();
    void OnUpdateClearCalibration(CCmdUI* pCmdUI);
    void OnRevertCalibration();
    void OnUpdateRevertCalibration(CCmdUI* pCmdUI);
    // Commands 22644 and 22643: the next or previous component of the current method.
    void OnNextComponent();
    void OnUpdateNextComponent(CCmdUI* pCmdUI);
    void OnPreviousComponent();
    void OnUpdatePreviousComponent(CCmdUI* pCmdUI);
    // Commands 22712 and 22943: the manual-integration option and marker tracking.
    void OnToggleManualIntegrationOption();
    void OnUpdateToggleManualIntegrationOption(CCmdUI* pCmdUI);
    void OnToggleMarkerTracking();
    void OnUpdateToggleMarkerTracking(CCmdUI* pCmdUI);

    // ---- Saving calibrations, standards' results and derived channels (ReviewDocSave*.cpp)
    // Whether a calibration save is allowed and due (command 22619, the save-changes prompt).
    bool CanSaveCalibration();
    // 0 when the calibration was stored or nothing needed storing; 1 when a view, a right, the user or a
    // check stopped it; the store's own code when the store failed. Every question comes before the first
    // write, and the standards' results and the calibration are stored in one transaction.
    int SaveCalibration();
    void SaveCalibrationOnPrompt();
    void OnSaveCalibration();
    void OnUpdateSaveCalibration(CCmdUI* pCmdUI);
    // Command 22730: the processing method stored under a new name, then the calibration stored with it; the
    // method under its former name keeps its stored calibration.
    void OnSaveCalibrationAs();
    void OnUpdateSaveCalibrationAs(CCmdUI* pCmdUI);
    // A point rests on a result stored under another processing method; a point's result is stored (or
    // loaded, and so stored with the calibration).
    bool HasPointsFromOtherMethods();
    bool AllPointResultsStored();
    // Points the result at the calibration and each of its peaks at the curve that quantitates it.
    static void LinkResultToCalibration(Result* result, const Calib* calibration, const ProcMeth* method);
    // Stores the result of a calibration standard's main entry under the id its points name; 0 when it is
    // in the database afterwards.
    int StoreStandardResult(RvData* entry, bool& askComment, CString& comment, bool& allStored);
    // The audit record of a stored result, with what could be found of its injection, chromatogram and
    // vial.
    void AuditStoredResult(RvData* entry);
    // True, after telling the user, when the entry's chromatogram or a related one is locked.
    bool CheckEntryLocked(RvData* entry);
    // Command 22621: the current entry's derived channel written as a chromatogram of its own, signed
    // where the project asks for it, and audited.
    void OnStoreDerivedChannel();
    void OnUpdateStoreDerivedChannel(CCmdUI* pCmdUI);

    // ---- Saving results (ReviewDocSaveResults*.cpp)
    // Command 22620 and the save prompt: the current entry's results may be stored / are stored.
    bool CanSaveCurrentResults();
    void SaveCurrentResults();
    // Command 22622, the save prompt and publishing: every changed result; true when none stayed unsaved.
    bool CanSaveAllResults();
    bool SaveAllResults();
    // Before save-all: every cached calibration saved, cached methods no line names offered for saving;
    // the answer of the last calibration save.
    int SaveModifiedMethodsAndCalibs();
    // Stores the entry's results with the method and calibration they were made with as a new result
    // version, asking for a comment as the project says; true when they are in the database afterwards.
    // `comment` is shared across a batch; `cancelled` becomes true when the comment dialog was cancelled;
    // mode 1 a single store, 3 a batch.
    bool StoreEntryResults(RvData* entry, CString& comment, bool& cancelled, int mode);
    // 0 to 3 groups of entries with unsaved results: the current entry, the other entries, those aside.
    int CountUnsavedResultGroups();
    void OnSaveResults();
    void OnUpdateSaveResults(CCmdUI* pCmdUI);
    void OnSaveAllResults();
    void OnUpdateSaveAllResults(CCmdUI* pCmdUI);
    // Command 22711: the selected GPC distribution named and its result stored with the typed comment.
    void OnNameDistribution();
    void OnUpdateNameDistribution(CCmdUI* pCmdUI);
    // On hint 0xDA0100F3: every processed, changed result loses all but its integration, and the entries
    // read their samples again.
    void ClearResultsExceptIntegration();
    // A method counts as changed for a store when part 1 to 4 is marked or it was never stored.
    static bool MethodNeedsStore(const PMModFlags* flags);

    // ---- Saving the processing method (ReviewDocSaveProcMethod*.cpp)
    // Stores the current processing method in place or, with saveAs (or when untitled), under a new name;
    // the loaded results, cached calibrations and method set follow it. 1 when stored; 0 when a view, the
    // right or the user stopped it or the store failed. forCalibration: a calibration save stores it first.
    int SaveProcMethod(bool saveAs, bool forCalibration);
    void SaveProcMethodAs();
    void OnSaveProcMethod();
    void OnSaveProcMethodAs();
    void OnUpdateSaveProcMethod(CCmdUI* pCmdUI);
    void OnUpdateSaveProcMethodAs(CCmdUI* pCmdUI);
    // Stores the method the processing-method wizard built (under a new name with saveAs) and makes it the
    // document's: flags, head of the cache, calibrations copied where chosen. 1 when the wizard may finish,
    // 0 when the store failed or was cancelled. The signature the wizard obtained is stored with the new
    // version, naming it.
    int SaveMethodFromWizard(ProcMeth* method, const CString& comment, bool saveAs, bool keepCalibration,
                             bool firstPass, SysObjSignOff& signOff);
    // Entries processed with the flags' method become unprocessed where its changed parts make their
    // results stale; onlyUnchanged spares entries with changes of their own.
    void MarkEntriesOfMethod(PMModFlags* flags, bool onlyUnchanged);
    // The method set follows a processing method now named newName (oldName before; empty: only the
    // current channel's line and the set's own name follow). otherChannel: the current calibration is
    // another channel's than the current chromatogram.
    void UpdateMethodSetNames(const CString& newName, const CString& oldName, bool otherChannel);

    // ---- Saving the method set (ReviewDocSaveMethSet.cpp)
    // Stores the set in place or under a new name once the views agree and it names no untitled
    // processing method; non-zero when stored. A text is first asked as a Yes/No question.
    int SaveMethodSet(bool saveAs, const CString* text);
    void SaveCurrentMethodSet();
    void SaveCurrentMethodSetAs();
    void OnSaveMethodSet();
    void OnSaveMethodSetAs();
    void OnUpdateSaveMethodSet(CCmdUI* pCmdUI);
    void OnUpdateSaveMethodSetAs(CCmdUI* pCmdUI);
    // Whether the set names an untitled processing method (its own name is dropped when it has lines).
    bool FindUntitledMethodNames(bool* inExpectedMass);

    // ---- New processing methods (ReviewDocNewMethod.cpp)
    // Command 22991: a new, untitled method of the kind the user picks becomes current.
    void OnNewProcMethod();
    void OnUpdateNewProcMethod(CCmdUI* pCmdUI);
    // Makes a new processing method current after offering to save the changed one: an LC method for
    // processing preference 0, a GPC method for 1, else the kind the user picks; with runWizard the
    // wizard builds it first.
    void NewProcessingMethod(bool runWizard, bool lightScatteringOnly);
    // Makes a method just made current: the new-method command's (fromWizard false) or a wizard's.
    void installNewProcMethod(ProcMeth* method, bool fromWizard, bool offerCalibrationSave,
                              bool keepCalibrations, bool keepModifiedCalibrations);
    // Command 22884 (ReviewDocWizard.cpp): the wizard on a new method or on the current one.
    void OnProcMethWizard();
    void OnUpdateProcMethWizard(CCmdUI* pCmdUI);
    // Runs the wizard for up to `passes` passes on the method (on a copy when it is the current one);
    // true when a pass was finished.
    bool RunProcMethWizard(ProcMeth* method, bool keepCalibration, bool series, bool lightScatteringOnly,
                           int passes);
    // The application's processing preference (0 LC, 1 GPC, 2 both); 0 until the application tells.
    static inline std::function<int()> processingPreference;
    // The processing type of a default method: GPC under processing preference 1, else LC.
    static int PreferredProcessingType();

    // ---- GPC, viscometry and light scattering (ReviewDocGpc*.cpp)
    // Makes the current method, the method set's GPC channel set and its one line fit the requested
    // detectors, checks the injection's channels, processes it and offers the method set for saving; false
    // when it stopped early (what it changed before stays). instrumentMethodName receives the method
    // set's instrument method.
    bool ProcessGpcDetectorSet(bool gpc, bool viscometry, bool lightScattering, CString& instrumentMethodName,
                               bool forCalibrationWizard);
    // Commands 23148, 23061, 23062, 23063, 23149 and 22900 with their updates.
    void OnProcessGpc();
    void OnProcessGpcViscometry();
    void OnProcessGpcLightScattering();
    void OnProcessGpcViscometryLightScattering();
    void OnProcessLightScattering();
    void OnLSCalibrationWizard();
    void OnUpdateProcessGpc(CCmdUI* pCmdUI);
    void OnUpdateProcessGpcViscometry(CCmdUI* pCmdUI);
    void OnUpdateProcessGpcLightScattering(CCmdUI* pCmdUI);
    void OnUpdateProcessGpcViscometryLightScattering(CCmdUI* pCmdUI);
    void OnUpdateProcessLightScattering(CCmdUI* pCmdUI);
    void OnUpdateLSCalibrationWizard(CCmdUI* pCmdUI);

    // ---- Windows the document borrows; each is forgotten when its window goes.
    void SetSampleTableView(CWnd* view) { m_pSampleTableView = CWnd::Guard(view); }
    void SetAuditView(CWnd* view) { m_pAuditView = CWnd::Guard(view); }
    CWnd* GetSampleTableView() const { return m_pSampleTableView.get(); }
    CWnd* GetAuditView() const { return m_pAuditView.get(); }

    // ---- The result audit viewer (ReviewDocResultAudit.cpp)
    // Opens the viewer for the document in a window of its own and answers its view, or null. Set by the
    // program: the viewer's library builds on this one.
    static inline std::function<CWnd*(ReviewDoc&)> openResultAudit;
    // Command 23284: the viewer, once per document (a second time the person is told it is open).
    void ShowResultAudit();
    void OnUpdateShowResultAudit(CCmdUI* pCmdUI);
    // Find next in the open result audit viewer's current page.
    void FindInResultAudit();
    void OnUpdateFindInResultAudit(CCmdUI* pCmdUI);
    // The viewer points at an injection in the navigator, and at the result of `key` (its id, or the
    // chromatogram id of a result not stored) in the channel table.
    void SelectInNavigator(quint32 injectionId);
    void SelectResultRow(quint32 chromId, quint32 key);

    // ---- The automation client's notification sink: each stored entry's result is fired into it (the
    // ReviewResultStored event); forgotten when the review is cleared or emptied.
    void SetNotifySink(const automation::ObjectRef& sink) { m_notifySink = sink; }
    const automation::ObjectRef& GetNotifySink() const { return m_notifySink; }

    // ---- Other programs drive the review (ReviewDocAutomation.cpp)
    bool GetVisible() override { return true; }
    // After the start-up the main window is maximised; during it the review frame and the main window
    // are restored (or both minimised when hidden).
    void SetVisible(bool visible) override;
    bool Initialize(const CString& user, const CString& project, const CString& node,
                    const CString& system) override
    {
        return MDocument::Initialize(user, project, node, system);
    }
    bool Confirm(const CString& user, const CString& project) override
    {
        return MDocument::Confirm(user, project);
    }
    bool Lock(bool lock) override { return MDocument::Lock(lock); }
    std::int32_t GetFrameHandle() override { return MDocument::GetFrameHandle(); }
    // Keeps the ids and asks the main window to load them (LoadPendingData) once the caller has its answer.
    void ReviewDataAsync(std::int16_t kind, const automation::IdList& ids) override;
    // One sink at a time: the same sink again answers 0 and is held once; another answers 170.
    std::int32_t SetNotification(const automation::ObjectRef& sink) override;
    std::int32_t ClearNotification() override;
    void SelectSystem(const CString& system, const CString& node) override;
    // The project window's answer; non-zero (1, nothing selected) without a project window.
    std::int32_t GetIds(automation::IdList& ids, std::int32_t kind) override;
    // Shows the review window and replaces what it holds, after the save question of Clear Review. While
    // busy, or when the user keeps the review, the caller gets an error and nothing is cleared.
    void ReviewData(std::int16_t kind, const automation::IdList& ids) override;
    void PreviewReport(std::int16_t kind, const automation::IdList& ids, const CString& method) override;
    void SetView(std::int32_t view) override;
    bool IsReady() override;
    // The word the main window's WM_USER+12 carries when the deferred ReviewData posted it.
    static constexpr WPARAM kPendingDataRequest = 0x5244;
    // Loads what the deferred ReviewData left, as the immediate one would; a busy review keeps it for
    // the next message.
    void LoadPendingData();
    // Switches to the report window and hands it the ids; false (nothing previewed) when the switch was
    // refused or there is no report document.
    bool HandToReport(const Ids& ids, int kind, const CString& method);

    // ---- Hand-offs to the report and to a sample table (ReviewDocHandOffs.cpp)
    // Commands 23249 (report the stored results), 23251 (save all, then report) and 23250 (the samples
    // behind the review in a sample table window).
    void OnReportStoredResults();
    void OnUpdateReportStoredResults(CCmdUI* pCmdUI);
    void OnSaveAllAndReport();
    void OnUpdateSaveAllAndReport(CCmdUI* pCmdUI);
    void OnOpenSampleSetTable();
    void OnUpdateOpenSampleSetTable(CCmdUI* pCmdUI);
    // The stored, unchanged results of the review (and of its result set) that nothing supersedes, in
    // ascending order, handed to the report.
    void ReportStoredResults();
    // What ReportStoredResults hands over, and how many results it leaves out as superseded.
    Ids StoredResultsToReport(int& superseded);
    // Stored and unchanged: a processed main entry whose result has an id and no change marks.
    static bool IsReportable(const RvData* entry);

    // ---- The vial label and pattern reference, the instrument method (ReviewDocReference.cpp)
    // Command 22729: corrects the label of the current chromatogram's vial (privilege 22, audited) and
    // makes the chromatogram the current method's pattern reference.
    void SetReferenceChromatogram();
    void OnUpdateSetReferenceChromatogram(CCmdUI* pCmdUI);
    // Command 22901: opens the chromatogram's instrument method in the instrument-method editor program.
    void EditInstrumentMethod();
    void OnUpdateEditInstrumentMethod(CCmdUI* pCmdUI);

    // ---- Loaded data
    // The kinds of object a load opens, as m_eLoadedClass holds them.
    static constexpr short kLoadedNothing = 0;
    static constexpr short kLoadedChroms = 3;
    static constexpr short kLoadedResults = 4;
    static constexpr short kLoadedSampleSets = 18;
    static constexpr short kLoadedInjections = 20;
    static constexpr short kLoadedResultSets = 21;
    int m_eLoadedClass =
        0; // 0 nothing, 3 chromatograms, 4 results, 18 sample sets, 20 injections, 21 result sets
    Ids m_loadedIds;
    Ids m_resultSetIds;
    Ids m_pendingIds;
    short m_ePendingClass = 0;
    bool m_bPendingData = false; // the deferred ReviewData waits for the main window's message
    int m_nReselectPos;
    int m_bReselectInEntries = 1;
    unsigned char m_bBusy = 0;
    FullChroms m_rows3D;
    FullChroms m_rows2D;
    RvDatas m_entries;
    ChromMarkers m_chromMarkers{true};
    // Chromatograms made temporary while the program runs; unused ones are removed when the document empties.
    Ids m_tempChromIds;
    RvData* m_pCurrentEntry = nullptr; // an element of m_entries, the spare entry, or null
    // Whether the result window shows its spectrum tool bar; kept here so a new window starts the same.
    int m_nSpectrumBarShown = 1;
    // Whether 3D data or a PDA or MS result is loaded.
    bool HasSpectralData() const;

    // ---- Method set
    int m_nMethSetMode = 0;
    CString m_methSetName;
    int m_bProcessOnSelect = 1;
    std::unique_ptr<MethSet> m_pMethSet;
    int m_bMethSetModified = 0;
    unsigned char m_bMethSetFresh = 0;
    unsigned char m_bMethSetFollow = 0;

    // ---- Integration undo and redo
    IntegrationStack m_undo{"Undo"};
    IntegrationStack m_redo{"Redo"};
    unsigned char m_bEventDisplay = 0;
    unsigned char m_bHandOffBusy = 0;

    // ---- Processing method and calibration (owned by their caches)
    ProcMeth* m_pProcMeth = nullptr;
    PMModFlags* m_pModFlags = nullptr;
    unsigned char m_bManualIntOption = 0;
    int m_nUntitledCount = 1;
    int m_nDistOption1 = 0;
    int m_nDistOption2 = 100;
    ProcMethCache m_procMethCache{false, true};
    PMModFlagsCache m_modFlagsCache{true};
    CalibCache m_calibCache{false, true};
    int m_nMarkerTracking = 1;
    Calib* m_pCalib = nullptr;
    CalCurve* m_pCurve = nullptr;
    unsigned char m_bCurveChanged = 0;
    unsigned char m_bCalibModified = 0;
    int m_bCurveStale = 0;

    // ---- Kept entries, rows, views' shared state
    RvDatas m_entriesAside;
    CString m_curveName;
    int m_nRowAnchor = -1;
    int m_nInsertAt = -1;
    std::array<double, 6> m_zoom; // x from, y from, x to, y to, z from, z to; -50000.0 unset
    double m_patternOffset = 0.0;
    double m_patternScale = 1.0;
    // The pattern region of the pattern-match views; a start of -50000.0 means none.
    double m_patternRegionStart = -50000.0;
    double m_patternRegionWidth = 0.0;
    // The distribution tab's slice list, kept for the next result window.
    int m_nDistSliceMode = 0;
    int m_nDistSliceCount = 100;
    unsigned char m_bMethSetPrepared = 0;
    CString m_pendingAcqMethSetName;
    unsigned char m_bWarnOnce = 1;
    unsigned char m_bSpectralResults = 0;
    unsigned char m_bCancelled = 0;
    CWnd* m_pProgressDlg = nullptr; // the load's progress window while it is up
    int m_nNavigatorCount = 0;
    Ids m_loadedResultIds;
    CString m_lastItemText;
    RvData m_spareEntry;
    std::unique_ptr<Result> m_pSpareResult3D3;
    std::unique_ptr<Result> m_pSpareResult3D4;

    // ---- Layouts of the review's channel, peak, fraction, result, spectrum, calibration and pattern-match
    // tables (each stored as the preference record "Review<name without m_p>"); made at log-on, gone when the
    // document empties.
    std::unique_ptr<DefTable> m_pChan2DTableDefs;
    std::unique_ptr<DefTable> m_pChan3DTableDefs;
    std::unique_ptr<DefTable> m_pPeakPdaTableDefs;
    std::unique_ptr<DefTable> m_pPeakMsTableDefs;
    std::unique_ptr<DefTable> m_pPeakLcTableDefs;
    std::unique_ptr<DefTable> m_pPeakCeTableDefs;
    std::unique_ptr<DefTable> m_pPeakGpcTableDefs;
    std::unique_ptr<DefTable> m_pPeakGpcvTableDefs;
    std::unique_ptr<DefTable> m_pPeakSubTableDefs;
    std::unique_ptr<DefTable> m_pPeakLcSubTableDefs;
    std::unique_ptr<DefTable> m_pPeakLcLsTableDefs;
    std::unique_ptr<DefTable> m_pPeakPdaLsTableDefs;
    std::unique_ptr<DefTable> m_pFractionTableDefs;
    std::unique_ptr<DefTable> m_pFullResultTableDefs;
    std::unique_ptr<DefTable> m_pFullSubResultTableDefs;
    std::unique_ptr<DefTable> m_pPurityTableDefs;
    std::unique_ptr<DefTable> m_pMatchMsTableDefs;
    std::unique_ptr<DefTable> m_pMatchPdaTableDefs;
    std::unique_ptr<DefTable> m_pSrMatchPdaTableDefs;
    std::unique_ptr<DefTable> m_pSrMatchMsTableDefs;
    std::unique_ptr<DefTable> m_pSrMsPointTableDefs;
    std::unique_ptr<DefTable> m_pSrPdaPointTableDefs;
    std::unique_ptr<DefTable> m_pSrPdaSpectraTableDefs;
    std::unique_ptr<DefTable> m_pSrMsSpectraTableDefs;
    std::unique_ptr<DefTable> m_pResultLcCurveTableDefs;
    std::unique_ptr<DefTable> m_pResultGpcCurveTableDefs;
    std::unique_ptr<DefTable> m_pResultGpcDistTableDefs;
    std::unique_ptr<DefTable> m_pResultGpcvPeakTableDefs;
    std::unique_ptr<DefTable> m_pResultGpcvResultTableDefs;
    std::unique_ptr<DefTable> m_pPeakGpcLsTableDefs;
    std::unique_ptr<DefTable> m_pPeakGpcvLsTableDefs;
    std::unique_ptr<DefTable> m_pResultGpcvDistTableDefs;
    std::unique_ptr<DefTable> m_pResultGpcLsDistTableDefs;
    std::unique_ptr<DefTable> m_pResultGpcvLsDistTableDefs;
    std::unique_ptr<DefTable> m_pResultLcLsDistTableDefs;
    std::unique_ptr<DefTable> m_pCalLcIndPtTableDefs;
    std::unique_ptr<DefTable> m_pCalGpcIndPtTableDefs;
    std::unique_ptr<DefTable> m_pCalLcAvgPtTableDefs;
    std::unique_ptr<DefTable> m_pCalLcPtInfTableDefs;
    std::unique_ptr<DefTable> m_pCalGpcPtInfTableDefs;
    std::unique_ptr<DefTable> m_pCalSelCalibTableDefs;
    std::unique_ptr<DefTable> m_pPatMatchOBTableDefs;
    std::unique_ptr<DefTable> m_pPatMatchIntervalTableDefs;

    // ---- Layouts of the review's plots (each stored as the preference record "Review<name without m_p>",
    // but m_pGpcLsDataPlotDef and m_pGpcLsConformPlotDef as "ReviewGPCLS..."), the processing-method
    // window's tables, and the options the review keeps per user. Made at log-on, gone when the document
    // empties.
    std::unique_ptr<PMTableDefs> m_pProcMethWinTableDefs;
    // The library-search parameters of UV and mass spectra the review's searches use.
    std::unique_ptr<ProcMethPDA> m_pSearchParams;
    std::unique_ptr<DrawDef2D> m_pPdaContourDef;
    std::unique_ptr<DrawDef2D> m_pPdaLegendDef;
    std::unique_ptr<DrawDef2D> m_pPda3DDef;
    std::unique_ptr<DrawDef2D> m_pPdaSIDef;
    std::unique_ptr<DrawDef2D> m_pPdaPurityDef;
    std::unique_ptr<DrawDef2D> m_pPdaMatchDef;
    std::unique_ptr<DrawDef2D> m_pPdaTripleDef;
    std::unique_ptr<DrawDef2D> m_pMs3DDef;
    std::unique_ptr<DrawDef2D> m_pMsContourDef;
    std::unique_ptr<DrawDef2D> m_pMsSIDef;
    std::unique_ptr<DrawDef2D> m_pMsMatchDef;
    std::unique_ptr<DrawDef2D> m_pMsTripleDef;
    std::unique_ptr<DrawDef2D> m_pMsCombinedTripleDef;
    std::unique_ptr<DrawDef2D> m_pChromDef;
    std::unique_ptr<DrawDef2D> m_pChromDef2;
    std::unique_ptr<DrawDef2D> m_pSpecRevDef;
    std::unique_ptr<DrawDef2D> m_pLcCalPlotDef;
    std::unique_ptr<DrawDef2D> m_pGpcCalPlotDef;
    std::unique_ptr<DrawDef2D> m_pGpcViscCalPlotDef;
    std::unique_ptr<DrawDef2D> m_pGpcDistPlotDef;
    std::unique_ptr<DrawDef2D> m_pGpcvLawPlotDef;
    std::unique_ptr<DrawDef2D> m_pGpcLsDataPlotDef;
    std::unique_ptr<DrawDef2D> m_pGpcLsConformPlotDef;
    std::unique_ptr<DrawDef2D> m_pUniversalCalibPlotDef;
    std::unique_ptr<DrawDef2D> m_pPatternPlotDef;
    std::unique_ptr<DrawDef2D> m_pPatternChromDef;
    std::unique_ptr<DrawDef2D> m_pPatternAlignDef;
    std::unique_ptr<DrawDef2D> m_pStructDef;
    std::unique_ptr<DrawDef2D> m_pMassAnalysisDef;
    DrawDef2D* m_pCurrentSIDef = nullptr; // m_pPdaSIDef or m_pMsSIDef, as the 3D data loaded
    // The extraction bar's last texts and its histories, most recent first, always kExtractHistorySize long.
    static constexpr int kExtractHistorySize = 20;
    CString m_pdaExtractText;
    CString m_msExtractText;
    std::vector<CString> m_pdaExtractHistory;
    std::vector<CString> m_msExtractHistory;
    // The review frame's option of its command 22908 (remove the spectra of the current 3D data only),
    // which the review keeps with its options.
    int m_nCurrentDataOnly = 0;
    // The review's spectra (in the order the spectrum plot stacks them) and the spectrum markers they
    // were taken at, the last made current. Declared after the spectrum plot's definition, which lends
    // their records the pens they give back.
    Spectra m_spectra;
    std::vector<std::unique_ptr<SpectraMarker>> m_spectraMarkers;
    SpectraMarker* m_pCurrentSpectraMarker = nullptr;
    // Deletes every spectrum and spectrum marker at once (the document empties).
    void DropSpectra();
    ReviewPeakFieldCopies m_peakFieldCopies;
    // The spectral libraries opened in the review, in the order of their library menu items (at most
    // reviewlibraries::kMaxOpen), and the hits of the review's last library search.
    std::vector<std::unique_ptr<Library>> m_libraries;
    // The libraries' own spectra leave the spectra list undeleted (their libraries own them): before the
    // list is emptied and before the document goes.
    void ReleaseLibrarySpectra();
    std::vector<UVMatch> m_uvMatches;
    std::vector<MSMatch> m_msMatches;

    // Shell state: the review-side view the main frame shows beside the review.
    CView* companionView = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnClearReview();
    void undoOrRedo(IntegrationStack& from, IntegrationStack& to);
    void updateUndoOrRedo(CCmdUI* pCmdUI, const IntegrationStack& stack, int firstTextId);
    void refreshDataComplete(RvData* entry);
    void releaseEntryChroms(RvData* entry, bool keepAside, std::vector<ChromDB*>& removed2D,
                            std::vector<Chrom3D*>& sources3D);
    void dropUnusedSource3D(Chrom3D* source, bool dropRows);
    void keepEntryAside(RvData* entry, const RvData& main, std::unique_ptr<Chan2DDerived> derivedCopy);
    void deleteEntryFrom(RvData* entry, bool fromKeptList);
    void removeTempChromatograms();
    std::array<std::unique_ptr<DefTable>*, 43> tableDefs();
    // Makes the plot layouts, the processing-method window's tables and the option defaults of a log-on
    // (ReviewDocPrefs.cpp); dropLayouts empties them with the document.
    void makeLayouts();
    void dropLayouts();
    void removeAllEntries();
    void makeFreshMethodSet();
    void makeDefaultProcMeth(int processingType);
    void dropProcessingMethods();
    bool hasNothingLoaded() const;
    bool mayLoad(short kind, const Ids& fresh);
    void loadNew(const Ids& fresh);
    void replaceLoaded(short kind);
    void makeUntitledProcMeth();
    // The processing method the named method set brings (its first line's, its own, or the stored
    // default, which takes `defaultName`), fetched; null for any other set or when none is stored.
    std::unique_ptr<ProcMeth> methodOfNamedSet(const CString& defaultName) const;
    // Takes the method set's edit mark for the user, telling when another user holds it or it is refused.
    void markMethSetForEdit();
    bool projectAllows3D(int channelType) const;
    void dropUnfetched(const Ids& ids, size_t from);
    RvData* announceChrom2D(std::unique_ptr<ChromDB> fetched);
    RvData* addRow3D(std::unique_ptr<ChromDB> chrom);
    // The stored processing method a loaded result was made with, when the user may use it and its
    // algorithm is offered; `notAllowed` is set when the user may not.
    std::unique_ptr<ProcMeth> resultMethod(const Result& result, bool& notAllowed);
    // The result takes a copy of the method's integration parameters for its entry: the curvature
    // detector's when the method integrates with it, unless `classicOnly`.
    void giveOwnIntegrationParams(Result& result, ProcMeth* method, bool classicOnly);
    // The total-ion and base-peak traces of loaded MS data, each an entry of its own (ReviewDocMsTraces.cpp).
    void announceMsTraces(Chrom3D* data);

    bool navigationAgreed();
    void switchCurrentEntry(RvData* target);
    int neighbourEntry(int step) const;
    void stepEntry(int step);
    RvData* neighbourRowEntry(int step) const;
    bool rowStepPossible(int step) const;
    void stepRow(int step);
    bool peakStepPossible(int step) const;
    void stepPeak(int step);
    int neighbour3DRow(int step);
    // The data of the row a 3D step goes to, when the method set processes it as 3D data; else null.
    ChromDB* stepped3DData(int step);
    bool may3DStep(int step);
    void step3DRow(int step);
    void refreshNavigator();
    void takeBackKeptEntries(ChromDB* chrom);
    // Kept entries (ReviewDocKeptEntries.cpp): an entry holding what a person processed or changed is
    // worth keeping aside; the navigator parks the shown entries when it leaves an injection and takes
    // back those of the injection it goes to.
    bool worthKeeping(const RvData& entry) const;
    void parkShownEntries();
    void takeBackParkedEntries(quint32 injectionId);
    // Moves the kept entries whose result `belongs` into `back`; with dropUnprocessed the unprocessed
    // ones are removed instead.
    void collectKeptEntries(const std::function<bool(const Result&)>& belongs, bool dropUnprocessed,
                            RvDatas& back);
    // The kept families of `back` become entries again, with the state they were kept with.
    void restoreKeptEntries(RvDatas& back);
    void takeKeptState(Result* result, const RvData& kept);
    void stepInjection(bool forwards);
    bool integrationAgreed(RvData* entry);
    // The entry shows the chromatogram its result names now (with force, its own again): its graphics are
    // made from it and its 2D row follows.
    void reattachEntry(RvData& shown, bool force);
    // The engine integrates the main entry's result with its family's channels; the sub-result entries
    // follow what it did to the sub-results. The engine's answer.
    int integrateFamily(RvData* main, Chroms& made);
    // A temporary chromatogram is noted for removal when the document empties (ReviewDocMsSubResults.cpp).
    void noteTemporary(const ChromDB* chrom);
    // Whether a row, an entry or the spare entry still shows the chromatogram.
    bool chromStillShown(const ChromDB* chrom) const;
    void restoreFromUndo(RvData* main);
    // The steps every manual edit shares: the method applied again (the main entry and entry may change;
    // false when the result was replaced meanwhile), the entry on the Undo stack, the engine's edit, and
    // the edited entry marked, stamped and announced.
    bool reapplyBeforeManualEdit(RvData*& main, RvData*& entry, bool& complete);
    void pushManualUndo(RvData* main, RvData* entry, int kind);
    int runManualEngine(RvData* main, RvData* entry, int type, double time1, double time2);
    void finishManualEdit(RvData* entry, bool complete);
    bool checkManualSmoothing(RvData* entry, ProcMethParams& params);
    // The method's smoothing-and-offset set that serves the entry: sub-result, light-scattering or main.
    SmoothAndOffsetParams& smoothingSetFor(RvData* entry, ProcMethParams& params);
    // Step 6 of re-applying: the main entry's family follows the method's smoothing and offset.
    void fixEntrySmoothing(RvData* main);
    // Steps 1 and 5 of re-applying: an LC method measuring components on other channels gives the main
    // entry a new family with a sub-result per channel; the new main entry, or null when none was made.
    RvData* adoptComponentChannels(RvData* main, Chroms& list1, Chroms& list2, bool quiet);
    void markChannelFamilyEntry(RvData& entry, bool subResult);

    static constexpr int kDefaultProcessingType = 1; // liquid chromatography

    TreeDBar* m_navigatorBar = nullptr;
    // Processing methods (ReviewDocProcMeth*.cpp).
    struct DumpFlags
    {
        bool offerCalibrationSave;
        bool superseded;
        bool keepModifiedCalibrations;
        bool replaced;
        bool modified; // the method dropped has changes
    };
    static CString procMethUser();
    static bool procMethPrivilege(int privilege);
    static bool resultMadeBy(const Result* result, const Method* method);
    static bool anyPartModified(const PMModFlags* flags);
    void checkCurrentEntryAgainstMethod();
    void clearCurrentCalibration();
    PMModFlags* addNewFlags(ProcMeth* method, int kind);
    void dropProcMethCopy(ProcMeth* method);
    void markProcMethForEdit(ProcMeth& method, bool namesakeFound, quint32 namesakeId);
    bool promptSaveProcMeth(ProcMeth* method, bool modified);
    void resetEntryState(RvData* entry);
    bool procMethInUse(ProcMeth* method, RvDatas& list, RvData* main, bool aside, const DumpFlags& how);
    void offerCalibrationSaves(ProcMeth* method, const DumpFlags& how, bool& skipMethodPrompt);
    void dropCalibrationsOf(ProcMeth* method, RvData* main, bool namedInSet, const DumpFlags& how);
    bool promptSaveMethodSet(const MethSet* other);
    void showMethodSetWindow();
    // Loaded chromatograms: the entries of the injection a GPC channel set is processed over go.
    void removeInjectionEntries(quint32 injectionId);
    void removeProcessedEntries(ChromDB*& source);
    void removeProcessed3DEntries(const Chrom3D* data);
    Chrom3D* processed3DOf(RvData* entry);
    void markStaleQuantitations(const Result& standard);
    void markStandardCalibration(const Result& standard);
    RvData* announceProcessedResult(std::unique_ptr<Result> made);
    // The new result's family members after its entry, each entry owning the channel made for it.
    void announceRelatedResults(RvData& mainEntry, std::vector<std::unique_ptr<Chrom2DDerived>>& channels);
    // Calibration (ReviewDocCalibrate*.cpp, ReviewDocCalCurves.cpp).
    // With a named peak of the main entry's result the engine names it for `component` first (a naming
    // dragged by hand).
    void calibrateOrQuantitate(bool standard, const CString& component = CString(), int namedPeak = -1);
    bool entryMayBeCalibrated(const RvData* entry, bool standard, bool standardRule) const;
    Calib* calibrationToUse(RvData* main);
    Calib* calibrationForEntry(RvData* entry);
    void componentTableAction(int action);
    bool viewsAllowComponentAction(bool second);
    // Changes every curve of the current calibration once the views agree (the first failure told), and
    // makes its earlier quantitations stale (strict or plain form); false when nothing was done.
    bool changeEveryCurve(bool strict, const std::function<int(CalCurve&)>& change);
    // The wizard hand-off (ReviewDocWizard.cpp).
    CWnd* firstView();
    void wizardOnNewMethod();
    void wizardOnCurrentMethod(bool newCalibration);
    int wizardPassesOf(RvData*& main, int viscometryPasses, bool countSubResults, bool& series);
    int newMethodWizardPasses(const ProcMeth& method, bool series);
    int confirmWizardPasses(int passes, quint32 startChromId);
    RvData* integrateSeries(const ProcMethWizard& wizard, ProcMeth* method, RvData* main);
    bool processAfterWizardPass(RvData* entry);
    bool onLastChannelRow() const;
    // A new calibration of a GPC method gets its one curve; the GPC calibration's curve, else null.
    void addGpcCurve(Calib& calib) const;
    CalCurve* gpcCurve() const;
    // The current entry is of sample type 30 and the method is an LC method: its calibration is left alone.
    bool calibrationSpared() const;
    void invalidateQuantitations(quint32 calibId, bool strict);
    void dropCurrentCurve();
    void noteCalibrationModified();
    void stampCalibration();
    // The current method's component names; false for a method without components of its own.
    bool componentNames(std::vector<CString>& names) const;
    int componentStep(bool forwards) const;
    void selectComponent(bool forwards);
    // The 3D data the current entry shows (a derived channel's source row), or its own chromatogram.
    ChromDB* currentSource3D() const;
    // Hands a channel made from the 3D data to the method set and announces the set's copy.
    bool handOverDerivedChannel(const Chan2DDerived& channel);
    // The current 3D data when a new channel may be made of them now: idle, a method set, and no view
    // keeping an edit or an invalid field; else null.
    Chrom3D* dataForNewChannel();
    // The first entry, else the spare entry filled for the first 3D row, else null.
    RvData* firstEntryOrSpare();
    void giveEntriesOwnDerivedChannels();
    void dropAsideDerivedEntries(RvData** previous);
    struct InjectionFacts
    {
        CString system;
        CString acqMethSet;
    };
    const InjectionFacts& injectionFacts(quint32 injectionId);
    CString systemNameOf(ChromDB* chrom);
    CString acqMethSetOf(RvData* entry);
    bool inStepCheck(RvData* entry);
    ProcMeth* makeDefaultMethodFor(int processingType);
    bool followAcquisitionMethodSet(int mode, RvData* n, RvData* p, ProcMeth*& oldMethod,
                                    PMModFlags*& curFlags, bool named);
    bool askForResultMethod(RvData* n, RvData* p);
    void candidateFromCalibrations(RvData* n, ProcMeth*& candidate, PMModFlags*& candidateFlags);
    void installChosenMethod(int mode, RvData* n, RvData* p, ProcMeth* candidate, ProcMeth* oldMethod,
                             bool resultsReview);
    // Saving (ReviewDocSave*.cpp).
    bool currentEntryBlocksSaving() const;
    bool askSaveComment(unsigned titleId, CString& comment);
    int planCalibrationResults(std::vector<CalCurve>& curves, bool saveAs, std::vector<RvData*>& toStore);
    int storeCalibrationResults(const std::vector<RvData*>& toStore, CString& comment,
                                std::vector<RvData*>& stored);
    void relinkLoadedResults(quint32 oldCalibId);
    // The planned standards' results and the calibration written in one transaction as a new version
    // audited with `comment`; on failure the curves are `before` again.
    int writeCalibration(const std::vector<RvData*>& toStore, CString& comment,
                         const std::vector<CalCurve>& before);
    void settleSavedCalibration(int rc);
    void saveProcMethodCommand(bool saveAs);
    void restampLoadedResults(const CString& oldName, quint32 oldId, quint32 replacedCalibId);
    void followMethodInCalibCache(bool copied, bool forCalibration, bool renamed, bool clearFits);
    // The clear-fits choice for one cached calibration of the stored method; false when it left the cache.
    bool clearCachedCalibrationFits(CalibPlus* entry, bool forCalibration);
    void releaseReplacedEditMark(ProcMeth& method, const CString& oldName);
    void releaseOlderNamesakes(ProcMeth& method);
    void followMethodSetLines(const CString& newName, const CString& oldName);
    // Saving results (ReviewDocSaveResults*.cpp, ReviewDocPromptSave.cpp).
    struct StoreContext;
    // The project's comment settings for a result store: a comment is required; the dialog always shows.
    struct CommentRules
    {
        bool required = false;
        bool always = false;
    };
    static CommentRules resultCommentRules();
    static bool mayStoreResults();
    bool calibrationChanged() const;
    bool hasLcExemption(const RvData* entry) const;
    bool calibrationRuleAllows(const Result* result) const;
    bool methodUnchangedForUpdate() const;
    bool takeResultMethod(RvData* entry, StoreContext& context);
    int storeEntryResult(RvData* entry, CString& comment, bool& cancelled, int mode, StoreContext& context);
    void afterEntryStored(RvData* entry, quint32 previousId);
    void restoreAfterStore(const StoreContext& context, bool keepStoredMethod);
    int saveAllPass(RvDatas& list, bool aside, CString& comment);
    void dropCurveWithoutCalibration();
    void fireResultStored(const Result& result);
    // The GPC result whose distribution the entry's selected peak shows, or null.
    ResultGPC* selectedDistribution(RvData* entry) const;
    // An LC calibration with a curve, or any calibration of a GPC method.
    bool calibrationWorthStoring() const;
    bool promptProcMethods(bool closing);
    int promptMethodSet(bool closing);
    bool promptCalibrationAndResults(bool& declinedCurrent);
    bool promptOtherResults(bool declinedCurrent);
    void releaseEditMarks();
    void noteTemporaryChroms();
    // GPC processing (ReviewDocGpc*.cpp).
    bool canProcessGpc(std::initializer_list<int> options, bool chromatogramsToo) const;
    void runGpcCommand(bool gpc, bool viscometry, bool lightScattering);
    // Announces and replaces every line of the method set by this one; the set is modified.
    void replaceMethodSetLines(const MethSetLine& line);
    void offerCalibrationSaveBeforeNewMethod(RvData* entry);
    // The GPC method's quantitation of the entry: its distribution replaces the entry's result.
    void quantitateGpcEntry(RvData* entry);
    // What the method choice needs of each injection, read once.
    std::map<quint32, InjectionFacts> m_injectionFacts;

    CWnd::Guard m_pSampleTableView;
    CWnd::Guard m_pAuditView;
    automation::ObjectRef m_notifySink;
};
