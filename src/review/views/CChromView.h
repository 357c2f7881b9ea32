// The review window's chromatogram plot; the review frame is found through it. Its zoom is kept in step
// with the other chromatogram views through the document's zoom window. It makes the review entries:
// for every chromatogram or result the document announces it makes the entry, its two chromatogram
// graphics (this view's and the zeroed-baseline view's, which it keeps) and the 2D table row, and it
// drops the graphics when the entry leaves.
#pragma once

#include <functional>
#include <memory>
#include <vector>
#include <views/ChromDrawable.h>
#include <views/GrChrom.h>
#include <views/PlotView2D.h>

class Chan2DDerived;
struct IntParam;
struct ProcMethParams;
class Chrom2D;
class ChromDB;
class Grob;
class DrawDef2D;
class PlotTrackerView;
class RenameChannelInfo;
class ReviewDoc;
class Result;
class RvData;

class CChromView : public PlotView2D
{
    DECLARE_DYNCREATE(CChromView)
public:
    CChromView();
    ~CChromView() override;

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    // The graphics this view holds for the entries.
    int GetGraphicCount() const { return int(m_graphics.size()); }
    // The graphics the plot draws, one per entry with a 2D chromatogram, in entry order.
    const std::vector<GrChrom*>& GetPlotted() const { return m_plotted; }
    ChromDrawable* GetPlot() const { return static_cast<ChromDrawable*>(GetDrawable()); }

    // After this view zoomed or scrolled: the document's zoom window takes the visible range (times
    // without the current entry's offset) and the other chromatogram views follow (hint 30).
    void ViewUpdate(int reason) override;
    // A click on a chromatogram: on the current one a peak is selected, a baseline end or drop line
    // starts a drag, a new baseline is drawn, a peak split or a baseline point forced, as the gesture the
    // user chose says; another chromatogram becomes the current one.
    void GrobPicked(Grob* grob) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    // What a click on the current chromatogram does, in every chromatogram view of the document.
    GrChrom::Gesture GetGesture() const { return m_gesture; }
    void SetGesture(GrChrom::Gesture gesture);
    // Whether the method's integration events are drawn over the chromatogram (and dragged there).
    bool ShowsEvents() const { return m_showEvents; }
    // Whether the method's components are drawn with their windows over the chromatogram (and dragged).
    bool ShowsComponents() const { return m_showComponents; }
    // Whether the LC method's components are drawn as time lines a user drags onto a peak to name it
    // for the component and quantitate (CChromViewNaming.cpp).
    bool ShowsNaming() const { return m_showNaming; }
    // The popup menu over the chromatogram (CChromViewPopup.cpp): integration events added, changed and
    // deleted, a spectrum of 3D data at the clicked time, and over the selected peak its own commands;
    // answers the command left to the plot base, or -1.
    int ExecutePopupMenu(CPoint screenPoint, CMenu& menu) override;

protected:
    // Print (Ctrl+P) and print preview are the framework's.
    DECLARE_MESSAGE_MAP()
    // The plot properties dialog on the review's chromatogram plot definition, which the user's saved
    // review preferences keep.
    void OnPlotProperties();
    // The gestures' commands and the deletion of the selected peak.
    void OnGestureCommand(UINT id);
    void OnUpdateGesture(CCmdUI* ui);
    void OnDeletePeak();
    void OnUpdateDeletePeak(CCmdUI* ui);
    void OnNamePeak();
    void OnUpdateNamePeak(CCmdUI* ui);
    void OnToggleEvents();
    void OnUpdateToggleEvents(CCmdUI* ui);
    void OnToggleComponents();
    void OnUpdateToggleComponents(CCmdUI* ui);
    void OnToggleNaming();
    void OnUpdateToggleNaming(CCmdUI* ui);

private:
    ReviewDoc* review() const;
    RvData* makeChromEntry(ChromDB* chrom);
    RvData* makeResultEntry(Result* result, bool familyMember);
    // A derived channel of the current 3D data as a new, current entry (CChromViewDerivedEntries.cpp).
    void makeDerivedEntry(Chan2DDerived* channel);
    // A derived channel took a new name: the method set's lines and the LC method's components that name
    // it follow, unless the method-set window is open, whose lines they are then.
    void followRenamedChannel(const RenameChannelInfo& rename);
    void showResultInRow(Result* result);
    void attachGraphicsAndRow(RvData& entry, bool rowOwnsChrom);
    void noteAcquisitionState(RvData& entry);
    void dropGraphics(RvData* entry);
    // Draws every entry's chromatogram from now on (but the one leaving), the current one highlighted.
    void plotEntries(const RvData* leaving = nullptr);
    // Each curve's number and, when the definition asks for curve labels, its information text.
    void labelCurves();
    // The processing method for the entry now current, in the mode its flags and stored result give.
    void chooseMethodFor(RvData* previous);
    void unplotAll();
    // Each chromatogram view of the document (this one alone without a document).
    void forEachChromView(const std::function<void(CChromView&)>& act);
    // The graphics are the primary view's: before it frees one, every view of the document that draws it
    // lets it go, so that no plot is left holding a freed graphic.
    void withdrawFromViews(const GrChrom* gone);
    void unplot(const GrChrom* gone);
    // The graphic of the entry this view draws.
    virtual GrChrom* graphicOf(const RvData& entry) const;
    // The document's plot definition this view draws with.
    virtual DrawDef2D* reviewDrawDef() const;
    // Follows another view's zoom without passing it on.
    void applyZoom(int reason);
    // The time offset of the current entry's chromatogram, 0 without one.
    double currentOffset() const;
    // The integration bar's queries (peak width, minimum area and height, threshold) answered from the
    // current chromatogram and its selected peak; false for any other hint.
    bool answerParameterHint(uint32_t lHint, CObject* pHint);
    // The visible times of the current chromatogram, within its own span; false when none are visible.
    bool visibleTimes(const Chrom2D& chrom, double& from, double& to) const;
    // The plot draws as the review's chromatogram plot definition says.
    void useReviewDrawDef();
    // The current entry's edits that are allowed now: not busy, with a result on a stored chromatogram.
    RvData* editableEntry() const;
    // Starts dragging a rubber line for manual edit `type` on peak `peak` of the current chromatogram.
    void startDrag(GrChrom& chrom, int type, int undoKind, int peak, std::unique_ptr<PlotTrackerView> marker);
    // The rubber line follows the mouse from `at` until the button is released.
    void trackMarker(std::unique_ptr<PlotTrackerView> marker, CPoint at);
    // The single-click edits: a split or a baseline point at the picked time.
    void clickEdit(const GrChrom& chrom, RvData& entry);
    // The release of a drag: the edit at the released time, when the release is still on the curve for
    // a baseline.
    void finishDrag(CPoint point);
    // Shows or hides one of the method's overlays in every chromatogram view.
    void toggleOverlay(bool CChromView::*shown);
    void updateOverlay(CCmdUI* ui, bool shown);
    // An overlay's graphic drawn over the plot, inside its area.
    void drawOverlay(CDC* dc, Grob& overlay);
    // The method's events over the plot, when shown.
    void drawEvents(CDC* dc);
    // A press on a shown event of a method the user may change starts dragging it.
    bool startEventDrag(CPoint point);
    // The dragged event moves to the released time when the method's events stay in order; otherwise the
    // user is told why and nothing changes.
    void moveEvent(double time);
    // Whether the method's events may be changed here: shown, with parameters, the method not locked.
    bool eventsEditable() const;
    // The method's event under `point`, -1 when none.
    int eventAt(CPoint point);
    // Tracks the popup and carries out the commands it owns; answers the others.
    int runPopup(CPoint screenPoint, CMenu& menu, double time);
    // The current parameters for an event command, once the open method fields are taken; null while
    // busy, when a view refuses or without parameters.
    IntParam* eventParams(ProcMethParams& decoded);
    void addEvent(double time);
    void modifyEvent(int index);
    void deleteEvent(int index);
    // The changed events stored in the method, which is marked changed; `showEvents`: the user's choice
    // whether they show.
    void eventsChanged(ProcMethParams& decoded, bool showEvents);
    // The method's components over the plot, when shown.
    void drawComponents(CDC* dc);
    // A press on a shown component's time line or window edge, when the user may change the method,
    // starts dragging it; `ctrl`: the earlier components follow a moved time in proportion.
    bool startComponentDrag(CPoint point, bool ctrl);
    // The dragged component takes the released time, or its window reaches it.
    void moveComponent(double time);
    // The LC method's components as time lines over the plot, when shown.
    void drawNaming(CDC* dc);
    // A press on a shown component's time line starts dragging it onto a peak.
    bool startNamingDrag(CPoint point);
    // The current entry's channel, whose components are shown with those of no channel of their own.
    CString currentChannel() const;
    // The entry drawn by `chrom`, none when this view draws no such graphic.
    RvData* entryOf(const GrChrom* chrom) const;

    // A manual edit the user drags (the rubber line follows the mouse until the button is released).
    struct Drag
    {
        GrChrom* chrom = nullptr;
        int type = 0; // the manual edit it makes
        int undoKind = 0;
        int peak = -1;
        int event = -1;      // the method's event dragged, for an event drag
        int component = -1;  // the method's component dragged, for a component drag
        bool window = false; // its window's edge rather than its time
        bool ctrl = false;
        CString naming;    // the component dragged onto a peak to name it
        double from = 0.0; // the time pressed
        std::unique_ptr<PlotTrackerView> marker;
    };

    std::vector<std::unique_ptr<GrChrom>> m_graphics;
    std::vector<GrChrom*> m_plotted; // owned by the primary view's m_graphics; the plot only draws them
    bool m_zoomSyncActive = false;   // applying another view's zoom
    Drag m_drag;
    GrChrom::Gesture m_gesture = GrChrom::Gesture::MoveBounds;
    bool m_showEvents = false;
    bool m_showComponents = false;
    bool m_showNaming = false;
    int m_hoverEvent = -1; // the method's event under the mouse when the popup opened
};
