// Asks what to look for in a method comparison: the text (typed, or taken from the texts looked for
// before), where and how to match it, and whether to mark every match or go to the next one.
#pragma once

#include <base/ui/MDialog.h>
#include <model/data/MethodDiffSearch.h>
#include <vector>

class MethodCompareFindDialog : public MDialog
{
public:
    enum Action
    {
        kFindNext,
        kMarkAll
    };
    // The history shows the latest text first and keeps this many.
    static constexpr size_t kHistorySize = 20;

    MethodCompareFindDialog(CWnd* parent, const MethodDiffSearchOptions& options, const CString& text,
                            const std::vector<CString>& history);

    // Valid after the dialog ended with IDOK.
    const MethodDiffSearchOptions& Options() const { return m_options; }
    const CString& Text() const { return m_text; }
    const std::vector<CString>& History() const { return m_history; }
    Action ChosenAction() const { return m_action; }

    // Puts `text` at the head of `history`, dropping an entry equal to it without regard to case.
    static void Remember(std::vector<CString>& history, const CString& text);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFindNext() { finish(kFindNext); }
    void OnMarkAll() { finish(kMarkAll); }
    void OnAllColumns();
    DECLARE_MESSAGE_MAP()

private:
    void finish(Action action);
    void enableColumns();

    MethodDiffSearchOptions m_options;
    CString m_text;
    std::vector<CString> m_history;
    Action m_action = kFindNext;
};
