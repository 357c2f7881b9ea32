// A spectrum marker of the mass-analysis window: a box above the traces' plot showing a time, and a line
// down the plot at that time. Dragging the box moves the marker; once the button is released the plot
// hears that it moved (and the window takes the spectra again at the new time). Its menu removes it.
// The window keeps the marker's record; the plot keeps the box.
#pragma once

#include <QtGlobal>
#include <views/PlotMarkerBox.h>
#include <memory>
#include <vector>

class CDC;
class PlotView2D;
class ReviewDoc;

// What the mass-analysis window keeps of a marker.
struct MassAnalysisSpectraMarkerData
{
    static constexpr double kUnsetTime = -50000.0;

    MassAnalysisSpectraMarkerData(double at, quint32 chrom, int extraction, ReviewDoc* document)
        : time(at), chromId(chrom), extractionId(extraction), doc(document)
    {
    }

    double time;
    quint32 chromId;  // the chromatogram it was set on, 0 without one
    int extractionId; // its spectra in the spectrum-analysis view, -1 without
    ReviewDoc* doc;
    double savedTime = kUnsetTime; // the time at the last press
    int selected = 0;
};

// The window's markers, kept in time order: a new or moved marker goes after those at the same time.
class MassAnalysisSpectraMarkerDatas
{
public:
    // Inserts before the first record of a later time; answers the record.
    MassAnalysisSpectraMarkerData* Insert(std::unique_ptr<MassAnalysisSpectraMarkerData> record);
    // Puts a record whose time changed back into its place.
    void Resort(MassAnalysisSpectraMarkerData* record);
    std::unique_ptr<MassAnalysisSpectraMarkerData> Take(MassAnalysisSpectraMarkerData* record);
    MassAnalysisSpectraMarkerData* FindByExtraction(int extractionId) const;
    void Clear() { m_records.clear(); }
    int GetSize() const { return int(m_records.size()); }
    MassAnalysisSpectraMarkerData* operator[](int index) const { return m_records[std::size_t(index)].get(); }

private:
    std::vector<std::unique_ptr<MassAnalysisSpectraMarkerData>> m_records;
};

class MassAnalysisSpectraMarker : public PlotMarkerBox
{
    DECLARE_DYNCREATE(MassAnalysisSpectraMarker)
public:
    // Messages to the plot, the marker's window as LPARAM.
    static constexpr UINT kSelectMessage = WM_USER + 14;
    static constexpr UINT kMovedMessage = WM_USER + 15;
    static constexpr UINT kRemoveMessage = WM_USER + 16;
    // The box's size until it is fitted to its text.
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 20;

    MassAnalysisSpectraMarker();
    ~MassAnalysisSpectraMarker() override;

    // Makes the box above `plot`, whose plot area the line crosses, and places it.
    BOOL Create(PlotView2D* plot, MassAnalysisSpectraMarkerData* record);
    MassAnalysisSpectraMarkerData* Record() const { return m_record; }

    // Moves the box above the plot at the record's time; hides it outside the plot's time range.
    void UpdatePosition();
    // The line down the plot area (each stack's in the stacked mode), black, the plot's highlight colour
    // while selected.
    void DrawLine(CDC* dc) const;
    // Brings the box to the top and asks the plot to select it.
    void Select() override;
    // Moves the marker to `time` at the end of a move; outside the plot's time range the user is told
    // (false). A time unchanged since the press reports nothing.
    bool SetValue(double time);

    // The drag; `centreX` is where the box's centre would go (client coordinates of the plot).
    void BeginDrag(CPoint pressInBox) override;
    void DragTo(int centreX) override;
    void EndDrag() override;

protected:
    bool RefusesInput() const override;
    CString BoxText() const override;
    // The menu's command acts on the marker where it stands now.
    void OnMenuOpening() override;
    void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    // The plot area and world the time refers to: the first visible stack's in the stacked mode.
    bool timeFrame(CRect& area, double& left, double& right) const;
    void showMoved();

    MassAnalysisSpectraMarkerData* m_record = nullptr;
};
