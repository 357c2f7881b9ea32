// The calibration that is in use for a processing-method version and channel, and the audit record of a
// calibration version once stored.
#pragma once

#include <base/data/AuditorBase.h>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>

class Calib;

// The newest stored calibration of the processing-method version for the channel that no other
// replaced, or the null id (CalibCache.cpp).
quint32 CurrentCalibId(quint32 procMethId, const CString& channel);

// The audit record of the calibration stored as the version replacing `replaced`; who and where are
// left to the writer (CalibStore.cpp).
AuditRecord CalibStoredAuditRecord(const Calib& calib, quint32 replaced, const CString& comment);
