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

// Select All in a date field starts typing the date over from its first part. With the whole text
// selected, the first keystroke would have to be a whole date, so it was dropped and the first part kept
// its old value while the later parts took the typed ones.
class DateFieldSelectAll : public QObject
{
public:
    explicit DateFieldSelectAll(QDateEdit* edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
            m_edit->setCurrentSectionIndex(0);
            m_edit->setSelectedSection(m_edit->sectionAt(0));
            return true;
        }
        return false;
    }

private:
    QDateEdit* m_edit;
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
    edit->installEventFilter(new DateFieldSelectAll(edit));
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
