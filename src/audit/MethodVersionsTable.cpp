/*
 * Registers the versions list as a dialog control class, once however often Register runs, and
 * hands its right click to the menu callback.
 */
#include "MethodVersionsTable.h"

#include <framework/ui/windows/DialogTemplateBuilder.h>

void MethodVersionsTable::Register()
{
    if (AfxIsControlClassRegistered(kClass))
        return;
    AfxRegisterControlClass(kClass, [] {
        auto* control = new MethodVersionsTable;
        control->SetSelfDeleting();
        return control;
    });
}

void MethodVersionsTable::ExecutePopupMenu(CPoint screenPoint)
{
    if (m_menu)
        m_menu(screenPoint);
}
