// Docks a bar in the row of another bar, right after it (below it on a vertical side); when that bar is
// not docked the bar docks on the first side both allow. MDialogBar and MToolBar dock this way.
#pragma once

class CControlBar;

void DockToTheRightOf(CControlBar& bar, CControlBar* pLeftOf);
