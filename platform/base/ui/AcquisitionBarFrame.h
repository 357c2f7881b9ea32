// A child frame that carries the acquisition control bar at its bottom edge. The bar belongs to the
// run-samples side, which the libraries of these frames do not link (the method editor also runs as a
// program of its own): the program that has the bar registers how to make one, and a frame made without
// it carries none.
#pragma once

#include <framework/ui/windows/CMDIChildWnd.h>
#include <memory>

class CControlBar;

class AcquisitionBarFrame : public CMDIChildWnd
{
    DECLARE_DYNAMIC(AcquisitionBarFrame)
public:
    // Makes the bar for the frame, docked at its bottom and shown as the program says; null when it
    // cannot.
    using BarMaker = std::unique_ptr<CControlBar> (*)(CFrameWnd& frame);
    static void RegisterBarMaker(BarMaker maker);

    AcquisitionBarFrame();
    ~AcquisitionBarFrame() override;

    // The frame's bar, or null when no maker was registered.
    CControlBar* AcquisitionBar() const { return m_acquisitionBar.get(); }
    // Whether the bar of this frame, when it is the active one, takes the instrument commands of the
    // menus and keys; a window that only shows the bar says no.
    virtual bool BarTakesInstrumentCommands() const { return true; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;

private:
    std::unique_ptr<CControlBar> m_acquisitionBar;
};
