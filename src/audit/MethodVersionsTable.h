// The versions list of the method access dialog: a table control whose right click offers the dialog's
// context menu for the rows under the pointer.
#pragma once

#include <functional>
#include <views/TableControl.h>

class MethodVersionsTable : public TableControl
{
public:
    static constexpr const char* kClass = "MethodVersionsTable";
    // The right click's menu, shown at a screen point.
    using Menu = std::function<void(CPoint)>;

    // Lets the dialog's template create the list.
    static void Register();
    void SetMenu(Menu menu) { m_menu = std::move(menu); }

    void ExecutePopupMenu(CPoint screenPoint) override;

private:
    Menu m_menu;
};
