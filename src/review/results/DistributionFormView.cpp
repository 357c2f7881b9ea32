#include "DistributionFormView.h"

#include <resources/resultviews_ids.h>

IMPLEMENT_DYNCREATE(DistributionFormView, MFormView)

DistributionFormView::DistributionFormView() : MFormView(IDD_DISTRIBUTION_FORM) {}
DistributionFormView::~DistributionFormView() = default;
