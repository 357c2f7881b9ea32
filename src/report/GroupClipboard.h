// Report groups on the clipboard ("Report Group List"): the project they were copied in, then the
// groups. Reading refuses groups of another project and lists that are damaged or implausibly long.
#pragma once

#include <QByteArray>
#include <model/data/RptGrp.h>
#include <vector>

namespace GroupClipboard {

inline constexpr qint32 kMostGroups = 10000;

QByteArray Pack(const std::vector<RptGrp>& groups, const CString& project);
// False, with `groups` empty, for another project's groups or a list that cannot be read whole.
bool Unpack(const QByteArray& bytes, const CString& project, std::vector<RptGrp>& groups);

} // namespace GroupClipboard
