// The three steps of the new-method-set wizard (CNewMethSetWizard.h): the instrument method, the
// processing methods of its channels, and the name.
#pragma once

#include <base/ui/MPropertyPage.h>

class CNewMethSetWizard;

class NewMethSetPage : public MPropertyPage
{
public:
    explicit NewMethSetPage(UINT nIDTemplate) : MPropertyPage(nIDTemplate) {}
    CNewMethSetWizard* Wizard() const;

protected:
    void setButtons(DWORD buttons);
};

class NewMethSetInstrumentPage : public NewMethSetPage
{
public:
    NewMethSetInstrumentPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
};

class NewMethSetProcessingPage : public NewMethSetPage
{
public:
    NewMethSetProcessingPage();
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    void OnDefaultChosen();
    void OnChannelChosen();
    void OnChannelMethodChosen();
    DECLARE_MESSAGE_MAP()

private:
    // The channel list as the set's lines are now, keeping the selection.
    void showLines();
};

class NewMethSetNamePage : public NewMethSetPage
{
public:
    NewMethSetNamePage();
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
};
