// The pages of the configuration wizard: connecting to the bus, the prompt to scan it, what went wrong,
// the instruments found, and the instruments found beside the stored ones when they differ. Each page
// decides on activation whether it is shown; the wizard skips a page that refuses.
#pragma once

#include <base/ui/MListCtrl.h>
#include <base/ui/MPropertyPage.h>
#include <framework/ui/windows/CProgressCtrl.h>
#include <framework/ui/windows/CStatic.h>

class ConfigWizPropSheet;

class ConfigWizPage : public MPropertyPage
{
public:
    using MPropertyPage::MPropertyPage;

protected:
    ConfigWizPropSheet& Wizard() const;
};

class ConfigInitPage : public ConfigWizPage
{
public:
    ConfigInitPage();
    BOOL OnSetActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CStatic m_status;
    CProgressCtrl m_progress;
};

class ConfigPromptPage : public ConfigWizPage
{
public:
    ConfigPromptPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
};

class ConfigErrorPage : public ConfigWizPage
{
public:
    ConfigErrorPage();
    BOOL OnSetActive() override;
};

class ConfigInstPage : public ConfigWizPage
{
public:
    ConfigInstPage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    MListCtrl& GetList() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void fill();
    MListCtrl m_list;
};

class ConfigInstChangePage : public ConfigWizPage
{
public:
    ConfigInstChangePage();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    MListCtrl& GetCurrentList() { return m_current; }
    MListCtrl& GetStoredList() { return m_stored; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void fill();
    MListCtrl m_current;
    MListCtrl m_stored;
};
