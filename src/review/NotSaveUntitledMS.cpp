/*
 * Shows or hides the extra expected-mass line before the base class sets the dialog up; a template
 * without that line is accepted as is.
 */
#include "NotSaveUntitledMS.h"

#include <resources/reviewsave_ids.h>

NotSaveUntitledMS::NotSaveUntitledMS(CWnd* parent, bool expectedMass)
    : MDialog(IDD_METHOD_SET_NAMES_UNTITLED, parent), expectedMass(expectedMass)
{
}

NotSaveUntitledMS::~NotSaveUntitledMS() = default;

BOOL NotSaveUntitledMS::OnInitDialog()
{
    if (CWnd* line = GetDlgItem(IDC_METHOD_SET_EXPECTED_MASS_UNTITLED))
        line->ShowWindow(expectedMass ? SW_SHOW : SW_HIDE);
    MDialog::OnInitDialog();
    return TRUE;
}
