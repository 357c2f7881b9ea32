#include "IntegrationBar.h"

IMPLEMENT_DYNAMIC(IntegrationBar, MDialogBar)

IntegrationBar::IntegrationBar() = default;
IntegrationBar::~IntegrationBar() = default;
