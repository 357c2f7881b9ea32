// A date field: day, month and year edited from the keyboard in the order and with the separators of
// its display format (the arrow keys step the field under the caret, Left and Right move between
// fields), or picked from a calendar that drops down. It tells its parent of every change the person
// makes (DTN_DATETIMECHANGE) and when an edit is finished: Return, leaving the field, or the calendar
// closing (DTN_CLOSEUP). Changes made by code are silent.
// Its window text is the date as shown. Dialog templates name it by the class kClassName.
#pragma once

#include <QDateTime>
#include <framework/ui/windows/CWnd.h>

inline constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);
inline constexpr UINT DTN_CLOSEUP = static_cast<UINT>(-753);

class CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    static constexpr const char* kClassName = "SysDateTimePick32";

    // Lets dialog templates create date fields by class name.
    static void Register();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The display format in Qt's date pattern letters (d, M, yyyy); an empty one is the locale's short
    // date.
    BOOL SetFormat(const char* format);
    void SetTime(const QDateTime& time);
    QDateTime GetTime() const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    void ApplyWindowText() override;
    void PostNcDestroy() override;

private:
    void userChanged();

    QString m_format;
    bool m_bSetting = false;
    bool m_selfDeleting = false;
};
