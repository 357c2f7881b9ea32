/*
 * Ties the shared match form to PDA data by setting `m_kind`.
 */
#include "PDAMatchFormView.h"

#include <model/data/ChromDB.h>

IMPLEMENT_DYNCREATE(PDAMatchFormView, MatchFormView)

PDAMatchFormView::PDAMatchFormView()
{
    m_kind = ChromDB::kPDA;
}

PDAMatchFormView::~PDAMatchFormView() = default;
