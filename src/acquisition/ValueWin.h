// A status panel of the run-samples bars: a caption, a rule under it and labelled values whose decimal
// points share one column. It sizes itself to its rows each time they are replaced. Templates name it
// by the control class "ValueWin"; the template's text is never shown, the caption is the owner's.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <model/data/acquisition/NamedValue.h>

class CDC;

class ValueWin : public CWnd
{
    DECLARE_DYNAMIC(ValueWin)
public:
    static constexpr const char* kClassName = "ValueWin";

    // Makes templates' "ValueWin" controls panels; once, before the first such template is made.
    static void Register();

    CString m_caption;

    // The panel with id `id` among the dialog's controls, or nullptr.
    static ValueWin* InDialog(const CWnd& dialog, int id);

    // Replaces the rows and resizes the panel around them.
    void SetRows(const NamedValues& rows);
    const NamedValues& Rows() const { return m_rows; }

    // Where a row's value text starts: each text is right-aligned in its declared width, and the
    // decimal points of all rows line up.
    int ValueLeft(const NamedValue& row, int digitWidth) const;
    int LabelWidth() const { return m_labelWidth; }

protected:
    void OnPaint();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    NamedValues m_rows;
    int m_labelWidth = 0;
    int m_spaceWidth = 0;
    int m_valueWidth = 0;
    int m_integerDigits = 0; // the most of any row
    bool m_selfDeleting = false;
};
