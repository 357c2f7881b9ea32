// The Qt item role under which list, combo and tree controls keep each item's program data
// (SetItemData/GetItemData), apart from the texts and check states Qt keeps under its own roles.
#pragma once

#include <Qt>

namespace kw::ui {
constexpr int kItemDataRole = Qt::UserRole + 1;
} // namespace kw::ui
