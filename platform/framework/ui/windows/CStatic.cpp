#include "CStatic.h"

#include "CButton.h"
#include "ControlStyles.h"

#include <QEvent>
#include <QLabel>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

// The first control after the static that is not a label itself; with enabledOnly, the first that can
// take the keyboard now.
CWnd* nextControl(const CStatic& label, bool enabledOnly)
{
    for (CWnd* next = label.GetWindow(GW_HWNDNEXT); next != nullptr; next = next->GetWindow(GW_HWNDNEXT)) {
        const auto* button = dynamic_cast<const CButton*>(next);
        const bool isLabel = dynamic_cast<const CStatic*>(next) != nullptr ||
                             (button != nullptr && (next->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX);
        if (!isLabel && (!enabledOnly || next->IsWindowEnabled()) && (next->GetStyle() & WS_VISIBLE) != 0) {
            return next;
        }
    }
    return nullptr;
}

// A static's text marks its access key with "&" ("&&" is an ampersand). The key focuses the control
// that follows the static, which exists only once the dialog has made all its controls: the label
// looks for one when it is first shown, so that its key is shown and taken, and for the control to
// focus when the key is pressed, as a field disabled at first may be enabled by then.
class StaticLabel : public QLabel
{
public:
    StaticLabel(CStatic& owner, QWidget* parent) : QLabel(parent), m_owner(owner) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        if (buddy() == nullptr && (m_owner.GetStyle() & SS_NOPREFIX) == 0) {
            if (CWnd* next = nextControl(m_owner, false)) {
                setText(m_owner.GetWindowTextValue().toQString());
                setBuddy(next->GetWidget());
            } else {
                setText(kw::ui::stripMnemonics(m_owner.GetWindowTextValue()).toQString());
            }
        }
        QLabel::showEvent(e);
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut && buddy() != nullptr) {
            if (CWnd* target = m_owner.GetAccessKeyTarget()) {
                target->GetWidget()->setFocus(Qt::ShortcutFocusReason);
            }
            return true;
        }
        return QLabel::event(e);
    }

private:
    CStatic& m_owner;
};

} // namespace

namespace kw::ui {

CString stripMnemonics(const CString& text)
{
    std::string plain;
    const std::string& raw = text.str();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            plain += raw[i];
        } else if (i + 1 < raw.size() && raw[i + 1] == '&') {
            plain += '&';
            ++i;
        }
    }
    return CString(plain);
}

} // namespace kw::ui

BOOL CStatic::Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

CWnd* CStatic::GetAccessKeyTarget() const
{
    return nextControl(*this, true);
}

QWidget* CStatic::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* label = new StaticLabel(*this, pParent);
    // A static shows its text as it is: "<" starts no markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void CStatic::ApplyWindowText()
{
    auto* label = qobject_cast<QLabel*>(GetWidget());
    if (label == nullptr) {
        return;
    }
    // Until the label knows the control its key focuses, the text keeps its marks; without one it shows
    // them resolved.
    const bool resolved = (GetStyle() & SS_NOPREFIX) != 0 || label->buddy() != nullptr || !label->isVisible();
    label->setText((resolved ? m_strText : kw::ui::stripMnemonics(m_strText)).toQString());
}
