#include "PDATripleView.h"

IMPLEMENT_DYNCREATE(PDATripleView, TripleView)

PDATripleView::PDATripleView() = default;
PDATripleView::~PDATripleView() = default;
