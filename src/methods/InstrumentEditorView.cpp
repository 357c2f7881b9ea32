/*
 * An empty view that the framework can create dynamically; it draws nothing.
 */
#include "InstrumentEditorView.h"

IMPLEMENT_DYNCREATE(InstrumentEditorView, CView)

InstrumentEditorView::InstrumentEditorView() = default;
InstrumentEditorView::~InstrumentEditorView() = default;

void InstrumentEditorView::OnDraw(CDC*) {}
