// The suite's application base below MWinApp: help and page setup.
//
// Help is a folder of HTML pages per help file ("comhelp.chm" is the folder "comhelp" under the help
// root), with "context.map" lines "<context id> <page>" that map the programs' topic ids to pages; the
// desktop's browser shows them. The page setup is the application's printer settings (CPageSetup); the
// Page Setup command edits it and printing reads its margins.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/drawing/CPageSetup.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ControlStyles.h>
#include <functional>

// HtmlHelp commands
inline constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
inline constexpr UINT HH_DISPLAY_TOC = 0x0001;
inline constexpr UINT HH_DISPLAY_INDEX = 0x0002;
inline constexpr UINT HH_HELP_FINDER = 0x0000;
inline constexpr UINT HH_HELP_CONTEXT = 0x000F;
inline constexpr UINT HH_CLOSE_ALL = 0x0012;

class MWinApp2 : public CWinApp
{
    DECLARE_DYNAMIC(MWinApp2)
public:
    explicit MWinApp2(const char* lpszAppName = nullptr);
    ~MWinApp2() override;

    // The help file name ("comhelp.chm"); relative names are looked up under the help root.
    void SetHelpFileName(const char* lpszHelpFile);
    const CString& GetHelpFileName() const { return m_strHelpFile; }
    // Where relative help files are: the setting "Help/Root", else <data folder>/help.
    static CString HelpRoot();

    // Opens help: HH_HELP_CONTEXT shows the page mapped to `data` (a context id), HH_DISPLAY_TOPIC and
    // HH_DISPLAY_TOC the start page, HH_DISPLAY_INDEX the index page. FALSE when the file, the map entry
    // or the page is missing; GetHtmlHelpError then says why.
    virtual BOOL HtmlHelpA(DWORD_PTR data, UINT nCmd = HH_HELP_CONTEXT);
    BOOL HtmlHelp(DWORD_PTR data, UINT nCmd = HH_HELP_CONTEXT) { return HtmlHelpA(data, nCmd); }
    const CString& GetHtmlHelpError() const { return m_strHelpError; }

    // How pages are shown: the desktop's browser unless a test replaces it. Answers whether it opened.
    using HelpOpener = std::function<bool(const CString& url)>;
    static void SetHelpOpener(HelpOpener opener);

    // Shrinks a page rectangle in device units (at the page setup's resolution) by the margins.
    void AdjustPageForMarginsDP(CRect& rect) const;
    void AdjustPageForMarginsDP(LPRECT rect) const;

    // Commands: ID_HELP_FINDER, ID_DEFAULT_HELP, ID_HELP_INDEX, ID_HELP, ID_FILE_PAGE_SETUP.
    void OnHelpFinder();
    void OnShowMeHelpFinder();
    void OnHelpIndex();
    void OnHelp();
    void OnFilePageSetup();

protected:
    DECLARE_MESSAGE_MAP()

    CString m_strHelpFile;
    CString m_strHelpError;
};
