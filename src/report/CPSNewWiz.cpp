/*
 * Sets up a two-page wizard whose pages both work on the sheet's one method, the template page
 * first.
 */
#include "CPSNewWiz.h"

#include <resources/report_ids.h>

IMPLEMENT_DYNAMIC(CPSNewWiz, MPropertySheet)

CPSNewWiz::CPSNewWiz(CWnd* parent)
    : MPropertySheet(IDS_NEW_WIZARD_CAPTION, parent, 0), m_templatePage(m_method), m_pagePage(m_method)
{
    SetWizardMode();
    AddPage(&m_templatePage);
    AddPage(&m_pagePage);
}

CPSNewWiz::~CPSNewWiz() = default;
