#include "MatchFormView.h"

#include <resources/spectraviews_ids.h>

IMPLEMENT_DYNCREATE(MatchFormView, MFormView)

MatchFormView::MatchFormView() : MFormView(IDD_MATCH_FORM) {}
MatchFormView::~MatchFormView() = default;
