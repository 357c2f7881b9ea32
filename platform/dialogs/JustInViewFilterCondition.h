// Asks for the values of a view filter's "?" cells before the filter runs: one entry per asking cell,
// read by the type of the cell's field. OK writes the values into the active filter's cells; the keep flag
// asks the table to keep them for the filter's name, the discard flag to forget the values it kept.
#pragma once

#include <base/ui/MDialog.h>
#include <vector>

class ViewFilter;

class JustInViewFilterCondition : public MDialog
{
public:
    // The most cells a filter can ask for at once.
    static constexpr int kMaxAsked = 5;

    explicit JustInViewFilterCondition(CWnd* parent = nullptr);

    // `active` takes the values on OK.
    void SetViewFilter(ViewFilter* active);
    // The cells of `filter` that ask for a value, as indexes into its cells.
    static std::vector<int> AskingCells(const ViewFilter& filter);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool keep = true;
    bool discard = false;

private:
    ViewFilter* m_active = nullptr;
    std::vector<int> m_asking;
};
