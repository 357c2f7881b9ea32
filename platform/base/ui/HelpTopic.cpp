/*
 * Keeps one handler for the whole program and passes topics to it; setting replaces the previous
 * one.
 */
#include <base/ui/HelpTopic.h>

namespace {
HelpTopicHandler& handler()
{
    static HelpTopicHandler instance;
    return instance;
}
} // namespace

void SetHelpTopicHandler(HelpTopicHandler h)
{
    handler() = std::move(h);
}

void ShowHelpTopic(UINT topic)
{
    if (handler())
        handler()(topic);
}
