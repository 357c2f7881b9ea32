// The application's preferences: three pages over one CAppPreferences record. Every Apply hands the whole
// edited record to the application, which stores and distributes it.
#pragma once

#include <base/ui/MPropertyPage.h>
#include <base/ui/MPropertySheet.h>
#include <memory>

class CAppPreferences;

// A page of the sheet: edits part of the shared record; its Apply sends the whole record.
class PrefPage : public MPropertyPage
{
    DECLARE_DYNAMIC(PrefPage)
public:
    PrefPage(UINT nIDTemplate, CAppPreferences& preferences);

    BOOL OnApply() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CAppPreferences& m_preferences;
};

class PrefGeneralPage : public PrefPage
{
    DECLARE_DYNAMIC(PrefGeneralPage)
public:
    explicit PrefGeneralPage(CAppPreferences& preferences);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class PrefAcquisitionPage : public PrefPage
{
    DECLARE_DYNAMIC(PrefAcquisitionPage)
public:
    explicit PrefAcquisitionPage(CAppPreferences& preferences);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class PrefProcessingPage : public PrefPage
{
    DECLARE_DYNAMIC(PrefProcessingPage)
public:
    explicit PrefProcessingPage(CAppPreferences& preferences);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class TolvanePrefSheet : public MPropertySheet
{
    DECLARE_DYNAMIC(TolvanePrefSheet)
public:
    TolvanePrefSheet(CAppPreferences& preferences, UINT nIDCaption, CWnd* pParentWnd = nullptr,
                     UINT iSelectPage = 0);
    ~TolvanePrefSheet() override;

private:
    std::unique_ptr<PrefGeneralPage> m_general;
    std::unique_ptr<PrefAcquisitionPage> m_acquisition;
    std::unique_ptr<PrefProcessingPage> m_processing;
};
