// Asks for the comment that goes with a save in review (results, calibrations, a processing method's
// calibration copy). The title names what is saved, the subtitle the method it belongs to. A project that
// requires comments refuses OK on an empty one; the comment is at most the limit the caller gives.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/core/CString.h>
#include <framework/ui/windows/CEdit.h>

class RvSaveResultDlg : public MDialog
{
public:
    explicit RvSaveResultDlg(CWnd* parent = nullptr);
    ~RvSaveResultDlg() override;

    using MDialog::DoModal;
    // Runs the dialog with `comment` filled in; IDOK with `comment` holding what was typed.
    std::intptr_t DoModal(CString& comment, int limit, int required, const CString& title,
                          const CString& subtitle);
    const CString& GetComment() const { return m_comment; }

    // Set before a calibration save: the comment goes with a calibration, not with one result.
    unsigned char m_bCalibration = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_comment;
    CString m_title;
    CString m_subtitle;
    int m_limit = 250;
    bool m_required = false;
    CEdit m_edit;
};
