// The reasons a user may pick for signing a run off: the project's data sign-off texts, then the
// system's own, sorted. The first entry is the list's blank choice.
#pragma once

class CComboBox;

void FillSignOffReasons(CComboBox& reasons);
