#include "MsCombinedTripleView.h"

IMPLEMENT_DYNCREATE(MsCombinedTripleView, TripleView)

MsCombinedTripleView::MsCombinedTripleView() = default;
MsCombinedTripleView::~MsCombinedTripleView() = default;
