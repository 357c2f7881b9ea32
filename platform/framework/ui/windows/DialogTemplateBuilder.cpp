/*
 * Turns dialog template entries into child controls. For each entry CreateDialogControls picks a
 * rectangle, has newControl make the object and CreateDialogControl make its window, then links it
 * into the tab order. Each widget keeps the address of its entry as a property, and
 * SubclassDlgItem reads it back to build a replacement with the same style and id. The entries
 * must therefore stay in memory, at the same address, as long as they may be looked up. Custom
 * classes come from a shared name-to-factory map, which has to be filled before a template that
 * names them is built.
 */
#include "DialogTemplateBuilder.h"

#include "CButton.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CListCtrl.h"
#include "CProgressCtrl.h"
#include "CSpinButtonCtrl.h"
#include "CStatic.h"
#include "CTabCtrl.h"
#include "CTreeCtrl.h"
#include "ControlStyles.h"

#include <QFontMetrics>
#include <QWidget>
#include <map>
#include <resources/ResourceTypes.h>
#include <string>

using kw::res::ControlKind;
using kw::res::DialogControl;
using kw::res::DialogResource;

namespace {

constexpr const char* kEntryProperty = "kwDialogControl";

// Being local to the function, the map is constructed on first use, so static initialisers
// elsewhere can register classes in any order. std::less<> allows lookups by string_view without
// making a string.
std::map<std::string, AfxControlFactory, std::less<>>& factories()
{
    static std::map<std::string, AfxControlFactory, std::less<>> map;
    return map;
}

// Controls the builder makes belong to their window and go with it.
template <typename T> class OwnedControl : public T
{
protected:
    // The object must come from new, and nothing may touch it after its window is destroyed.
    void PostNcDestroy() override { delete this; }
};

CWnd* newControl(ControlKind kind, std::string_view className)
{
    switch (kind) {
    case ControlKind::Edit:
        return new OwnedControl<CEdit>;
    case ControlKind::Static:
        return new OwnedControl<CStatic>;
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::GroupBox:
        return new OwnedControl<CButton>;
    case ControlKind::Combo:
        return new OwnedControl<CComboBox>;
    case ControlKind::ListBox:
        return new OwnedControl<CListBox>;
    case ControlKind::ListControl:
        return new OwnedControl<CListCtrl>;
    case ControlKind::Tree:
        return new OwnedControl<CTreeCtrl>;
    case ControlKind::Spin:
        return new OwnedControl<CSpinButtonCtrl>;
    case ControlKind::Progress:
        return new OwnedControl<CProgressCtrl>;
    case ControlKind::Tab:
        return new OwnedControl<CTabCtrl>;
    // An unregistered name gives nullptr, which CreateDialogControls counts as a failed control.
    case ControlKind::Custom: {
        auto it = factories().find(className);
        return it != factories().end() ? it->second() : nullptr;
    }
    }
    return nullptr;
}

DWORD styleOf(const DialogControl& c)
{
    using namespace kw::res;
    DWORD style = WS_CHILD | (c.has(Hidden) ? 0 : WS_VISIBLE);
    if (c.has(TabStop)) {
        style |= WS_TABSTOP;
    }
    if (c.has(Group)) {
        style |= WS_GROUP;
    }
    if (c.has(Disabled)) {
        style |= WS_DISABLED;
    }
    if (c.has(Border)) {
        style |= WS_BORDER;
    }
    if (c.has(VScroll)) {
        style |= WS_VSCROLL;
    }
    if (c.has(HScroll)) {
        style |= WS_HSCROLL;
    }
    switch (c.kind) {
    case ControlKind::Edit:
        style |= ES_AUTOHSCROLL | (c.has(ReadOnly) ? ES_READONLY : 0) | (c.has(Multiline) ? ES_MULTILINE : 0) |
                 (c.has(Password) ? ES_PASSWORD : 0) | (c.has(Number) ? ES_NUMBER : 0) |
                 (c.has(WantReturn) ? ES_WANTRETURN : 0);
        break;
    case ControlKind::Button:
        // Owner draw wins over the default button when an entry has both flags.
        style |= c.has(OwnerDraw) ? BS_OWNERDRAW : c.has(DefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        break;
    case ControlKind::Check:
        style |= BS_AUTOCHECKBOX;
        break;
    case ControlKind::Radio:
        style |= BS_AUTORADIOBUTTON;
        break;
    case ControlKind::GroupBox:
        style |= BS_GROUPBOX;
        break;
    case ControlKind::Combo:
        style |= (c.has(DropDownList) ? CBS_DROPDOWNLIST : CBS_DROPDOWN) | (c.has(Sort) ? CBS_SORT : 0);
        break;
    case ControlKind::ListBox:
        // LBS_HASSTRINGS goes with either owner-draw style, so the list box still keeps the item
        // texts.
        style |= (c.has(Sort) ? LBS_SORT : 0) | (c.has(OwnerDraw) ? LBS_OWNERDRAWFIXED | LBS_HASSTRINGS : 0) |
                 (c.has(OwnerDrawVariable) ? LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS : 0);
        break;
    case ControlKind::ListControl:
        style |= (c.has(Report) ? LVS_REPORT : 0) | (c.has(SingleSelection) ? LVS_SINGLESEL : 0) |
                 (c.has(ShowSelectionAlways) ? LVS_SHOWSELALWAYS : 0);
        break;
    case ControlKind::Tree:
        style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                 (c.has(ShowSelectionAlways) ? TVS_SHOWSELALWAYS : 0) | (c.has(EditLabels) ? TVS_EDITLABELS : 0);
        break;
    default:
        break;
    }
    return style;
}

// Row layout for controls without a rectangle, in dialog units: one control a row, full width; lists,
// trees and multi-line edits get more height.
kw::res::DialogRect rowRect(const DialogControl& c, int dialogWidth, int& y)
{
    int height = 14;
    switch (c.kind) {
    case ControlKind::ListBox:
    case ControlKind::ListControl:
    case ControlKind::Tree:
    case ControlKind::Tab:
    case ControlKind::Custom:
        height = 60;
        break;
    case ControlKind::Edit:
        height = c.has(kw::res::Multiline) ? 40 : 14;
        break;
    case ControlKind::Static:
    case ControlKind::Check:
    case ControlKind::Radio:
        height = 10;
        break;
    default:
        break;
    }
    const kw::res::DialogRect r{7, static_cast<int16_t>(y), static_cast<int16_t>(std::max(dialogWidth - 14, 20)),
                                static_cast<int16_t>(height)};
    y += height + 4;
    return r;
}

CRect toPixels(const CWnd& wnd, const kw::res::DialogRect& r)
{
    RECT rect{r.x, r.y, r.x + r.cx, r.y + r.cy};
    AfxMapDialogRect(wnd, rect);
    return CRect(rect);
}

} // namespace

CSize AfxGetDialogBaseUnits(const CWnd& wnd)
{
    const QFont font = wnd.GetWidget() != nullptr ? wnd.GetWidget()->font() : QFont();
    const QFontMetrics metrics(font);
    // Win32's average: the width of the 52 letters, rounded.
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds width / 52 to the nearest whole pixel in integers: 312 gives (12 + 1) / 2 = 6, and
    // 338, an average of 6.5, gives (13 + 1) / 2 = 7.
    return CSize((width / 26 + 1) / 2, metrics.height());
}

void AfxMapDialogRect(const CWnd& wnd, RECT& rect)
{
    const CSize base = AfxGetDialogBaseUnits(wnd);
    // Adding d / 2 rounds non-negative values to the nearest pixel, and long long keeps the
    // product from overflowing. With base.cx 7, 50 units become (350 + 2) / 4 = 88.
    auto mulDiv = [](int v, int m, int d) { return static_cast<int>((static_cast<long long>(v) * m + d / 2) / d); };
    rect.left = mulDiv(rect.left, base.cx, 4);
    rect.right = mulDiv(rect.right, base.cx, 4);
    rect.top = mulDiv(rect.top, base.cy, 8);
    rect.bottom = mulDiv(rect.bottom, base.cy, 8);
}

namespace kw::ui {

bool CreateDialogControl(CWnd& obj, const DialogControl& ctrl, CWnd& parent, const CRect& rect)
{
    const std::string text(ctrl.text);
    const std::string className(ctrl.className);
    if (!obj.CreateEx(0, className.empty() ? nullptr : className.c_str(), text.c_str(), styleOf(ctrl), rect.left,
                      rect.top, rect.Width(), rect.Height(), &parent, ctrl.id)) {
        return false;
    }
    // Stores the address, not a copy, so ctrl must outlive every later TemplateEntryOf call on
    // this control.
    obj.GetWidget()->setProperty(kEntryProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&ctrl)));
    // A static or group box marked as a tab stop keeps the focus policy it was created with.
    // Without the flag an edit can still be clicked into, while other kinds take no focus at all.
    if (ctrl.has(kw::res::TabStop) && ctrl.kind != ControlKind::Static && ctrl.kind != ControlKind::GroupBox) {
        obj.GetWidget()->setFocusPolicy(Qt::StrongFocus);
    } else if (!ctrl.has(kw::res::TabStop)) {
        obj.GetWidget()->setFocusPolicy(ctrl.kind == ControlKind::Edit ? Qt::ClickFocus : Qt::NoFocus);
    }
    return true;
}

const DialogControl* TemplateEntryOf(const CWnd& ctrl)
{
    if (ctrl.GetWidget() == nullptr) {
        return nullptr;
    }
    // A widget without the property yields 0, and so nullptr.
    return reinterpret_cast<const DialogControl*>(ctrl.GetWidget()->property(kEntryProperty).value<quintptr>());
}

bool CreateDialogControls(CWnd& parent, const DialogResource& tpl, CSize* pSize)
{
    bool ok = true;
    int rowY = 7;
    int bottom = tpl.cy;
    QWidget* previous = nullptr;
    // Iterates by reference because CreateDialogControl keeps the address of c; a copy would leave
    // it dangling.
    for (const DialogControl& c : tpl.controls) {
        const kw::res::DialogRect dlu = c.hasRect ? c.rect : rowRect(c, tpl.cx, rowY);
        // Only rows grow the dialog: a placed control keeps the template's size, and a combo box's
        // height there is its dropped list, which may pass the dialog's edge.
        if (!c.hasRect) {
            // 7 units stay free below the last row: a 14-unit row at 7 needs a bottom of 28.
            bottom = std::max(bottom, dlu.y + dlu.cy + 7);
        }
        CWnd* obj = newControl(c.kind, c.className);
        if (obj == nullptr || !CreateDialogControl(*obj, c, parent, toPixels(parent, dlu))) {
            // One failure does not stop the loop: the remaining controls are still made, and the
            // tab order links across the gap.
            delete obj;
            ok = false;
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, obj->GetWidget());
        }
        previous = obj->GetWidget();
    }
    if (pSize != nullptr) {
        const CRect size = toPixels(parent, kw::res::DialogRect{0, 0, tpl.cx, static_cast<int16_t>(bottom)});
        *pSize = CSize(size.Width(), size.Height());
    }
    return ok;
}

bool SubclassDlgItem(CWnd& obj, UINT nID, CWnd& parent)
{
    // Looked up before obj gets its window, since both controls then carry the same id until the
    // old one is destroyed.
    CWnd* old = parent.GetDlgItem(static_cast<int>(nID));
    if (old == nullptr) {
        return false;
    }
    if (old == &obj) {
        return true;
    }
    const DialogControl* entry = TemplateEntryOf(*old);
    // A control made by code has no entry to rebuild from, and an obj that already has a window
    // cannot take another.
    if (entry == nullptr || obj.m_hWnd != nullptr) {
        return false;
    }
    const QRect g = old->GetWidget()->geometry();
    const CRect rect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    if (!CreateDialogControl(obj, *entry, parent, rect)) {
        return false;
    }
    // CreateDialogControl used the template's text and state, so what has changed since is copied
    // from the old control.
    obj.SetWindowText(old->GetWindowTextValue());
    obj.EnableWindow(old->IsWindowEnabled());
    // The control's own visibility bit, not IsWindowVisible: during WM_INITDIALOG the dialog is not
    // shown yet, so every control would count as invisible and its replacement stay hidden.
    obj.ShowWindow((old->GetStyle() & WS_VISIBLE) != 0 ? SW_SHOWNA : SW_HIDE);
    // Puts obj directly after the old control, so that it inherits the place when the old one
    // goes.
    QWidget::setTabOrder(old->GetWidget(), obj.GetWidget());
    obj.GetWidget()->stackUnder(old->GetWidget());
    // Must be asked before DestroyWindow, after which the old control can no longer hold the
    // focus.
    const bool hadFocus = CWnd::GetFocus() == old;
    old->DestroyWindow();
    if (hadFocus) {
        obj.SetFocus();
    }
    return true;
}

} // namespace kw::ui

void AfxRegisterControlClass(const char* className, AfxControlFactory factory)
{
    // Affects only controls made from now on, as newControl looks the factory up each time.
    factories()[className] = std::move(factory);
}

bool AfxIsControlClassRegistered(const char* className)
{
    return factories().contains(std::string_view(className));
}
