#include "InstrumentEditorDoc.h"

IMPLEMENT_DYNCREATE(InstrumentEditorDoc, MDocument)

InstrumentEditorDoc::InstrumentEditorDoc() = default;
InstrumentEditorDoc::~InstrumentEditorDoc() = default;
