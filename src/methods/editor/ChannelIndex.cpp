#include "ChannelIndex.h"

#include <string_view>

namespace {

constexpr std::string_view kSimPrefix = "SIM-";

// The decimal number at `from`, after blanks, as the label shows it; 0 when none starts there (also past
// the label's end, which a short label gives).
int numberAt(std::string_view label, std::size_t from)
{
    if (from >= label.size())
        return 0;
    std::size_t i = from;
    while (i < label.size() && (label[i] == ' ' || label[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < label.size() && (label[i] == '-' || label[i] == '+'))
        negative = label[i++] == '-';
    long value = 0;
    for (; i < label.size() && label[i] >= '0' && label[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (label[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

int fromOne(int number)
{
    return number > 0 ? number - 1 : number;
}

// The number behind the channel word: eight characters on for the long word, two for the short.
int channelWordNumber(std::string_view label, const ChannelLabelWords& words)
{
    const std::size_t at = label.find(words.shortWord.str());
    if (words.shortWord.IsEmpty() || at == std::string_view::npos)
        return 0;
    const bool longWord = !words.longWord.IsEmpty() && label.find(words.longWord.str()) != std::string_view::npos;
    return fromOne(numberAt(label, at + (longWord ? 8 : 2)));
}

} // namespace

int ParseChannelIndex(const CString& text, const ChannelLabelWords& words)
{
    const std::string_view label = text.str();
    if (!words.detectorMarker.IsEmpty() && label.find(words.detectorMarker.str()) != std::string_view::npos) {
        // A detector label without its "SIM-" number names the first channel.
        const std::size_t at = label.find(kSimPrefix);
        return at == std::string_view::npos ? 0 : fromOne(numberAt(label, at + kSimPrefix.size()));
    }
    return channelWordNumber(label, words);
}

int ParseToolbarChannelIndex(const CString& text, const ChannelLabelWords& words)
{
    const std::string_view label = text.str();
    if (!words.detectorMarker.IsEmpty() && label.find(words.detectorMarker.str()) != std::string_view::npos)
        return 0;
    return channelWordNumber(label, words);
}
