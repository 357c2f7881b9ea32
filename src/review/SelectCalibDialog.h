// Lists the stored calibrations of the current processing method for the system and channel of the
// current entry (every one of the method without a current entry), newest first, with the current
// calibration selected. After OK the caller reads the chosen calibration's id; the null id when none was.
#pragma once

#include <base/ui/MDialog.h>
#include <memory>
#include <vector>

class Calib;
class ReviewDoc;
class TableControl;
struct NMHDR;

class SelectCalibDialog : public MDialog
{
public:
    SelectCalibDialog(ReviewDoc* document, CWnd* parent);
    ~SelectCalibDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    TableControl* GetTable() const;
    const std::vector<std::unique_ptr<Calib>>& Calibrations() const { return m_calibs; }

    quint32 m_selectedId;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    // A double click or Return on a row chooses it.
    void OnRowActivated(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* m_pDoc;
    std::vector<std::unique_ptr<Calib>> m_calibs;
};
