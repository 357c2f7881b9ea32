// The windows on the review document beside the review window (method set, pattern match, processing
// method): a maximised MDI child with the review's row of tool bars (the program's standard bar, the
// pattern bar, the 3D-data bar and, in the pattern-match window, the annotation bar) above its client and
// the acquisition bar below. The bars follow the project's options and the edition: pattern matching
// (option 13) outside the edition, PDA or MS data (options 1, 5) and whether 3D data is loaded.
#pragma once

#include <base/ui/AcquisitionBarFrame.h>
#include <base/ui/MToolBar.h>
#include <memory>
#include <views/MAnnotateBar.h>

class ReviewSideFrame : public AcquisitionBarFrame
{
    DECLARE_DYNAMIC(ReviewSideFrame)
public:
    static constexpr UINT kStandardToolBarId = 21290;
    static constexpr UINT k3DToolBarId = 21292;
    static constexpr UINT kPatternToolBarId = 21540;

    ~ReviewSideFrame() override;

    // Re-docks the bars for what the review holds now; the main window asks after a window switch and a
    // load, the frame itself on every resize once its bars exist.
    void ArrangeBars();
    // The bars as the project's options want them, once after the frame was made (command 23019).
    virtual void ApplyProjectOptionsToBars();

    MToolBar& StandardToolBar() { return m_standardBar; }
    MToolBar& PatternToolBar() { return m_patternBar; }
    MToolBar& ThreeDToolBar() { return m_threeDBar; }
    // The annotation bar of the pattern-match window; null in the others.
    MAnnotateBar* AnnotationBar() const { return m_annotateBar.get(); }

    // Pattern matching is offered (option 13, outside the edition).
    static bool PatternAllowed();
    // The project takes PDA or MS data (option 1 or 5).
    static bool Has3DOptions();
    // The review holds 3D data or a spectral result.
    static bool ThreeDDataLoaded();

protected:
    explicit ReviewSideFrame(bool withAnnotationBar);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;

    // The bar the pattern bar docks to the right of: the annotation bar where there is one.
    CControlBar& patternAnchor();
    void hide(CControlBar& bar);

    bool m_bBarsCreated = false;
    DECLARE_MESSAGE_MAP()

private:
    bool createToolBar(MToolBar& bar, UINT id, UINT resource);

    MToolBar m_standardBar;
    MToolBar m_threeDBar;
    MToolBar m_patternBar;
    std::unique_ptr<MAnnotateBar> m_annotateBar;
};
