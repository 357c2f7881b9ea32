// The new-report-method wizard: a page template to start from, then the page settings. The sheet owns
// the method being built until the caller takes it after Finish.
#pragma once

#include "CPSNewMth.h"
#include "CPSNewTemplate.h"
#include <base/ui/MPropertySheet.h>
#include <memory>
#include <model/data/RptMethod.h>

class CPSNewWiz : public MPropertySheet
{
    DECLARE_DYNAMIC(CPSNewWiz)
public:
    explicit CPSNewWiz(CWnd* parent);
    ~CPSNewWiz() override;

    RptMethod& Method() { return m_method; }
    // The method built, for the caller after Finish.
    std::unique_ptr<RptMethod> TakeMethod() { return std::make_unique<RptMethod>(m_method); }
    CPSNewTemplate& TemplatePage() { return m_templatePage; }
    CPSNewMth& PagePage() { return m_pagePage; }

private:
    // Before the pages: they work on it.
    RptMethod m_method;
    CPSNewTemplate m_templatePage;
    CPSNewMth m_pagePage;
};
