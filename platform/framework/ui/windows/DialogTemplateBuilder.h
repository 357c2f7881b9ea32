// Makes the child controls of a dialog template inside a window: dialogs, property pages, form views
// and dialog bars all fill themselves this way. Controls keep the template's tab order and group
// starts; a control with a rectangle gets it (dialog units, converted with the window's font as Win32
// does), the others are laid out in rows. Custom controls come from the control-class factory.
#pragma once

#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/WinTypes.h>
#include <functional>

class CWnd;
namespace kw::res {
struct DialogResource;
struct DialogControl;
} // namespace kw::res

// Pixels per dialog unit base: cx is the average character width, cy the character height.
CSize AfxGetDialogBaseUnits(const CWnd& wnd);
// Converts a rectangle in dialog units to pixels for the window's font.
void AfxMapDialogRect(const CWnd& wnd, RECT& rect);

namespace kw::ui {

// Creates the template's controls as children of parent (whose font should already be set) and
// answers the size in pixels that the template asks for, grown to hold the row-laid controls.
// Returns false when a control cannot be made (an unregistered custom class); those made stay.
bool CreateDialogControls(CWnd& parent, const kw::res::DialogResource& tpl, CSize* pSize = nullptr);

// Makes the window of one template control in obj (an object of the control's class), at rect in
// pixels. The builder uses it for the controls it owns, DDX_Control to put a member object in
// place of the control the template made.
bool CreateDialogControl(CWnd& obj, const kw::res::DialogControl& ctrl, CWnd& parent, const CRect& rect);

// The template entry a control was made from; nullptr for controls made by code.
const kw::res::DialogControl* TemplateEntryOf(const CWnd& ctrl);

// Replaces the template-made control with id nID by one made in obj, keeping its place in the tab
// order, rectangle, text, enabled and visible state. Returns false when there is no such control.
bool SubclassDlgItem(CWnd& obj, UINT nID, CWnd& parent);

} // namespace kw::ui

// Custom controls: a template names a class; the factory makes an object of it that deletes itself
// in PostNcDestroy. A later registration under the same name replaces the earlier one.
using AfxControlFactory = std::function<CWnd*()>;
void AfxRegisterControlClass(const char* className, AfxControlFactory factory);
bool AfxIsControlClassRegistered(const char* className);
