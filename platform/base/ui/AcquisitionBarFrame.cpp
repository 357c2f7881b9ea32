/*
 * Creates a child frame and, when a maker is registered by then, has it build the bar, which the
 * frame owns from there on.
 */
#include "AcquisitionBarFrame.h"

#include <framework/ui/windows/CControlBar.h>

namespace {

AcquisitionBarFrame::BarMaker& barMaker()
{
    static AcquisitionBarFrame::BarMaker maker = nullptr;
    return maker;
}

} // namespace

IMPLEMENT_DYNAMIC(AcquisitionBarFrame, CMDIChildWnd)

void AcquisitionBarFrame::RegisterBarMaker(BarMaker maker)
{
    barMaker() = maker;
}

AcquisitionBarFrame::AcquisitionBarFrame() = default;
AcquisitionBarFrame::~AcquisitionBarFrame() = default;

int AcquisitionBarFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    if (barMaker() == nullptr)
        return 0;
    EnableDocking(CBRS_ALIGN_ANY);
    m_acquisitionBar = barMaker()(*this);
    // A maker that answers null fails the window's creation; having no maker does not.
    return m_acquisitionBar != nullptr ? 0 : -1;
}
