// The pages installed with the instrument catalogue for the models driven through their own proxy (type
// 100): the control panel of a model that has one, with the size its panel wants, and the page that edits
// the model's parameters of a sample-set line, with the size its editor wants. Only these pages show.
#pragma once

#include <QString>
#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>

namespace InstrumentPanelPage {

// The page of an instrument of `type` and `model` and its panel size; false when it has none.
bool Find(int type, const CString& model, QString& address, CSize& size);

// The line-parameter page of an instrument of `type` and `model` and its editor's size; false when it
// has none.
bool FindLinePage(int type, const CString& model, QString& address, CSize& size);

// Whether the address is one of the installed panel pages.
bool IsInstalled(const QString& address);

} // namespace InstrumentPanelPage
