/*
 * Backs an edit control with a QLineEdit or, for ES_MULTILINE, a QPlainTextEdit, and keeps
 * m_strText as the framework's copy of the text. What the user types arrives through a Qt signal
 * in OnUserEdit, which filters it, stores it and sends EN_CHANGE. Text set by code goes the other
 * way, through ApplyWindowText, with m_bSetting raised meanwhile. The selection, limit and
 * read-only calls act on whichever of the two widgets exists.
 */
#include "CEdit.h"

#include "ControlNotify.h"
#include "ControlStyles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CEdit::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    if ((cs.style & ES_MULTILINE) != 0) {
        auto* edit = new QPlainTextEdit(pParent);
        edit->setReadOnly((cs.style & ES_READONLY) != 0);
        edit->setTabChangesFocus(true);
        // QPlainTextEdit emits textChanged for setPlainText as well as for typing, so m_bSetting
        // has to tell the two apart. The QLineEdit below uses textEdited, which setText does not
        // emit.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
            if (!m_bSetting) {
                OnUserEdit(edit->toPlainText());
            }
        });
        return edit;
    }
    auto* edit = new QLineEdit(pParent);
    edit->setReadOnly((cs.style & ES_READONLY) != 0);
    if ((cs.style & ES_PASSWORD) != 0) {
        edit->setEchoMode(QLineEdit::Password);
    }
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) { OnUserEdit(text); });
    return edit;
}

// Non-digits go before the limit is applied, so they do not use up room: with ES_NUMBER and a
// limit of 3, "12a45" becomes "1245" and then "124". The text is stored before EN_CHANGE goes out,
// so a handler reads the filtered value.
void CEdit::OnUserEdit(const QString& text)
{
    QString value = text;
    if ((m_dwStyle & ES_NUMBER) != 0) {
        value.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    }
    if (m_nLimit > 0 && value.size() > m_nLimit) {
        value.truncate(m_nLimit);
    }
    m_strText = CString(value);
    // The widget already shows what was typed; it is rewritten only when the filter changed
    // something, which leaves the cursor alone in the usual case.
    if (value != text) {
        ApplyWindowText();
    }
    kw::ui::SendControlCommand(*this, EN_CHANGE);
}

void CEdit::ApplyWindowText()
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    const QString text = m_strText.toQString();
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        // Setting equal text again would still move the cursor and drop the selection and the undo
        // history.
        if (line->text() != text) {
            line->setText(text);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        if (plain->toPlainText() != text) {
            plain->setPlainText(text);
        }
    }
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_KILLFOCUS) {
        kw::ui::SendControlCommand(*this, EN_KILLFOCUS);
    } else if (message == WM_SETFOCUS) {
        kw::ui::SendControlCommand(*this, EN_SETFOCUS);
    }
    return result;
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    // Qt positions count UTF-16 units, so the length is taken from the QString.
    const int length = m_strText.toQString().size();
    if (nStartChar < 0) {
        nStartChar = nEndChar = length;
    }
    // For a text of 5 characters, SetSel(2, -1) selects the 3 characters from position 2, and
    // SetSel(0, 99) is cut to 0 up to 5.
    if (nEndChar < 0 || nEndChar > length) {
        nEndChar = length;
    }
    nStartChar = std::min(nStartChar, length);
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->setSelection(nStartChar, nEndChar - nStartChar);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(nStartChar);
        // The first setPosition drops the anchor at the start; KeepAnchor then stretches the
        // selection to the end.
        cursor.setPosition(nEndChar, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    nStartChar = nEndChar = 0;
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        // Without a selection QLineEdit reports a start of -1, so the cursor position stands for
        // both ends.
        if (line->hasSelectedText()) {
            nStartChar = line->selectionStart();
            nEndChar = line->selectionEnd();
        } else {
            nStartChar = nEndChar = line->cursorPosition();
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        nStartChar = plain->textCursor().selectionStart();
        nEndChar = plain->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(const char* lpszNewText, BOOL)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    const QString text = QString::fromUtf8(lpszNewText != nullptr ? lpszNewText : "");
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->insert(text);
        // Read back from the widget, because only it knows where the text went and how much of it
        // the maximum length let in.
        m_strText = CString(line->text());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        plain->insertPlainText(text);
        m_strText = CString(plain->toPlainText());
    }
}

void CEdit::LimitText(int nChars)
{
    // A negative count becomes 0, which means no limit. QPlainTextEdit has no maximum length of
    // its own, so for several lines the limit is kept by OnUserEdit alone.
    m_nLimit = std::max(nChars, 0);
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->setMaxLength(m_nLimit > 0 ? m_nLimit : 32767);
    }
}

int CEdit::GetLimitText() const
{
    return m_nLimit > 0 ? m_nLimit : 30000;
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    m_dwStyle = bReadOnly ? (m_dwStyle | ES_READONLY) : (m_dwStyle & ~ES_READONLY);
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->setReadOnly(bReadOnly != FALSE);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        plain->setReadOnly(bReadOnly != FALSE);
    }
    return TRUE;
}

BOOL CEdit::IsMultiline() const
{
    return qobject_cast<QPlainTextEdit*>(GetWidget()) != nullptr;
}
