#include "PurityFormView.h"

#include <resources/spectraviews_ids.h>

IMPLEMENT_DYNCREATE(PurityFormView, MFormView)

PurityFormView::PurityFormView() : MFormView(IDD_PURITY_FORM) {}
PurityFormView::~PurityFormView() = default;
