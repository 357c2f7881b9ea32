/*
 * Ties the question to its dialog template; no handlers are added.
 */
#include "AddProcNameMS.h"

#include <resources/reviewsave_ids.h>

AddProcNameMS::AddProcNameMS(CWnd* parent) : MDialog(IDD_ADD_PROC_NAME_MS, parent) {}

AddProcNameMS::~AddProcNameMS() = default;
