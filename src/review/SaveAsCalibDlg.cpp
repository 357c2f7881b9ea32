/*
 * Binds the question to its dialog template; MDialog handles the buttons.
 */
#include "SaveAsCalibDlg.h"

#include <resources/calibsaveas_ids.h>

SaveAsCalibDlg::SaveAsCalibDlg(CWnd* parent) : MDialog(IDD_SAVE_CALIBRATION_AS, parent) {}

SaveAsCalibDlg::~SaveAsCalibDlg() = default;
