#include "CDateTimeCtrl.h"

#include "ControlNotify.h"
#include "DialogTemplateBuilder.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLocale>

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

QDateEdit* dateEditOf(const CWnd* w)
{
    return qobject_cast<QDateEdit*>(w->GetWidget());
}

// Typing a date over as a person does. Select All starts from the date's first part: with the whole text
// selected, the first keystroke would have to be a whole date, so it was dropped and the first part kept
// its old value. A part typed to its full length moves on to the next part by itself, so the separator
// typed after it is the one already passed, not a step past the next part.
class DateFieldTyping : public QObject
{
public:
    explicit DateFieldTyping(QDateEdit* edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            m_edit->setCurrentSectionIndex(0);
            m_edit->setSelectedSection(m_edit->sectionAt(0));
            m_movedOn = false;
            return true;
        }
        const QString text = key->text();
        const bool digit = text.size() == 1 && text[0].isDigit();
        const bool separator = text.size() == 1 && text[0].isPrint() && !text[0].isLetterOrNumber();
        if (separator && m_movedOn && m_edit->currentSectionIndex() != m_sectionBefore) {
            m_movedOn = false;
            return true;
        }
        m_movedOn = digit;
        m_sectionBefore = m_edit->currentSectionIndex();
        return false;
    }

private:
    QDateEdit* m_edit;
    // The last key was a digit typed in the part at m_sectionBefore.
    bool m_movedOn = false;
    int m_sectionBefore = 0;
};

} // namespace

void CDateTimeCtrl::Register()
{
    AfxRegisterControlClass(kClassName, [] {
        auto* control = new CDateTimeCtrl;
        control->m_selfDeleting = true;
        return control;
    });
}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(kClassName, nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CDateTimeCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* edit = new QDateEdit(QDate::currentDate(), pParent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(m_format.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : m_format);
    // Typing the day, month and year of a date, not stepping through a range one keystroke at a time.
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    edit->installEventFilter(new DateFieldTyping(edit));
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [this](const QDate&) {
        if (!m_bSetting)
            userChanged();
    });
    QObject::connect(edit, &QDateEdit::editingFinished, edit, [this] {
        NMHDR hdr{};
        kw::ui::SendControlNotify(*this, hdr, DTN_CLOSEUP, m_bSetting);
    });
    m_strText = CString(edit->text());
    return edit;
}

void CDateTimeCtrl::userChanged()
{
    if (QDateEdit* edit = dateEditOf(this))
        m_strText = CString(edit->text());
    NMHDR hdr{};
    kw::ui::SendControlNotify(*this, hdr, DTN_DATETIMECHANGE);
}

BOOL CDateTimeCtrl::SetFormat(const char* format)
{
    m_format = QString::fromUtf8(format != nullptr ? format : "");
    QDateEdit* edit = dateEditOf(this);
    if (edit == nullptr)
        return TRUE;
    const kw::ui::ProgrammaticChange change(m_bSetting);
    edit->setDisplayFormat(m_format.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : m_format);
    m_strText = CString(edit->text());
    return TRUE;
}

void CDateTimeCtrl::SetTime(const QDateTime& time)
{
    QDateEdit* edit = dateEditOf(this);
    if (edit == nullptr || !time.isValid())
        return;
    const kw::ui::ProgrammaticChange change(m_bSetting);
    edit->setDate(time.date());
    m_strText = CString(edit->text());
}

QDateTime CDateTimeCtrl::GetTime() const
{
    const QDateEdit* edit = dateEditOf(this);
    return edit != nullptr ? QDateTime(edit->date(), QTime(0, 0)) : QDateTime();
}

void CDateTimeCtrl::ApplyWindowText()
{
    QDateEdit* edit = dateEditOf(this);
    if (edit == nullptr)
        return;
    const QDate date = QLocale().toDate(m_strText.toQString(), edit->displayFormat());
    const kw::ui::ProgrammaticChange change(m_bSetting);
    if (date.isValid())
        edit->setDate(date);
    m_strText = CString(edit->text());
}

void CDateTimeCtrl::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    if (m_selfDeleting)
        delete this;
}
