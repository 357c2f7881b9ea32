// The id columns of each project table: shown only where the system policy asks for them, hidden
// otherwise. A table's list starts with the lists of the tables its objects belong to.
#pragma once

#include <vector>

namespace IdColumns {

// The field ids of the view type's id columns; an id may occur twice.
std::vector<int> For(int viewType);

} // namespace IdColumns
