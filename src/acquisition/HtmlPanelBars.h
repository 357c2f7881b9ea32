// The instrument pages of the connected system. Panel bars: one for each instrument driven through its
// own proxy that has an installed panel page, ids from kFirstHtmlBarId, the first docked at the bottom and
// each next one beside the one before. Line-parameter editors: one for each such instrument with an
// installed line-parameter page, for the sample table's context menu.
#pragma once

#include <framework/core/CString.h>

class CFrameWnd;
class CDrummelinDoc;
class ProjectContext;

inline constexpr unsigned kFirstHtmlBarId = 59434;
// The style the frame gives its panel bars.
inline constexpr unsigned long kHtmlBarStyle = 0x2800; // CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM

// Replaces the frame's panel bars by those of the document's system (none without a system or server).
// Stops at the first bar that cannot be made; the bars made before stay.
void CreateHtmlPanelBars(CFrameWnd& frame, const CDrummelinDoc& doc, const ProjectContext* project);

// Replaces the document's line-parameter editors by those of its system (none without a system or
// server): instrument i of the system opens its editor with command kFirstHtmlEditorCommand + i. A
// reconnected system lists its editors once, not again beside those of the last connection.
void ListHtmlEditors(CDrummelinDoc& doc);
