/*
 * Builds and runs modal message boxes from an MB_* type word, and fills string resources with
 * texts. The AfxMessageBox overloads and CWnd::MessageBox construct a CMessageBoxWnd on the stack
 * and call DoModal; the dialog lays itself out in CreateDialogWindow. A click travels as a posted
 * WM_COMMAND to OnCommand and on to Answer, which ends the dialog if the id is among m_buttons.
 * That list, fixed at construction, decides which buttons are made, which one is the default and
 * what Escape may answer.
 */
#include "AfxMessageBox.h"

#include "CWinApp.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

IMPLEMENT_DYNAMIC(CMessageBoxWnd, CDialog)

namespace {

// The order matters: MB_DEFBUTTONn counts along this list. MB_OK, and any type without a case
// here, gives a lone OK button.
std::vector<int> buttonsOf(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// The standard button brings Qt's text and role. QDialogButtonBox arranges buttons by role and
// platform style, so their order on screen may differ from that of m_buttons.
QDialogButtonBox::StandardButton standardButton(int id)
{
    switch (id) {
    case IDCANCEL:
        return QDialogButtonBox::Cancel;
    case IDABORT:
        return QDialogButtonBox::Abort;
    case IDRETRY:
        return QDialogButtonBox::Retry;
    case IDIGNORE:
        return QDialogButtonBox::Ignore;
    case IDYES:
        return QDialogButtonBox::Yes;
    case IDNO:
        return QDialogButtonBox::No;
    default:
        return QDialogButtonBox::Ok;
    }
}

// The icon a person reads the kind of message from before the words; none when the caller asks for none.
std::optional<QStyle::StandardPixmap> iconOf(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR:
        return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION:
        return QStyle::SP_MessageBoxQuestion;
    case MB_ICONWARNING:
        return QStyle::SP_MessageBoxWarning;
    case MB_ICONINFORMATION:
        return QStyle::SP_MessageBoxInformation;
    default:
        return std::nullopt;
    }
}

} // namespace

CMessageBoxWnd::CMessageBoxWnd(CString text, CString caption, UINT nType, UINT nIDHelp, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_text(std::move(text)), m_caption(std::move(caption)), m_nType(nType),
      m_buttons(buttonsOf(nType))
{
    m_nIDHelp = nIDHelp;
}

BOOL CMessageBoxWnd::CreateDialogWindow(CWnd* pOwner)
{
    // The base class must succeed first, since the caption, the client widget and m_hWnd used
    // below belong to the window it creates.
    if (!CDialog::CreateDialogWindow(pOwner)) {
        return FALSE;
    }
    SetWindowText(m_caption);
    QWidget* w = GetClientWidget();
    auto* layout = new QVBoxLayout(w);
    auto* message = new QHBoxLayout;
    if (const auto icon = iconOf(m_nType)) {
        auto* picture = new QLabel(w);
        const int extent = w->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, w);
        picture->setPixmap(w->style()->standardIcon(*icon, nullptr, w).pixmap(extent, extent));
        picture->setAlignment(Qt::AlignTop);
        message->addWidget(picture);
    }
    auto* label = new QLabel(m_text.toQString(), w);
    label->setWordWrap(true);
    message->addWidget(label, 1);
    layout->addLayout(message);
    auto* box = new QDialogButtonBox(w);
    const HWND h = m_hWnd;
    // The default-button bits step by MB_DEFBUTTON2 (0x100), so the division turns them into an
    // index from 0. MB_YESNOCANCEL with MB_DEFBUTTON3 gives 0x200 / 0x100 = 2, which is IDCANCEL.
    // An index past the last button matches nothing in the loop.
    const size_t defaultIndex = (m_nType & MB_DEFMASK) / MB_DEFBUTTON2;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        QPushButton* button = box->addButton(standardButton(m_buttons[i]));
        const int id = m_buttons[i];
        // Posted rather than sent, so the button's click handler has returned before the dialog
        // ends. The lambda holds the window handle and the id by value, and no pointer to the
        // dialog.
        QObject::connect(button, &QPushButton::clicked, button,
                         [h, id] { ::PostMessage(h, WM_COMMAND, static_cast<WPARAM>(id), 0); });
        if (i == defaultIndex) {
            // The default answer starts with the keyboard, so that Return gives it.
            button->setDefault(true);
            button->setFocus();
        }
    }
    layout->addWidget(box);
    // The size has to be settled before the window is centred, or it would be centred by its old
    // extent.
    w->adjustSize();
    CenterWindow();
    return TRUE;
}

// TRUE is returned even when Answer refuses the id, so a command that is no button of this box
// goes no further and leaves it open.
BOOL CMessageBoxWnd::OnCommand(WPARAM wParam, LPARAM)
{
    Answer(static_cast<int>(LOWORD(wParam)));
    return TRUE;
}

// A Yes/No box, or Abort/Retry/Ignore, meets neither condition: the call does nothing and the box
// waits for one of its buttons. A lone OK box returns IDOK.
void CMessageBoxWnd::OnCancel()
{
    // Escape and the close box answer Cancel only where the box offers it (or OK alone).
    if (std::find(m_buttons.begin(), m_buttons.end(), static_cast<int>(IDCANCEL)) != m_buttons.end()) {
        EndDialog(IDCANCEL);
    } else if (m_buttons.size() == 1) {
        EndDialog(m_buttons.front());
    }
}

BOOL CMessageBoxWnd::Answer(int nResult)
{
    if (std::find(m_buttons.begin(), m_buttons.end(), nResult) == m_buttons.end()) {
        return FALSE;
    }
    EndDialog(nResult);
    return TRUE;
}

// A DoModal result of -1 is reported as IDCANCEL, even for a box that has no Cancel button, so
// callers should not take IDCANCEL as proof that it was pressed. Without an application object the
// caption is empty.
int AfxMessageBox(const char* lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* app = AfxGetApp();
    CMessageBoxWnd box(lpszText, app != nullptr ? app->m_pszAppName : CString(), nType, nIDHelp);
    const auto result = box.DoModal();
    return result == -1 ? static_cast<int>(IDCANCEL) : static_cast<int>(result);
}

int AfxMessageBox(kw::res::StringId nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text = Resources::string(nIDPrompt);
    if (text.IsEmpty()) {
        // A missing text is a fault in the caller; the box still says something.
        text.Format("Message %u", nIDPrompt.value);
    }
    // Only -1 stands for "use the string's id"; a help id of 0 is passed on as 0.
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt.value : nIDHelp);
}

void AfxFormatString1(CString& rString, kw::res::StringId nIDS, const char* lpsz1)
{
    // A null text is filled in as an empty one.
    rString = Resources::format(nIDS, lpsz1 != nullptr ? lpsz1 : "");
}

void AfxFormatString2(CString& rString, kw::res::StringId nIDS, const char* lpsz1, const char* lpsz2)
{
    rString = Resources::format(nIDS, lpsz1 != nullptr ? lpsz1 : "", lpsz2 != nullptr ? lpsz2 : "");
}

// A null caption falls back to the application's name, while an empty string is kept as an empty
// caption. The box carries help id 0, and -1 from DoModal becomes IDCANCEL as in AfxMessageBox.
int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType)
{
    CWinApp* app = AfxGetApp();
    const CString caption =
        lpszCaption != nullptr ? CString(lpszCaption) : (app != nullptr ? app->m_pszAppName : CString());
    // Owned by this window rather than the main window.
    CMessageBoxWnd box(lpszText, caption, nType, 0, this);
    const auto result = box.DoModal();
    return result == -1 ? static_cast<int>(IDCANCEL) : static_cast<int>(result);
}
