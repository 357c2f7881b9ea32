// The folder browser of the export destinations: a modal choice of one existing folder, starting in
// `folder`. TRUE with `folder` set to the chosen one; FALSE (and `folder` unchanged) when cancelled.
#pragma once

#include <framework/core/CString.h>

class CWnd;

bool BrowseForFolder(const CString& title, CString& folder, CWnd* parent = nullptr);
