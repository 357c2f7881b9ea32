/*
 * Fills the navigation bar's two text fields and puts pictures on two of its buttons. Pictures are
 * set once, after the base class has created the bar. The texts are refreshed with every command
 * update: OnUpdateCmdUI wraps each field in a FieldCmdUI and sends it through the bar's own
 * message map, whose handlers read the current ProjectContext. No copy of the names is kept, so a
 * changed context shows at the next update.
 */
#include "TolvaneBar.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>

IMPLEMENT_DYNAMIC(TolvaneBar, MFolderBar)

BEGIN_MESSAGE_MAP(TolvaneBar, MFolderBar)
ON_UPDATE_COMMAND_UI(IDC_NAV_PROJECT, &TolvaneBar::OnUpdateProject)
ON_UPDATE_COMMAND_UI(IDC_NAV_USER, &TolvaneBar::OnUpdateUser)
END_MESSAGE_MAP()

namespace {
// Does nothing when the image is unknown or the control isn't a push button, which leaves the
// button without a new picture.
void setButtonPicture(CWnd* button, UINT imageId)
{
    const kw::res::ImageResource* image = Resources::image(kw::res::ImageId(imageId));
    auto* widget = button != nullptr ? qobject_cast<QPushButton*>(button->GetWidget()) : nullptr;
    if (image == nullptr || widget == nullptr) {
        return;
    }
    const QImage picture = QImage::fromData(image->data.data(), static_cast<int>(image->data.size()),
                                            image->format == "svg" ? "SVG" : "PNG");
    // Scaling keeps the proportions: a 64 x 32 picture becomes 32 x 16. The icon size is set as
    // well, because Qt would otherwise draw the icon no larger than the style's default.
    widget->setIcon(
        QIcon(QPixmap::fromImage(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    widget->setIconSize(QSize(32, 32));
}
// The update state of one of the bar's own fields.
class FieldCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_pOther->EnableWindow(bOn);
        m_bEnableChanged = TRUE;
    }
    void SetText(const char* lpszText) override
    {
        // Updates come again and again, so the text is set only when it differs, which spares the
        // field needless repainting.
        if (m_pOther->GetWindowTextValue() != lpszText) {
            m_pOther->SetWindowText(lpszText);
        }
    }
};

} // namespace

TolvaneBar::TolvaneBar() = default;
TolvaneBar::~TolvaneBar() = default;

BOOL TolvaneBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    // The buttons can be looked up only once the base class has created the window from its
    // template.
    const BOOL result = MFolderBar::Create(pParentWnd, nIDTemplate, nStyle, nID);
    if (result) {
        setButtonPicture(GetDlgItem(IDC_NAV_REVIEW_BUTTON), IDI_KESTRAWN);
        setButtonPicture(GetDlgItem(IDC_NAV_SHOW_ME), IDB_NAV_SHOW_ME);
    }
    return result;
}

void TolvaneBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    MFolderBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // The two fields are the bar's own: their handlers are here, not in the frame.
    for (UINT id : {UINT(IDC_NAV_PROJECT), UINT(IDC_NAV_USER)}) {
        if (CWnd* field = GetDlgItem(id)) {
            FieldCmdUI state;
            state.m_nID = id;
            state.m_pOther = field;
            // Routed to the bar itself, so its message map picks the handler by m_nID. FALSE means
            // a field without a handler isn't disabled.
            state.DoUpdate(this, FALSE);
        }
    }
}

void TolvaneBar::OnUpdateProject(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(TRUE);
    // Without a context the field is emptied rather than left showing the previous project.
    pCmdUI->SetText(context != nullptr ? context->ProjectName() : CString());
}

void TolvaneBar::OnUpdateUser(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(context != nullptr ? context->UserName() : CString());
}
