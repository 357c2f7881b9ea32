// What the pages of the pump purge share: their wizard, its buttons and the flow gauges.
#include "GaugeScale.h"
#include "MGaugeControl.h"
#include "PPWizPages.h"
#include "PumpPurgeWizard.h"

#include <resources/Resources.h>
#include <resources/purge_ids.h>

namespace {

// Pixels between the first gauge and the single pump's label.
constexpr int kPurgeLabelGap = 5;

// Builds the scale from the same FieldDef that setUpGauges gives the bar for its entry, so the
// drawn range and the accepted range cannot drift apart. A definition from 0.0 to 5.0 gives a
// scale from 0 to 5.
GaugeScale purgeGaugeScale(kw::res::StringId name, const FieldDef& def, bool valueMarkerFollows)
{
    GaugeScale scale;
    // The entry's range is the scale's span: the gauge draws nothing without one.
    scale.minimum = def.minimum;
    scale.maximum = def.maximum;
    scale.majorTicks = 5;
    scale.minorPerMajor = 2;
    scale.decimals = 1;
    scale.labelDivisor = 1.0;
    scale.snapStep = 1.0;
    scale.valueMarkerFollows = valueMarkerFollows;
    scale.name = Resources::string(name);
    return scale;
}

} // namespace

// Null when the page has no sheet yet or sits in a sheet of another type, so callers test the
// result before using it.
PumpPurgeWizard* PPWizPage::Wizard() const
{
    return dynamic_cast<PumpPurgeWizard*>(GetSheet());
}

void PPWizPage::setButtons(DWORD buttons)
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(buttons);
}

// Null when the control is missing from the dialog or is not a gauge.
MGaugeControl* PPWizPage::gauge(UINT id) const
{
    return dynamic_cast<MGaugeControl*>(GetDlgItem(int(id)));
}

// Nothing is touched unless the wizard, both gauges and the label are all there. The first gauge
// always uses bar 0 and the second bar 1, and showFlows and page 4 rely on these indexes.
void PPWizPage::setUpGauges(const FieldDef defs[2], bool valueMarkerFollows)
{
    const PumpPurgeWizard* wizard = Wizard();
    MGaugeControl* first = gauge(IDC_PP_GAUGE_A);
    MGaugeControl* second = gauge(IDC_PP_GAUGE_B);
    CWnd* label = GetDlgItem(IDC_PP_GAUGE_LABEL);
    if (wizard == nullptr || first == nullptr || second == nullptr || label == nullptr)
        return;
    if (wizard->AnyPump()) {
        first->SetLayout(MGaugeControl::FirstBarOnly);
        first->SetScale(0, purgeGaugeScale(wizard->BothPumps() ? IDS_PP_PUMP_A : IDS_PP_PUMP, defs[0],
                                           valueMarkerFollows));
        first->SetFieldDef(0, &defs[0]);
    }
    // Visibility is set outside the condition, so that a gauge without a pump is hidden and not
    // just left without a scale.
    first->ShowWindow(wizard->AnyPump() ? SW_SHOW : SW_HIDE);
    if (wizard->BothPumps()) {
        second->SetLayout(MGaugeControl::SecondBarOnly);
        second->SetScale(1, purgeGaugeScale(IDS_PP_PUMP_B, defs[1], false));
        second->SetFieldDef(1, &defs[1]);
    }
    second->ShowWindow(wizard->BothPumps() ? SW_SHOW : SW_HIDE);
    const bool onePump = wizard->AnyPump() && !wizard->BothPumps();
    label->ShowWindow(onePump ? SW_SHOW : SW_HIDE);
    if (!onePump)
        return;
    label->SetWindowText(Resources::string(IDS_PP_PUMP));
    CRect gaugeRect, labelRect;
    first->GetWindowRect(&gaugeRect);
    label->GetWindowRect(&labelRect);
    // GetWindowRect gives screen coordinates while MoveWindow takes those of the parent, so both
    // rectangles are converted first.
    ScreenToClient(&gaugeRect);
    ScreenToClient(&labelRect);
    // The label keeps its height and vertical place and takes the gauge's width. A gauge from 20
    // to 120 puts it at 125, 100 wide.
    label->MoveWindow(gaugeRect.right + kPurgeLabelGap, labelRect.top, gaugeRect.Width(), labelRect.Height());
}

// With a single pump its flow must come in first, even if it is pump B. A missing flow is passed
// on as kGaugeUnset, which keeps it apart from a real flow of 0.0. Bars without a pump are left
// alone.
void PPWizPage::showFlows(std::optional<double> first, std::optional<double> second)
{
    const PumpPurgeWizard* wizard = Wizard();
    if (wizard == nullptr)
        return;
    if (MGaugeControl* a = gauge(IDC_PP_GAUGE_A); a != nullptr && wizard->AnyPump())
        a->SetValues(0, first.value_or(kGaugeUnset), kGaugeUnset, kGaugeUnset);
    if (MGaugeControl* b = gauge(IDC_PP_GAUGE_B); b != nullptr && wizard->BothPumps())
        b->SetValues(1, second.value_or(kGaugeUnset), kGaugeUnset, kGaugeUnset);
}
