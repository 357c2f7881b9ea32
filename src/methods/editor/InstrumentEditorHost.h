// What the instrument-method editor view needs of the document it is a view of. The editor's views
// hold no document class of their own, so each program's document answers through this.
#pragma once

#include <framework/core/CString.h>

class ChromSysConfig;
class InstMeth;

class InstrumentEditorHost
{
public:
    virtual ~InstrumentEditorHost() = default;

    // The chromatographic system new methods are built for; null when none is known.
    virtual const ChromSysConfig* EditorSystemConfiguration() const = 0;
    // Whether the user may store instrument methods.
    virtual bool MayStoreInstrumentMethods() const = 0;
    // The method was stored, under a name the user typed when `asNew`.
    virtual void InstrumentMethodStored(const InstMeth& method, bool asNew) = 0;
    // Instruments were added, enabled or disabled: lists of them need refilling.
    virtual void InstrumentsChanged(const InstMeth& method) = 0;
};
