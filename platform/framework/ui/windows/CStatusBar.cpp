/*
 * Keeps a row of text panes and shows each through a QLabel in the bar's horizontal layout.
 * SetIndicators fills the pane list and RebuildLabels makes the labels from it; after that the
 * setters change the stored pane and ShowPane copies its text and width to the label. At idle
 * OnUpdateCmdUI walks the panes with a CStatusCmdUI, whose overrides turn a handler's answers into
 * SetPaneStyle and SetPaneText calls. The stored pane is what the getters answer from, so a
 * disabled pane still reports its text.
 */
#include "CStatusBar.h"

#include "AfxIds.h"
#include "CCmdUI.h"
#include "CFrameWnd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>
#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// The update handlers' view of one pane.
class CStatusCmdUI : public CCmdUI
{
public:
    // Flips the disabled bit and keeps the pane's other style bits. The text stays stored, so
    // enabling the pane brings it back.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex),
                          bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    }
    // A nonzero nCheck sets the pop-out bit, so 1 and 2 have the same effect here.
    void SetCheck(int nCheck) override
    {
        const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
        bar->SetPaneStyle(static_cast<int>(m_nIndex),
                          nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetText(const char* lpszText) override { bar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }

    // Must be set before DoUpdate runs, as the overrides use it unchecked.
    CStatusBar* bar = nullptr;
};

} // namespace

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(pParentWnd, dwStyle, nID);
}

// RebuildLabels casts this widget's layout to QHBoxLayout without a check, so the two must change
// together.
QWidget* CStatusBar::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* w = new QWidget(pParent);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(4);
    return w;
}

// Replaces the whole list, so earlier texts, styles and widths are lost. With { ID_SEPARATOR, X },
// pane 0 is empty, stretches and has no frame, while pane 1 shows the string of X in a sunken
// frame. A separator after the first place keeps style 0 and gets a frame too.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.id = lpIDArray[i];
        if (pane.id != ID_SEPARATOR) {
            // An indicator shows its string resource; its width is that text's.
            pane.text = Resources::string(kw::res::StringId(pane.id));
        }
        if (i == 0 && pane.id == ID_SEPARATOR) {
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
        }
        m_panes.push_back(pane);
    }
    RebuildLabels();
    return TRUE;
}

void CStatusBar::RebuildLabels()
{
    QWidget* w = GetWidget();
    if (w == nullptr) {
        return;
    }
    auto* layout = static_cast<QHBoxLayout*>(w->layout());
    // A layout item does not own its widget, so both are deleted. SetIndicators has replaced the
    // panes by now, so none still points to an old label.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (Pane& pane : m_panes) {
        pane.label = new QLabel(w);
        if ((pane.style & SBPS_NOBORDERS) == 0) {
            pane.label->setFrameShape(QFrame::Panel);
            pane.label->setFrameShadow(QFrame::Sunken);
        }
        // Factor 1 gives a stretching pane the spare width; the others, with factor 0, stay near
        // their text's width.
        layout->addWidget(pane.label, (pane.style & SBPS_STRETCH) != 0 ? 1 : 0);
        ShowPane(pane);
    }
}

void CStatusBar::ShowPane(Pane& pane)
{
    // Without a label the pane only keeps its values; RebuildLabels shows them once it has made
    // one.
    if (pane.label == nullptr) {
        return;
    }
    // A disabled pane shows no text, as the framework's status bar does.
    pane.label->setText((pane.style & SBPS_DISABLED) != 0 ? QString() : pane.text.toQString());
    if (pane.width > 0) {
        pane.label->setMinimumWidth(pane.width);
    }
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].id == nIDFind) {
            return i;
        }
    }
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, BOOL)
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        return FALSE;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const CString text(lpszNewText);
    // Update handlers tend to set the same text at every idle; comparing first spares the label
    // needless work.
    if (pane.text != text) {
        pane.text = text;
        ShowPane(pane);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.width = cxWidth;
    ShowPane(pane);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // For an index out of range all three results are 0.
    nID = GetItemID(nIndex);
    nStyle = GetPaneStyle(nIndex);
    cxWidth = nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].width : 0;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    if (pane.style != nStyle) {
        pane.style = nStyle;
        ShowPane(pane);
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    const QWidget* w = GetWidget();
    // Only the height is measured; the width is given as 0.
    return CSize(0, w != nullptr ? w->sizeHint().height() : 0);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    // One state object serves the whole walk: the index and id move on before DoUpdate, and the
    // overrides write to the pane at m_nIndex.
    CStatusCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        // Panes are never disabled for lack of a handler.
        state.DoUpdate(pTarget, FALSE);
    }
}
