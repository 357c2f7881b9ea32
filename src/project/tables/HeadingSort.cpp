#include "HeadingSort.h"

namespace HeadingSort {

namespace {

// A field type that holds a picture.
constexpr int kHeadingSortPictureType = 13;

} // namespace

Answer Decide(int rowCount, bool shiftOrCtrlHeld, int fieldType)
{
    if (rowCount > kMaxSortedRows)
        return Answer::TooMany;
    if (shiftOrCtrlHeld || rowCount < 2)
        return Answer::Ignore;
    if (fieldType == kHeadingSortPictureType)
        return Answer::Unordered;
    return Answer::Sort;
}

} // namespace HeadingSort
