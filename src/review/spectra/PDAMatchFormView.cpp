#include "PDAMatchFormView.h"

IMPLEMENT_DYNCREATE(PDAMatchFormView, MatchFormView)

PDAMatchFormView::PDAMatchFormView() = default;
PDAMatchFormView::~PDAMatchFormView() = default;
