// Finds what keeps a person from reading or using a dialog template as the framework lays it out: two
// controls on top of each other (group boxes aside, as they frame others), a control reaching outside
// the dialog, a text that does not fit its control in the dialog's font, one access key given to two
// controls, a label whose access key does not reach the field it names. Measures the real windows,
// so a combo box counts with its closed height and row-laid controls where the rows put them.
#pragma once

#include <string>
#include <vector>

namespace kw::res {
struct DialogResource;
}

namespace dlgtest {

// One sentence per fault, naming the controls by id and text; empty when a person can use the dialog.
std::vector<std::string> LayoutFaults(const kw::res::DialogResource& tpl);

} // namespace dlgtest
