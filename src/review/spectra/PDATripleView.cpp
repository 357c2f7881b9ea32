/*
 * Sets the variant that makes the shared triple view PDA's.
 */
#include "PDATripleView.h"

IMPLEMENT_DYNCREATE(PDATripleView, TripleView)

PDATripleView::PDATripleView()
{
    m_variant = kPdaVariant;
}

PDATripleView::~PDATripleView() = default;
