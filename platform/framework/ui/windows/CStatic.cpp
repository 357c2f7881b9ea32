#include "CStatic.h"

#include <QLabel>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

QWidget* CStatic::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* label = new QLabel(pParent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void CStatic::ApplyWindowText()
{
    if (auto* label = qobject_cast<QLabel*>(GetWidget())) {
        label->setText(m_strText.toQString());
    }
}
