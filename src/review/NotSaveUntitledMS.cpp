#include "NotSaveUntitledMS.h"

#include <resources/reviewsave_ids.h>

NotSaveUntitledMS::NotSaveUntitledMS(CWnd* parent) : MDialog(IDD_METHOD_SET_NAMES_UNTITLED, parent) {}

NotSaveUntitledMS::~NotSaveUntitledMS() = default;
