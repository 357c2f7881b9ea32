// The method editor document: the method sets, instrument methods and processing methods the user edits
// in the method editor window. Its update hints are in InstrumentEditorHints.h.
#pragma once

#include <model/ui/MDocument.h>

class InstrumentEditorDoc : public MDocument
{
    DECLARE_DYNCREATE(InstrumentEditorDoc)
public:
    InstrumentEditorDoc();
    ~InstrumentEditorDoc() override;
};
