// The state of a table's own tab command: enabled while no table query runs, as a tab switch waits for
// the query; some tables show their tab checked while it is enabled, the others never.
#pragma once

class CCmdUI;
class CDocument;

void UpdateOwnTab(CCmdUI& cmdUI, const CDocument* document, bool checked);
