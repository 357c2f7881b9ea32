/*
 * A TripleView that differs only in the variant its constructor sets.
 */
#include "MsCombinedTripleView.h"

IMPLEMENT_DYNCREATE(MsCombinedTripleView, TripleView)

MsCombinedTripleView::MsCombinedTripleView()
{
    m_variant = kMsCombinedVariant;
}

MsCombinedTripleView::~MsCombinedTripleView() = default;
