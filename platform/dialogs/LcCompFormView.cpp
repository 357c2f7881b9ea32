/*
 * Lists a method's components and lets two combo boxes name the curve for the selected component
 * and the one for unnamed peaks. DoDataExchange works in the display direction only: it refills
 * the list, then both combos, from Params(). Each combo handler writes straight into the method's
 * parameters and marks the components part modified. Curves are held by component name, and an
 * empty name stands for a combo's first line.
 */
#include "LcCompFormView.h"

#include "PMTabWnd.h"

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/procforms_ids.h>

IMPLEMENT_DYNCREATE(LcCompFormView, PMTabFormView)

BEGIN_MESSAGE_MAP(LcCompFormView, PMTabFormView)
ON_LBN_SELCHANGE(IDC_PM_COMPONENTS, &LcCompFormView::OnComponentSelected)
ON_CBN_SELCHANGE(IDC_PM_CURVE_REFERENCE, &LcCompFormView::OnCurveReferenceChosen)
ON_CBN_SELCHANGE(IDC_PM_UNKNOWN_COMPONENT, &LcCompFormView::OnUnknownComponentChosen)
END_MESSAGE_MAP()

namespace {

// The combo lists `first`, then `names`; the line of `current` is selected. A name no longer among the
// choices is still listed, so that showing the page never drops what the method holds.
void fillCurveChoices(CComboBox& combo, const CString& first, const std::vector<CString>& names,
                      const CString& current)
{
    combo.ResetContent();
    combo.AddString(first);
    for (const CString& name : names)
        combo.AddString(name);
    int line = current.IsEmpty() ? 0 : combo.FindStringExact(0, current);
    if (line <= 0 && !current.IsEmpty())
        line = combo.AddString(current);
    combo.SetCurSel(line);
}

} // namespace

LcCompFormView::LcCompFormView() : PMTabFormView(IDD_PM_COMPONENTS_PAGE) {}
LcCompFormView::~LcCompFormView() = default;

void LcCompFormView::DoDataExchange(CDataExchange* pDX)
{
    PMTabFormView::DoDataExchange(pDX);
    // The choices take effect as they are made: nothing is read back.
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PM_COMPONENTS));
    if (pDX->m_bSaveAndValidate || list == nullptr)
        return;
    const int selected = list->GetCurSel();
    list->ResetContent();
    const ProcMethParams* params = Params();
    if (params != nullptr) {
        for (const Component& component : params->components)
            list->AddString(Resources::format(IDS_PM_COMPONENT_ROW, component.name, component.retentionTime));
        if (!params->components.empty())
            list->SetCurSel(selected >= 0 && selected < int(params->components.size()) ? selected : 0);
    }
    const bool shown = curvesPerComponent();
    for (UINT control : {IDC_PM_CURVE_REFERENCE_LABEL, IDC_PM_CURVE_REFERENCE, IDC_PM_UNKNOWN_COMPONENT_LABEL,
                         IDC_PM_UNKNOWN_COMPONENT})
        if (CWnd* item = GetDlgItem(int(control)))
            item->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    // These come after the list is filled, because showCurveReference reads its selection.
    showCurveReference();
    showUnknownComponent();
}

bool LcCompFormView::curvesPerComponent() const
{
    const PMTabWnd* tabs = TabWnd();
    const ProcMeth* method = tabs != nullptr ? tabs->Method() : nullptr;
    // Without a method the answer is true, so the curve controls are shown.
    return method == nullptr ||
           (method->processingType != ProcMeth::kGpcType && method->processingType != ProcMeth::kGpcvType);
}

// List lines and components share one index, since the list is filled in component order. The
// range check covers a list filled from a longer set of components. A result of 0 or more also
// means that Params() is not null.
int LcCompFormView::selectedComponent() const
{
    const auto* list = dynamic_cast<const CListBox*>(GetDlgItem(IDC_PM_COMPONENTS));
    const ProcMethParams* params = Params();
    const int line = list != nullptr ? list->GetCurSel() : -1;
    return params != nullptr && line >= 0 && line < int(params->components.size()) ? line : -1;
}

CString LcCompFormView::chosenName(const CComboBox& combo)
{
    CString name;
    if (const int line = combo.GetCurSel(); line > 0)
        combo.GetLBText(line, name);
    return name;
}

void LcCompFormView::showCurveReference()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PM_CURVE_REFERENCE));
    if (combo == nullptr)
        return;
    const int index = selectedComponent();
    combo->EnableWindow(index >= 0 ? TRUE : FALSE);
    if (index < 0) {
        combo->ResetContent();
        return;
    }
    const Components& components = Params()->components;
    std::vector<CString> others;
    // The component itself is left out by position, not by name, so another component of the same
    // name stays on offer.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (int(i) != index)
            others.push_back(components[i].name);
    fillCurveChoices(*combo, Resources::string(IDS_PM_OWN_CURVE), others,
                     components[std::size_t(index)].curveReferenceName);
}

void LcCompFormView::showUnknownComponent()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PM_UNKNOWN_COMPONENT));
    if (combo == nullptr)
        return;
    const ProcMethParams* params = Params();
    combo->EnableWindow(params != nullptr ? TRUE : FALSE);
    if (params == nullptr) {
        combo->ResetContent();
        return;
    }
    std::vector<CString> names;
    for (const Component& component : params->components)
        if (component.internalStandardName.IsEmpty())
            names.push_back(component.name);
    fillCurveChoices(*combo, Resources::string(IDS_PM_NO_UNKNOWN_CURVE), names,
                     params->calib.unknownComponent);
}

// The unnamed peaks' curve belongs to the whole method, so selecting another component leaves that
// combo alone.
void LcCompFormView::OnComponentSelected()
{
    showCurveReference();
}

void LcCompFormView::OnCurveReferenceChosen()
{
    const auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PM_CURVE_REFERENCE));
    const int index = selectedComponent();
    if (combo == nullptr || index < 0)
        return;
    // A reference into the method's parameters: the assignment below is the change itself.
    // Params() needs no null check here, since selectedComponent returns -1 without parameters.
    CString& reference = Params()->components[std::size_t(index)].curveReferenceName;
    const CString chosen = chosenName(*combo);
    if (chosen == reference)
        return;
    reference = chosen;
    MarkModified(PMTabWnd::kComponentsPart);
}

void LcCompFormView::OnUnknownComponentChosen()
{
    const auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PM_UNKNOWN_COMPONENT));
    ProcMethParams* params = Params();
    if (combo == nullptr || params == nullptr)
        return;
    const CString chosen = chosenName(*combo);
    if (chosen == params->calib.unknownComponent)
        return;
    params->calib.unknownComponent = chosen;
    MarkModified(PMTabWnd::kComponentsPart);
}
