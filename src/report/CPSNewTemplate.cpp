/*
 * Lets the user pick a template by radio button and builds it when Next is pressed. OnInitDialog
 * disables the radios whose project options are missing, a click brings the choice into m_index,
 * and OnWizardNext passes that index to PgFactory and overwrites the referenced method with the
 * result.
 */
#include "CPSNewTemplate.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <initializer_list>
#include <iterator>
#include <model/data/RptMethod.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>
#include <views/report/PgFactory.h>

IMPLEMENT_DYNAMIC(CPSNewTemplate, MPropertyPage)

namespace {

// The radio of each template and the project options that offer it (none: always offered).
struct NewTemplateRadio
{
    UINT radio;
    std::initializer_list<int> options;
};

const NewTemplateRadio kNewTemplateRadios[] = {
    {IDC_NEW_TEMPLATE_RESULT, {}},
    {IDC_NEW_TEMPLATE_CHROMATOGRAM, {}},
    {IDC_NEW_TEMPLATE_SUMMARY, {}},
    {IDC_NEW_TEMPLATE_SUITABILITY, {2}},
    {IDC_NEW_TEMPLATE_PDA, {1}},
    {IDC_NEW_TEMPLATE_MS, {5}},
    {IDC_NEW_TEMPLATE_GPC, {3, 4}},
    {IDC_NEW_TEMPLATE_GPCV, {4}},
    {IDC_NEW_TEMPLATE_DISSOLUTION, {12}},
    {IDC_NEW_TEMPLATE_PATTERN, {13}},
    {IDC_NEW_TEMPLATE_PEAK_TABLE, {}},
    {IDC_NEW_TEMPLATE_STRUCTURE, {19}},
    {IDC_NEW_TEMPLATE_LIGHT_SCATTERING, {11}},
};
// A change in the number of PgFactory's templates stops the build until the table has as many
// rows. Only the count is checked, not the order.
static_assert(std::size(kNewTemplateRadios) == PgFactory::kTemplates);

bool newTemplateOffered(const NewTemplateRadio& radio)
{
    if (radio.options.size() == 0)
        return true;
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr)
        return false;
    // One matching option is enough: {3, 4} offers the radio when the project has option 3, option
    // 4 or both.
    for (int option : radio.options) {
        if (context->HasOption(option))
            return true;
    }
    return false;
}

} // namespace

CPSNewTemplate::CPSNewTemplate(RptMethod& method) : MPropertyPage(IDD_NEW_TEMPLATE), m_method(method) {}

BOOL CPSNewTemplate::OnInitDialog()
{
    const BOOL result = MPropertyPage::OnInitDialog();
    for (const NewTemplateRadio& radio : kNewTemplateRadios) {
        if (CWnd* button = GetDlgItem(radio.radio))
            button->EnableWindow(newTemplateOffered(radio));
    }
    return result;
}

BOOL CPSNewTemplate::OnSetActive()
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    return MPropertyPage::OnSetActive();
}

void CPSNewTemplate::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    // Index 0 is the radio named here; the others count on from it within its group, and
    // BuildTemplate takes the same index.
    DDX_Radio(pDX, IDC_NEW_TEMPLATE_RESULT, m_index);
}

BOOL CPSNewTemplate::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Relies on the ids of the radios lying between these two.
    if (HIWORD(wParam) == BN_CLICKED && id >= UINT(IDC_NEW_TEMPLATE_RESULT) &&
        id <= UINT(IDC_NEW_TEMPLATE_LIGHT_SCATTERING)) {
        SetModified();
        UpdateData(TRUE);
    }
    return MPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CPSNewTemplate::OnWizardNext()
{
    // Returning -1 keeps the wizard on this page.
    if (!UpdateData(TRUE))
        return -1;
    if (std::unique_ptr<RptMethod> built = PgFactory::BuildTemplate(m_index)) {
        // Assigned in place because the next page refers to the same object. Going back and
        // pressing Next again overwrites what was set there.
        m_method = *built;
    } else {
        AfxMessageBox(Resources::string(IDS_NEW_TEMPLATE_NOT_BUILT), MB_OK | MB_ICONEXCLAMATION);
        // An empty method replaces whatever was built earlier, and the wizard still moves on.
        m_method = RptMethod();
    }
    return 0;
}
