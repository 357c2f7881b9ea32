// The marker of a single-value derived channel on the contour plot: a box beside the plot's right edge
// shows the channel's wavelength or mass, and a line across the plot shows where that lies in the data.
// Dragging the box, or typing or stepping its value, moves the channel: it is computed again at the new
// value and renamed after it, on every step while the review's marker tracking is on, else once the
// mouse is released. The marker also keeps its place on the time axis when processing moves the
// channel's times by another offset; that never moves the value.
#pragma once

#include "MarkerEdit.h"

#include <memory>
#include <views/PlotMarkerBox.h>

class CDC;
class Chrom3D;
class PlotView2D;
class ReviewDoc;
class RvData;

class ChromMarker : public PlotMarkerBox, public EditedMarker
{
    DECLARE_DYNCREATE(ChromMarker)
public:
    static constexpr int kWidth = 54;
    static constexpr int kHeight = 20;
    static constexpr int kSelectedColourIndex = 3;

    double position = 0.0;         // minutes, on the time axis as shown
    double previousPosition = 0.0; // where it stood before the last move
    double referenceOffset = 0.0;  // the channel's time offset `position` was taken under

    // The channel's time offset is now `offset`.
    void FollowOffset(double offset)
    {
        previousPosition = position;
        position = position - referenceOffset + offset;
        referenceOffset = offset;
    }

    ChromMarker();
    ~ChromMarker() override;

    // Makes the hidden box as a child of `plot`, whose plot area the line crosses, at `value`.
    BOOL Create(PlotView2D* plot, double value, ReviewDoc* doc);

    RvData* entry = nullptr; // the entry whose channel the marker shows; set by its maker
    int colourIndex = 0;     // the pen of the chromatogram plot definition while not selected
    int selectedColourIndex = kSelectedColourIndex;
    int selected = 0;

    double GetValue() const { return m_value; }
    double GetSavedValue() const { return m_saved; }
    // Moves the box beside the plot area at the value and shows it; hides it where the value lies outside
    // the plot's y range or where the current data are of another kind than the marker's. `precision`
    // gives the decimals of masses (0: the review's).
    void UpdatePosition(int precision = 0);
    // The horizontal line across the plot area at the value, in the plot view's drawing context.
    void DrawLine(CDC* dc) const;
    // The marker's entry becomes the current one (when the views agree), and the box comes to the top.
    void Select() override;
    // Moves the marker and its channel to `value`; outside the data's axis the user is told and nothing
    // changes (false).
    bool SetValue(double value);
    // One step of the arrow (1) or page (10) keys, up or down; false when refused.
    bool Step(double delta) { return SetValue(m_value + delta); }
    // The value as the box and its editor show it: one decimal, two for masses.
    CString ValueText() const override;
    // The value typed into the editor, rounded to the decimals the box shows.
    double RoundedValue(double typed) const;
    // Opens the in-place editor over the box.
    void EditInPlace();
    bool ApplyTyped(double typed) override { return SetValue(RoundedValue(typed)); }
    bool StepBy(int steps) override { return Step(double(steps)); }
    PlotMarkerBox& Box() override { return *this; }

    // The drag; `centreY` is where the box's centre would go (client coordinates of the plot view).
    void BeginDrag(CPoint pressInBox) override;
    void DragTo(int centreY) override;
    void EndDrag() override;

protected:
    // Input is refused while the review is busy or holds results.
    bool RefusesInput() const override;
    CString BoxText() const override { return ValueText(); }
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRemove();
    void OnEdit();
    DECLARE_MESSAGE_MAP()

private:
    bool isMass() const;
    Chrom3D* data() const;
    // Whether the value lies inside the data's wavelength or mass axis.
    bool insideData(double value) const;
    void moveChannel();
    // The plot shows the marker's new place: the box moves, the line is drawn anew.
    void showMoved();

    ReviewDoc* m_doc = nullptr;
    double m_value = 0.0;
    double m_saved = 0.0;
    std::unique_ptr<MarkerEdit> m_editor;
};
