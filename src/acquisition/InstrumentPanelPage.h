// The control-panel pages installed with the instrument catalogue: one per instrument model driven
// through its own proxy (type 100) that has one, with the size its panel wants. Panels show only these
// pages.
#pragma once

#include <QString>
#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>

namespace InstrumentPanelPage {

// The page of an instrument of `type` and `model` and its panel size; false when it has none.
bool Find(int type, const CString& model, QString& address, CSize& size);

// Whether the address is one of the installed panel pages.
bool IsInstalled(const QString& address);

} // namespace InstrumentPanelPage
