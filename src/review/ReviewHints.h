// The update hints of the review document: what each one means and what travels with it. Small codes
// concern the review data, 0xEDED…… the current processing method, 0xEE01…… method-set changes and
// 0xEE02…… method and method-set queries and renames. Views read a hint's value through
// `kHint.Read(lHint, pHint)`, never by a cast. A query carries an int the sender sets (1 unless said
// otherwise); a view refuses by writing 0 into the payload's value.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/UpdateHint.h>

class Calib;
class Chan2DDerived;
class Chrom2D;
class IntParam;
class Method;
class MethSetLine;
class Result;
class RvData;
class SpectraMarker;
class Spectrum;
struct TarnwickIntParam;
class DrawDef2D;
struct RenameChannelInfo;
struct CalCurve;
struct CalPoint;
struct GpcChannelSet;
struct PMModFlags;
struct TreeNotify;

namespace reviewhint {

// The answer of a query hint.
using Query = CHintPayload<int>;

// Which of the main frame's split layouts are on when a review-side window opens.
struct SplitLayouts
{
    bool reviewMethod = false;
    bool massAnalysis = false;
};

// ---- The review data

// The spectra list changed (spectra added, removed, shown or hidden).
inline constexpr UpdateHint<> kSpectraChanged{1};
// A spectrum marker was made; the spectrum plot takes its spectrum.
inline constexpr UpdateHint<SpectraMarker*> kSpectraMarkerAdded{2};
// A spectrum marker moved; its spectrum is taken again at the new time.
inline constexpr UpdateHint<SpectraMarker*> kSpectraMarkerMoved{3};
// The marker is about to be deleted; one hint per marker.
inline constexpr UpdateHint<SpectraMarker*> kMarkerDeleting{4};
// A spectrum is to be drawn (its record is shown) or no longer drawn.
inline constexpr UpdateHint<Spectrum*> kSpectrumShown{5};
inline constexpr UpdateHint<Spectrum*> kSpectrumHidden{6};
// The spectra list is about to change: views let go of the spectra they point to.
inline constexpr UpdateHint<> kSpectraChanging{20};
// A chromatogram view zoomed; the others follow with the same reason (1 in, 2 out, 3 full view, 5 and 7
// the document's zoom window without history) from the document's zoom window.
inline constexpr UpdateHint<int> kZoom{30};
// The chromatogram plot's time range changed without a zoom; the contour plot follows it.
inline constexpr UpdateHint<> kChromTimeRange{16};
// The contour plot's definition changed (the 3D plot takes its look), or the 3D plot's (the contour
// plot takes its limits and look).
inline constexpr UpdateHint<DrawDef2D*> kContourDefinition{31};
inline constexpr UpdateHint<DrawDef2D*> kPlot3DDefinition{32};
// The entry's result, peaks or processing state changed.
inline constexpr UpdateHint<RvData*> kEntryChanged{7};
// The selected peak changed; the value is the address of the current entry's selected-peak index.
inline constexpr UpdateHint<int*> kSelectedPeak{8};
// Rows of the 2D channel table changed; the entry concerned, when there is one.
inline constexpr UpdateHint<RvData*> kRows2D{11};
// Rows of the 3D table changed; the tables are rebuilt.
inline constexpr UpdateHint<> kRows3D{12};
// The entry's derived channels were rebuilt after a method was applied again.
inline constexpr UpdateHint<> kDerivedChannels{13};
// A 2D chromatogram was fetched; the chromatogram view makes its graphics, entry and row.
inline constexpr UpdateHint<Chrom2D*> kChromFetched{14};
// A result was fetched or kept results came back; the chromatogram view adds its entry.
inline constexpr UpdateHint<Result*> kResultFetched{15};
// The current spectrum of the selected PDA peak moved (the main entry's m_nSel4); no object.
inline constexpr UpdateHint<> kCurrentSpectrum{17};
// The current library-match hit moved (the main entry's m_nSel5); no object.
inline constexpr UpdateHint<> kCurrentHit{18};
// The current entry changed; the previous current entry while none is current, else no object.
inline constexpr UpdateHint<RvData*> kCurrentEntry{19};
// The current calibration changed; rarely the calibration itself.
inline constexpr UpdateHint<Calib*> kCalibration{21};
// The current calibration curve changed (the curve) or was dropped (no object).
inline constexpr UpdateHint<CalCurve*> kCurve{22};
// The calibration window's curve selector chose a curve by name; the form may offer the curve of the
// selected peak instead.
inline constexpr UpdateHint<CString> kCurveChosen{23};
// A calibration point was picked in a plot or a point table (no object: none is selected).
inline constexpr UpdateHint<const CalPoint*> kCalPointSelected{24};
// The entry is about to leave the review.
inline constexpr UpdateHint<RvData*> kEntryLeaving{25};
// A derived channel of the method set that no entry shows yet, to show as a new entry.
inline constexpr UpdateHint<Chan2DDerived*> kDerivedChannelToShow{26};
// The table and plot definitions and the review options were read from the preference store.
inline constexpr UpdateHint<> kDefinitionsRead{28};
// Show this result in the entry at the document's row anchor (a new entry when there is none).
inline constexpr UpdateHint<Result*> kResultInRow{29};
// Query: the calibration point table commits its edits.
inline constexpr UpdateHint<int> kCommitCalibrationPoints{33};
// A smoothing or offset edit was processed; derived chromatograms are recomputed.
inline constexpr UpdateHint<> kSmoothingProcessed{35};
// A sub-result or companion result is shown as an entry at the document's insert position.
inline constexpr UpdateHint<Result*> kSubResult{36};
// A table's column properties changed; tables reset their sizes.
inline constexpr UpdateHint<> kTableProperties{34};
// Query: table views commit the cell being edited.
inline constexpr UpdateHint<int> kCommitTableEdits{38};
// The number of decimals of masses, which every MS table and plot adopts.
inline constexpr UpdateHint<int> kMassPrecision{39};
// The result window shows no result: its tables empty.
inline constexpr UpdateHint<> kNoResult{40};
// A peak table rebuilds its rows with the columns it has.
inline constexpr UpdateHint<> kRebuildPeakTable{42};
// The navigator's injection was loaded (the document is busy meanwhile): its channels or results.
inline constexpr UpdateHint<const TreeNotify*> kNavigatorReload{3425};
// The result audit viewer chose the entry's result: the channel table selects its row and makes it current.
inline constexpr UpdateHint<RvData*> kSelectResultRow{3427};
// Sample sets were stored elsewhere (every document hears it): the samples behind the loaded results may
// have changed.
inline constexpr UpdateHint<> kSampleSetsStored{0xDA0100F3};

// ---- The current processing method

// The current processing method is being replaced (no object), then is this one.
inline constexpr UpdateHint<Method*> kProcessingMethod{0xEDED0001};
// Query: the bars and method views validate their fields; also asked before the processing-method
// window opens.
inline constexpr UpdateHint<int> kValidateMethodFields{0xEDED0002};
// The modification flags of the current method.
inline constexpr UpdateHint<PMModFlags*> kModificationFlags{0xEDED0003};
// Queries of the integration bar's "from the chromatogram" commands, sent with -50000.0 (no answer): the
// chromatogram view writes the peak width for the classic or the curvature detector's parameters, or the
// selected peak's minimum area or height.
struct ParameterQuery
{
    double value = -50000.0;
    bool classic = true;
};
inline constexpr UpdateHint<ParameterQuery> kPeakWidthFromChrom{0xEDED0004};
inline constexpr UpdateHint<ParameterQuery> kMinAreaFromPeak{0xEDED0005};
inline constexpr UpdateHint<ParameterQuery> kMinHeightFromPeak{0xEDED0006};
// The parameter set whose threshold the chromatogram view computes from the visible noise at the set's
// peak width (which it may propose first); exactly one of the two is given.
struct ThresholdQuery
{
    IntParam* classic = nullptr;
    TarnwickIntParam* tarnwick = nullptr;
};
inline constexpr UpdateHint<ThresholdQuery> kThresholdFromChrom{0xEDED0007};
// The rate of the current entry's chromatogram (1.0 without an entry).
inline constexpr UpdateHint<double> kRate{0xEDED0008};
// The integration events of the current processing method were changed in the chromatogram view (the
// sender); the method's forms read them again.
inline constexpr UpdateHint<> kIntegrationEvents{0xEDED0009};
// The components of the current processing method changed.
inline constexpr UpdateHint<> kComponents{0xEDED000A};
// The integration parameters of the current method for the current entry.
inline constexpr UpdateHint<IntParam*> kIntegrationParameters{0xEDED000C};
// The GPC method's peak time, which the chromatogram view takes from the selected peak.
inline constexpr UpdateHint<double*> kGpcPeakTime{0xEDED000D};
// A component was selected by name (no object: none); followed by kSelectCurveByName with a name.
inline constexpr UpdateHint<CString> kComponentSelected{0xEDED0013};
// The current method itself changed (pattern-match regions, pattern reference, components).
inline constexpr UpdateHint<PMModFlags*> kMethodChanged{0xEDED0015};
// Select the calibration curve and component of this name.
inline constexpr UpdateHint<CString> kSelectCurveByName{0xEDED0016};
// The main frame's current method entry, sent when the processing-method window opens.
inline constexpr UpdateHint<Method*> kMethodEntry{0xEDED0018};
// Query of commands 22713 and 22722 (sent with 0): a processing-method view writes 1 when the
// component-table action may run.
inline constexpr UpdateHint<int> kComponentActionAllowed{0xEDED0019};
// Second condition of command 22722 (sent with 0).
inline constexpr UpdateHint<int> kComponentActionSecondCondition{0xEDED001A};
// Perform the component-table action: 1 for command 22713, 0 for 22722.
inline constexpr UpdateHint<int> kComponentAction{0xEDED001B};
// The method's pattern reference changed.
inline constexpr UpdateHint<Method*> kPatternReference{0xEDED001C};
// The review itself marked the current method modified.
inline constexpr UpdateHint<PMModFlags*> kMethodMarkedModified{0xEDED0020};
// A review-side window is about to open; the main frame's split layouts.
inline constexpr UpdateHint<SplitLayouts> kSplitLayouts{0xEDED0021};
// An entry's 2D chromatogram was replaced (the new one): the ion-ratio view updates its ratios.
inline constexpr UpdateHint<Chrom2D*> kChromatogramReplaced{0xEDED0024};
// The smoothing or offset of the current processing method changed.
inline constexpr UpdateHint<> kSmoothingOffset{0xEDED1003};

// ---- The method set

// A GPC channel set was added to the method set.
inline constexpr UpdateHint<GpcChannelSet*> kGpcChannelSetAdded{0xEE010056};
// The current method set was replaced or changed; views show it again.
inline constexpr UpdateHint<Method*> kMethodSet{0xEE010067};
// The method set's lines are about to be replaced by this new line.
inline constexpr UpdateHint<MethSetLine*> kMethodSetLinesReplacing{0xEE010089};
// A line was added to the method set.
inline constexpr UpdateHint<MethSetLine*> kMethodSetLineAdded{0xEE01009A};
// The derived channel is about to leave the method set (its last line in the channel table was deleted).
inline constexpr UpdateHint<Chan2DDerived*> kDerivedChannelRemoved{0xEE0100CD};
// A derived channel the review made was handed to the method set (the set's own copy); then the same copy
// as a channel to show as a new entry.
inline constexpr UpdateHint<Chan2DDerived*> kDerivedChannelMade{0xEE010023};
inline constexpr UpdateHint<Chan2DDerived*> kDerivedChannelEntry{0xEE010012};
// A chromatogram marker moved its derived channel to a new wavelength or mass: the entries showing it
// compute it again, and its generated name follows the value; then the old and new names.
inline constexpr UpdateHint<Chan2DDerived*> kDerivedChannelMoved{0xEE010034};
inline constexpr UpdateHint<RenameChannelInfo*> kDerivedChannelRenamed{0xEE02028D};
// The method set was saved.
inline constexpr UpdateHint<Method*> kMethodSetSaved{0xEE0100EF};
// The method-set window was created; its view reads the document's method-set member.
inline constexpr UpdateHint<> kMethodSetMember{0xEE020079};
// Query before processing and before saving a method set; the method-set window answers.
inline constexpr UpdateHint<int> kQueryBeforeProcessing{0xEE02008A};
// Whether the loaded chromatograms may be re-read and redrawn now: the chromatogram view refuses while
// its plot is zoomed, so a user looking at a detail keeps it.
inline constexpr UpdateHint<int> kQueryRedrawUnlessZoomed{35820};
// An untitled processing method is being dropped; its name.
inline constexpr UpdateHint<CString> kUntitledMethodDropped{0xEE0201F3};
// A new or wizard method replaced a method whose name was not untitled; that name.
inline constexpr UpdateHint<CString> kMethodReplaced{0xEE020204};
// The method set's lines now name a renamed processing method.
inline constexpr UpdateHint<> kMethodSetNamesChanged{0xEE020249};
// A line of the method set took the new processing-method name.
inline constexpr UpdateHint<MethSetLine*> kMethodSetLineRenamed{0xEE020305};
// Query before a method set is saved.
inline constexpr UpdateHint<int> kQueryBeforeSavingMethodSet{0xEE020327};
// The method-set window was opened from the main frame.
inline constexpr UpdateHint<> kMethodSetWindow{0xEE0203AF};

// ---- Spectral libraries
// A library search of the review ended; its hits are the document's matches.
inline constexpr UpdateHint<> kLibraryMatches{27};
// A library was made or deleted.
inline constexpr UpdateHint<> kLibrariesChanged{0xEDED000B};

} // namespace reviewhint
