// How windows of the base library ask for a help topic: the application installs the handler (MWinApp2
// does in its constructor); without one nothing happens.
#pragma once

#include <framework/ui/windows/WinTypes.h>
#include <functional>

using HelpTopicHandler = std::function<void(UINT topic)>;

void SetHelpTopicHandler(HelpTopicHandler handler);
void ShowHelpTopic(UINT topic);
