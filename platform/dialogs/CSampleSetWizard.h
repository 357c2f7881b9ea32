// The sample-set wizard: asks how many samples and standards a sample set injects, how often, from which
// vial and with which method set, and makes the sample-set method's lines from the answers. In template
// mode it edits a wizard template instead and stores it under the name typed at Finish. Finish ends the
// dialog with ID_WIZFINISH.
#pragma once

#include <base/ui/MDialog.h>
#include <memory>
#include <model/data/SampleSetWizardTemplate.h>

class CSampleSetWizard : public MDialog
{
public:
    // templateMode 1: the answers are a template to store; 0: they become a sample table's lines.
    CSampleSetWizard(CWnd* parent, int templateMode);

    // The answers and what the system offers; the caller presets them before DoModal.
    SampleSetWizardTemplate& Template() { return m_template; }
    const SampleSetWizardTemplate& Template() const { return m_template; }
    // Starts from a stored template (its name and version too, so that Finish stores its next version).
    void SetTemplate(const SampleSetWizardTemplate& stored) { m_template = stored; }
    // Fixes the method set: the user cannot choose another.
    void SetMethodSetName(const CString& name);
    const CString& GetMethodSetName() const { return m_template.methodSetName; }

    // The lines of the answers, within `vialLimit` vials.
    std::unique_ptr<SampleSetMethod> MakeSampleSet(int vialLimit) const
    {
        return m_template.MakeSampleSet(vialLimit);
    }

    bool IsTemplateMode() const { return m_templateMode != 0; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFinish();
    DECLARE_MESSAGE_MAP()

private:
    // The answers make lines, and a template has a name it may be stored under; a refusal is shown.
    bool answersUsable();
    bool storeTemplate();

    int m_templateMode;
    bool m_methodSetFixed = false;
    CString m_name;
    SampleSetWizardTemplate m_template;
};
