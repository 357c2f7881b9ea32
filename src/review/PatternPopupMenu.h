// The pattern-match plots open their popup menus with their own items above the plot's.
#pragma once

class CMenu;

// Puts the items of the first popup of menu resource `resource` in front of the items `menu` has.
void PrependPatternPopup(CMenu& menu, unsigned resource);
