#include "PatMatchFormView.h"

#include <resources/resultviews_ids.h>

IMPLEMENT_DYNCREATE(PatMatchFormView, MFormView)

PatMatchFormView::PatMatchFormView() : MFormView(IDD_PATTERN_MATCH_FORM) {}
PatMatchFormView::~PatMatchFormView() = default;
