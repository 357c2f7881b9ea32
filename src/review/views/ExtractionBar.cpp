#include "ExtractionBar.h"

IMPLEMENT_DYNAMIC(ExtractionBar, MDialogBar)

ExtractionBar::ExtractionBar() = default;
ExtractionBar::~ExtractionBar() = default;
