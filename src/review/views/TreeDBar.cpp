#include "TreeDBar.h"

IMPLEMENT_DYNAMIC(TreeDBar, MDialogBar)

TreeDBar::TreeDBar() = default;
TreeDBar::~TreeDBar() = default;
