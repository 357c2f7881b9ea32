// The Print dialog: which printer (or a PDF file), which pages and how many copies. It edits the print
// choices of a run in place: OK writes them back, Cancel leaves them untouched. The printers offered are
// the printing system's, with printing to a PDF file always last.
#pragma once

#include <framework/ui/windows/CDialog.h>

struct CPrintDialogData;

class CPrintDialog : public CDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(CPrintDialogData& data, CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    // The choices as they stand (after OK, the ones written back).
    const CPrintDialogData& GetData() const { return m_data; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The file name is asked only when printing to a file, the pages only when a range is chosen.
    void UpdateControls();
    DECLARE_MESSAGE_MAP()

private:
    bool IsPrintToFileChosen() const;
    // Refuses what cannot be printed: a file choice without a file, a range that runs backwards.
    void ValidateChoices(CDataExchange* pDX);

    CPrintDialogData& m_data;
    int m_nRange = 0; // 0 all pages, 1 pages from … to
    UINT m_nFromPage = 1;
    UINT m_nToPage = 1;
    UINT m_nCopies = 1;
    CString m_strFile;
};
