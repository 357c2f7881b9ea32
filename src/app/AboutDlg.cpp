/*
 * Fills the About box with the version text and the application's icon as it opens.
 */
#include "AboutDlg.h"

#include <QApplication>
#include <QLabel>
#include <resources/Resources.h>
#include <resources/app_ids.h>

AboutDlg::AboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

CString AboutDlg::VersionText()
{
    return Resources::format(IDS_ABOUT_VERSION, KW_VERSION);
}

BOOL AboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_VERSION, VersionText());
    // The icon is drawn at the label's own size, and left out when the control is no QLabel.
    if (CWnd* icon = GetDlgItem(IDC_ABOUT_ICON))
        if (auto* label = qobject_cast<QLabel*>(icon->GetWidget()))
            label->setPixmap(QApplication::windowIcon().pixmap(label->size()));
    return TRUE;
}
