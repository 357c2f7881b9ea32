#include "MObjectTreeView.h"

IMPLEMENT_DYNCREATE(MObjectTreeView, CTreeView)

MObjectTreeView::MObjectTreeView() = default;
MObjectTreeView::~MObjectTreeView() = default;
