/*
 * Shows a list of command buttons and separators as the actions of a QToolBar. The Button entries
 * hold id, style, picture number and text; RebuildActions makes one action per entry, and
 * ApplyState copies an entry's state to its action whenever that changes. Clicks and hovers come
 * back from Qt with the button's index: a click posts WM_COMMAND to the owner or frame, a hover
 * puts the command's prompt in the frame's status text. At idle OnUpdateCmdUI lets update handlers
 * set the styles through CToolCmdUI. Pictures are a separate list, which must be filled before the
 * buttons are applied to be seen.
 */
#include "CToolBar.h"

#include "AfxIds.h"
#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "ExceptionBarrier.h"
#include "InputTranslation.h"

#include <QAction>
#include <QEvent>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_MESSAGE(TB_HIDEBUTTON, &CToolBar::OnHideButton)
ON_MESSAGE(TB_ENABLEBUTTON, &CToolBar::OnEnableButton)
END_MESSAGE_MAP()

namespace {

// The grip's width along a bar with one.
constexpr int kGripPx = 8;

// The update handlers' view of one button.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex));
        bar->SetButtonStyle(static_cast<int>(m_nIndex),
                            bOn ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        // Both check bits are cleared first, so that checked and indeterminate never stand
        // together: going from 1 to 2 drops TBBS_CHECKED and sets TBBS_INDETERMINATE.
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1) {
            style |= TBBS_CHECKED;
        } else if (nCheck == 2) {
            style |= TBBS_INDETERMINATE;
        }
        // A button that can show a check becomes a check box.
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
    }
    void SetText(const char*) override {} // buttons show pictures only

    // Must be set before DoUpdate runs, as the overrides use it unchecked.
    CToolBar* bar = nullptr;
};

// The bar's face: a grip at its leading end (CBRS_GRIPPER), and the pointer leaving it, so that the status
// bar stops showing a button's prompt.
class ToolBarWidget : public QToolBar
{
public:
    ToolBarWidget(CToolBar& bar, QWidget* parent) : QToolBar(parent), m_bar(&bar) {}

protected:
    // The base class paints first, so the grip lies on top of the bar's face.
    void paintEvent(QPaintEvent* e) override
    {
        QToolBar::paintEvent(e);
        auto* bar = static_cast<CToolBar*>(m_bar.get());
        if (bar == nullptr || (bar->GetBarStyle() & CBRS_GRIPPER) == 0) {
            return;
        }
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
        // Two dotted lines across the bar's leading end, both within the kGripPx margin that
        // CalcFixedLayout keeps free of buttons. They stop 3 pixels short of each edge: in a bar
        // 30 high they run from 3 to 26.
        for (const int offset : {2, 5}) {
            if (orientation() == Qt::Horizontal) {
                painter.drawLine(offset, 3, offset, height() - 4);
            } else {
                painter.drawLine(3, offset, width() - 4, offset);
            }
        }
    }

    void leaveEvent(QEvent* e) override
    {
        QToolBar::leaveEvent(e);
        kw::ui::callGuarded(nullptr, [&] {
            // Index -1 stands for no button, which makes OnButtonHover take back a prompt it has
            // shown.
            if (auto* bar = static_cast<CToolBar*>(m_bar.get())) {
                bar->OnButtonHover(-1);
            }
        });
    }

private:
    CWnd::Guard m_bar;
};

} // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(pParentWnd, dwStyle, nID);
}

// The extended style and the border rectangle are not used; the bar is the same as one made by
// Create.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    return CreateBar(pParentWnd, dwStyle, nID);
}

QWidget* CToolBar::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* bar = new ToolBarWidget(*this, pParent);
    // Qt's own dragging and floating are off, so QToolBar draws no handle of its own beside the
    // grip painted above.
    bar->setMovable(false);
    bar->setFloatable(false);
    // A tool bar paints its own face, as Win32's does: the frame behind it may be of any colour.
    bar->setAutoFillBackground(true);
    return bar;
}

// An unknown resource returns FALSE before anything has changed. The pictures are cut before
// SetButtons is called, because that applies the icons at once.
BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const kw::res::ToolbarResource* res = Resources::toolbar(kw::res::ToolbarId(nIDResource));
    if (res == nullptr) {
        return FALSE;
    }
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget())) {
        bar->setIconSize(QSize(res->buttonWidth, res->buttonHeight));
    }
    m_images.clear();
    // A resource without a picture still gives working buttons; they show their command's name
    // instead.
    if (const kw::res::ImageResource* image =
            res->bitmap != 0 ? Resources::image(kw::res::ImageId(res->bitmap)) : nullptr) {
        // The loop below cuts whole pictures only: a strip 50 wide with buttons of 16 gives three,
        // at 0, 16 and 32, and the last 2 pixels are left over. The test for a positive width
        // keeps the loop from running forever.
        const QImage strip = QImage::fromData(image->data.data(), static_cast<int>(image->data.size()),
                                              image->format == "svg" ? "SVG" : "PNG");
        // One picture per button, left to right, separators skipped.
        for (int x = 0; !strip.isNull() && res->buttonWidth > 0 && x + res->buttonWidth <= strip.width();
             x += res->buttonWidth) {
            m_images.push_back(QPixmap::fromImage(strip.copy(x, 0, res->buttonWidth, res->buttonHeight)));
        }
    }
    std::vector<UINT> ids;
    for (const kw::res::ToolbarButton& button : res->buttons) {
        ids.push_back(button.command);
    }
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

// Separators take no picture number: for { A, ID_SEPARATOR, B }, A gets picture 0 and B picture 1.
// A null array makes nIDCount separators, which SetButtonInfo can turn into buttons later. Styles
// and texts set on the old buttons are lost.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        Button button;
        button.id = lpIDArray != nullptr ? lpIDArray[i] : ID_SEPARATOR;
        if (button.id == ID_SEPARATOR) {
            button.style = TBBS_SEPARATOR;
        } else {
            button.image = image++;
        }
        m_buttons.push_back(button);
    }
    RebuildActions();
    return TRUE;
}

// Needed whenever the number, order or kind of the items changes; for a mere change of state
// ApplyState is enough. Without a widget it does nothing, and the entries keep their values.
void CToolBar::RebuildActions()
{
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (bar == nullptr) {
        return;
    }
    bar->clear();
    // The slots keep the window's handle, not its address, and look the bar up at each signal; if
    // no window answers to the handle, the signal is dropped.
    const HWND self = m_hWnd;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        Button& button = m_buttons[i];
        if ((button.style & TBBS_SEPARATOR) != 0) {
            button.action = bar->addSeparator();
            // The gap between buttons is the bar's own, where a press drags it, as on Win32.
            if (QWidget* gap = bar->widgetForAction(button.action)) {
                kw::ui::routeMouse(*this, gap);
            }
        } else {
            button.action = bar->addAction(QString());
            // The index is fixed in the slots, so code that moves entries within m_buttons must
            // rebuild the actions, or a click would run another button's command.
            const int index = static_cast<int>(i);
            auto call = [self, index](auto member) {
                kw::ui::callGuarded(nullptr, [&] {
                    if (auto* wnd = static_cast<CToolBar*>(CWnd::FromHandle(self))) {
                        (wnd->*member)(index);
                    }
                });
            };
            QObject::connect(button.action, &QAction::triggered, bar,
                             [call] { call(&CToolBar::OnButtonClicked); });
            QObject::connect(button.action, &QAction::hovered, bar,
                             [call] { call(&CToolBar::OnButtonHover); });
            // m_bButtonMenus is read while the button is being built, so it must be set before the
            // buttons are.
            if (QWidget* face = bar->widgetForAction(button.action); face != nullptr && m_bButtonMenus) {
                face->setContextMenuPolicy(Qt::CustomContextMenu);
                QObject::connect(face, &QWidget::customContextMenuRequested, bar, [self, index, face](QPoint at) {
                    // Qt gives the point relative to the button's face; OnButtonContextMenu gets
                    // it in screen coordinates.
                    const QPoint global = face->mapToGlobal(at);
                    kw::ui::callGuarded(nullptr, [&] {
                        if (auto* wnd = static_cast<CToolBar*>(CWnd::FromHandle(self))) {
                            wnd->OnButtonContextMenu(index, CPoint(global.x(), global.y()));
                        }
                    });
                });
            }
        }
        // Comes last, as it needs the action and, for size and text, the face made for it.
        ApplyState(button);
    }
}

// Copies one entry to its action and face. It is safe to repeat, and the entry itself is not
// changed.
void CToolBar::ApplyState(Button& button)
{
    QAction* action = button.action;
    if (action == nullptr) {
        return;
    }
    // Set before the separator leaves the method, since separators can be hidden too.
    action->setVisible((button.style & TBBS_HIDDEN) == 0);
    if ((button.style & TBBS_SEPARATOR) != 0) {
        return;
    }
    action->setEnabled((button.style & TBBS_DISABLED) == 0);
    // TBBS_CHECKED shows only together with TBBS_CHECKBOX, which is why CToolCmdUI::SetCheck sets
    // that bit as well.
    action->setCheckable((button.style & TBBS_CHECKBOX) != 0);
    action->setChecked((button.style & TBBS_CHECKED) != 0);
    // A picture number outside the list leaves the action with the icon it had.
    if (button.image >= 0 && button.image < static_cast<int>(m_images.size())) {
        action->setIcon(QIcon(m_images[static_cast<size_t>(button.image)]));
    }
    // The button's name is its command's, whether or not the bar shows tool tips at this moment.
    const kw::res::CommandResource* command = Resources::command(kw::res::CommandId(button.id));
    const QString name = command != nullptr ? QString::fromUtf8(std::string(command->tooltip)) : QString();
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    QWidget* face = bar != nullptr ? bar->widgetForAction(action) : nullptr;
    // A width of 0 means no size was set, and Qt sizes the button to its content.
    if (face != nullptr && m_buttonSize.cx > 0) {
        face->setFixedSize(m_buttonSize.cx, m_buttonSize.cy);
    }
    // A text of the button's own wins over the command's name. With a fixed size it is shortened
    // to fit, less 4 pixels: a button 60 wide gives the text 56. The entry keeps the full text,
    // which GetButtonText returns.
    if (!button.text.IsEmpty()) {
        const QString text = button.text.toQString();
        action->setText(face != nullptr && m_buttonSize.cx > 0
                            ? face->fontMetrics().elidedText(text, Qt::ElideRight, m_buttonSize.cx - 4)
                            : text);
    } else {
        // A command without a resource or tool tip shows its id as a number, so the button is
        // never nameless.
        action->setText(name.isEmpty() ? QString::number(button.id) : name);
    }
    // The tool tip depends on the id alone, so it does not matter that CommandToIndex finds the
    // first of several buttons with the same id.
    action->setToolTip(GetButtonToolTip(CommandToIndex(button.id)).toQString());
}

// An index out of range answers ID_SEPARATOR, which the click, hover and tool tip code takes as no
// command.
UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : ID_SEPARATOR;
}

// Finds the first match; -1 if there is none.
int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].id == nIDFind) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    // The results are filled for a bad index too, so the caller never reads unset values.
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = 0;
        nStyle = 0;
        iImage = -1;
        return;
    }
    const Button& button = m_buttons[static_cast<size_t>(nIndex)];
    nID = button.id;
    nStyle = button.style;
    iImage = button.image;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Button& button = m_buttons[static_cast<size_t>(nIndex)];
    const bool wasSeparator = (button.style & TBBS_SEPARATOR) != 0;
    button.id = nID;
    button.style = nStyle;
    button.image = (nStyle & TBBS_SEPARATOR) != 0 ? -1 : iImage;
    // Only a change between separator and button needs new actions. The rebuild leaves the entries
    // in place, so the indexes held by callers stay valid.
    if (wasSeparator != ((nStyle & TBBS_SEPARATOR) != 0)) {
        RebuildActions(); // a separator and a button are different kinds of item
    } else {
        ApplyState(button);
    }
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Button& button = m_buttons[static_cast<size_t>(nIndex)];
    // Update handlers set styles at every idle; an unchanged one costs no work on the action.
    if (button.style != nStyle) {
        button.style = nStyle;
        ApplyState(button);
    }
}

BOOL CToolBar::HideButton(UINT nID, BOOL bHide)
{
    const int index = CommandToIndex(nID);
    if (index < 0) {
        return FALSE;
    }
    const UINT style = GetButtonStyle(index);
    SetButtonStyle(index, bHide ? (style | TBBS_HIDDEN) : (style & ~TBBS_HIDDEN));
    // Hiding or showing a button changes the bar's length, so the dock site must place its bars
    // again. A bar without a dock site skips this.
    if (m_pDockSite != nullptr) {
        m_pDockSite->RecalcLayout();
    }
    return TRUE;
}

BOOL CToolBar::EnableButton(UINT nID, BOOL bEnable)
{
    const int index = CommandToIndex(nID);
    if (index < 0) {
        return FALSE;
    }
    const UINT style = GetButtonStyle(index);
    SetButtonStyle(index, bEnable ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED));
    return TRUE;
}

// An id that is not on the bar counts as not hidden.
BOOL CToolBar::IsButtonHidden(UINT nID) const
{
    const int index = CommandToIndex(nID);
    return index >= 0 && (GetButtonStyle(index) & TBBS_HIDDEN) != 0;
}

LRESULT CToolBar::OnHideButton(WPARAM wParam, LPARAM lParam)
{
    // The flag is the low word of lParam, as in Win32: 1 hides the button and 0 shows it. The high
    // word is ignored.
    return HideButton(static_cast<UINT>(wParam), LOWORD(lParam) != 0);
}

LRESULT CToolBar::OnEnableButton(WPARAM wParam, LPARAM lParam)
{
    return EnableButton(static_cast<UINT>(wParam), LOWORD(lParam) != 0);
}

CString CToolBar::GetButtonToolTip(int nIndex) const
{
    const UINT id = GetItemID(nIndex);
    if ((m_dwBarStyle & CBRS_TOOLTIPS) == 0 || id == ID_SEPARATOR) {
        return CString();
    }
    const kw::res::CommandResource* command = Resources::command(kw::res::CommandId(id));
    return command != nullptr ? CString(std::string(command->tooltip)) : CString();
}

// Returns the picture's number, to be passed to SetButtonInfo as iImage.
int CToolBar::AddImage(const QPixmap& picture)
{
    m_images.push_back(picture);
    return static_cast<int>(m_images.size()) - 1;
}

// The entries keep their picture numbers and the actions their icons; after new pictures have been
// added, RefreshButtons puts them on the buttons.
void CToolBar::RemoveImages()
{
    m_images.clear();
}

void CToolBar::SetImageSize(CSize size)
{
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget())) {
        bar->setIconSize(QSize(size.cx, size.cy));
    }
}

void CToolBar::SetButtonSize(CSize size)
{
    m_buttonSize = size;
    // Texts are shortened to the button's width, so they have to be applied again along with the
    // size.
    RefreshButtons();
}

void CToolBar::SetButtonText(int nIndex, const CString& text)
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    // The style holds for the whole bar: one text set makes every button show its text below its
    // picture.
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget())) {
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    Button& button = m_buttons[static_cast<size_t>(nIndex)];
    button.text = text;
    ApplyState(button);
}

CString CToolBar::GetButtonText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].text : CString();
}

void CToolBar::RefreshButtons()
{
    for (Button& button : m_buttons) {
        ApplyState(button);
    }
}

void CToolBar::OnButtonContextMenu(int, CPoint) {}

CWnd* CToolBar::CommandTarget() const
{
    CWnd* owner = GetOwner();
    return owner != nullptr ? owner : GetParentFrame();
}

void CToolBar::OnButtonHover(int nIndex)
{
    // Prompts on hover are given only by a bar with CBRS_FLYBY.
    if ((m_dwBarStyle & CBRS_FLYBY) == 0) {
        return;
    }
    CFrameWnd* frame = GetTopLevelFrame();
    if (frame == nullptr) {
        return;
    }
    const UINT id = GetItemID(nIndex);
    // m_bFlyby remembers that this bar has put up a prompt. Only then is the idle message
    // restored, so a pointer that leaves without having shown one does not wipe a text set by
    // others.
    if (nIndex >= 0 && id != ID_SEPARATOR && (GetButtonStyle(nIndex) & TBBS_HIDDEN) == 0) {
        m_bFlyby = true;
        frame->SetMessageText(id);
    } else if (m_bFlyby) {
        m_bFlyby = false;
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
}

void CToolBar::OnButtonClicked(int nIndex)
{
    const UINT id = GetItemID(nIndex);
    const UINT style = GetButtonStyle(nIndex);
    // The stored style decides here, whatever state the Qt action is in.
    if (id == ID_SEPARATOR || (style & (TBBS_DISABLED | TBBS_HIDDEN)) != 0) {
        return;
    }
    if (CWnd* target = CommandTarget()) {
        // Posted, not sent: the command runs after Qt's signal has returned, so its handler may
        // rebuild the bar without deleting things still in use by the signal. The id travels in
        // the low word, so only its lower 16 bits arrive.
        target->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                            reinterpret_cast<LPARAM>(m_hWnd));
    }
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The bar is measured for the side it is about to take, by the style that draws it: a rectangle
    // any smaller would push buttons into the overflow menu or clip them.
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (bar == nullptr) {
        return CSize();
    }
    // Measuring changes the widget: it is left with the orientation and margins of the side asked
    // for. Both must be set before sizeHint is read, as the hint depends on them.
    bar->setOrientation(bHorz ? Qt::Horizontal : Qt::Vertical);
    const int grip = (m_dwBarStyle & CBRS_GRIPPER) != 0 ? kGripPx : 0;
    // The grip's room is at the left of a horizontal bar and at the top of a vertical one, where
    // paintEvent draws it.
    bar->setContentsMargins(bHorz ? grip : 0, bHorz ? 0 : grip, 0, 0);
    if (QLayout* layout = bar->layout()) {
        layout->activate(); // hidden buttons leave at once
    }
    const QSize hint = bar->sizeHint();
    // Length runs along the bar and thickness across it. A hint of 200 by 30 gives (200, 30) for a
    // horizontal bar, or (32767, 30) when stretched; a vertical bar with a hint of 30 by 200 gives
    // (30, 200).
    const int length = bStretch ? 32767 : (bHorz ? hint.width() : hint.height());
    const int thickness = bHorz ? hint.height() : hint.width();
    return bHorz ? CSize(length, thickness) : CSize(thickness, length);
}

CSize CToolBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // The wanted length is not used. Either horizontal flag gives a horizontal bar; without both
    // it is measured as vertical.
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & (LM_HORZ | LM_HORZDOCK)) != 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // m_nIndexMax is fixed at the start, but a handler run by DoUpdate may replace the buttons.
    // The current size is therefore tested at each turn, which keeps the index inside a list that
    // has become shorter.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax && state.m_nIndex < m_buttons.size();
         ++state.m_nIndex) {
        const Button& button = m_buttons[state.m_nIndex];
        // Hidden buttons are passed over; one shown again gets its state at the next idle update.
        if ((button.style & (TBBS_SEPARATOR | TBBS_HIDDEN)) != 0) {
            continue;
        }
        // The id is copied before DoUpdate, and the reference to the entry is not used after it,
        // as a handler may have replaced the list.
        state.m_nID = button.id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
