/*
 * Closes the warning with IDOK when its accept button, which has a command id of its own, is
 * pressed.
 */
#include "RvSaveCalibGLP.h"

#include <resources/common_ids.h>
#include <resources/reviewsave_ids.h>

BEGIN_MESSAGE_MAP(RvSaveCalibGLP, MDialog)
ON_COMMAND(IDC_SAVE_CALIB_ACCEPT, &RvSaveCalibGLP::OnAccept)
END_MESSAGE_MAP()

RvSaveCalibGLP::RvSaveCalibGLP(UINT templateId, CWnd* parent) : MDialog(templateId, parent) {}

RvSaveCalibGLP::~RvSaveCalibGLP() = default;

void RvSaveCalibGLP::OnAccept()
{
    EndDialog(IDOK);
}
