#include "MessageCentreBoxes.h"

#include <QStringList>
#include <algorithm>
#include <framework/ui/automation/ProgramTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <mutex>
#include <resources/FormatSpec.h>
#include <resources/Resources.h>
#include <vector>

namespace {

constexpr UINT kShowWaiting = WM_USER + 1;
constexpr int kAnnouncementCategory = 1; // "who works where" records, for the message centre's readers

// The message centre program lists the messages itself where it is installed.
bool messageCentreInstalled()
{
    const std::optional<automation::ProgramInfo> centre = automation::ProgramTable::Find("Ombrey");
    return centre && !automation::ProgramTable::ExecutablePath(*centre).isEmpty();
}

UINT iconOf(int severity)
{
    return severity >= MsgBoard::Error ? MB_ICONSTOP : MB_ICONEXCLAMATION;
}

} // namespace

// Written by any thread that sends a message, read by the window's thread; shared with the listener so
// that a message sent while the window goes away finds the list still there.
struct MessageCentreBoxes::Waiting
{
    std::mutex lock;
    std::vector<MsgBoard::Message> messages;
    HWND window = nullptr;
};

BEGIN_MESSAGE_MAP(MessageCentreBoxes, CWnd)
ON_MESSAGE(kShowWaiting, &MessageCentreBoxes::OnShowWaiting)
END_MESSAGE_MAP()

MessageCentreBoxes* MessageCentreBoxes::CreateFor(CWnd* parent)
{
    auto* boxes = new MessageCentreBoxes;
    if (!boxes->CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 0, 0, parent, 0)) {
        delete boxes;
        return nullptr;
    }
    boxes->m_waiting = std::make_shared<Waiting>();
    boxes->m_waiting->window = boxes->m_hWnd;
    MsgBoard::SetListener([waiting = boxes->m_waiting](const MsgBoard::Message& message) {
        if (!IsShown(message))
            return;
        const std::lock_guard hold(waiting->lock);
        waiting->messages.push_back(message);
        // One delivery shows every message that waits by then.
        if (waiting->messages.size() == 1 && waiting->window != nullptr)
            ::PostMessage(waiting->window, kShowWaiting, 0, 0);
    });
    return boxes;
}

bool MessageCentreBoxes::IsShown(const MsgBoard::Message& message)
{
    return message.severity >= MsgBoard::Warning && message.stringId != 0 &&
           message.category != kAnnouncementCategory;
}

CString MessageCentreBoxes::TextOf(const MsgBoard::Message& message)
{
    const kw::res::StringId id(message.stringId);
    const kw::res::StringResource* resource = Resources::findString(id);
    if (resource == nullptr)
        return message.text;
    const QStringList texts = message.text.toQString().split(u'\n');
    const std::optional<kw::res::ParsedFormat> parsed =
        resource->isFormat ? kw::res::parseFormat(resource->text) : std::nullopt;
    if (!parsed)
        return Resources::string(id);
    // The board keeps every argument as text; the string says which of them are numbers.
    std::vector<kw::res::FormatArg> args;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const kw::res::ArgKind kind =
            size_t(i) < parsed->args.size() ? parsed->args[size_t(i)] : kw::res::ArgKind::Text;
        if (kind == kw::res::ArgKind::Integer)
            args.emplace_back(texts[i].toLongLong());
        else if (kind == kw::res::ArgKind::Real)
            args.emplace_back(texts[i].toDouble());
        else
            args.emplace_back(texts[i]);
    }
    return Resources::formatArgs(id, args);
}

LRESULT MessageCentreBoxes::OnShowWaiting(WPARAM, LPARAM)
{
    std::vector<MsgBoard::Message> messages;
    {
        const std::lock_guard hold(m_waiting->lock);
        messages.swap(m_waiting->messages);
    }
    if (messageCentreInstalled())
        return 0;
    // A refusal met once per row reads the same for every row: the person is told once.
    std::vector<CString> told;
    for (const MsgBoard::Message& message : messages) {
        const CString text = TextOf(message);
        if (std::find(told.begin(), told.end(), text) != told.end())
            continue;
        told.push_back(text);
        AfxMessageBox(text, MB_OK | iconOf(message.severity));
    }
    return 0;
}

void MessageCentreBoxes::OnDestroy()
{
    {
        const std::lock_guard hold(m_waiting->lock);
        m_waiting->window = nullptr;
    }
    MsgBoard::SetListener({});
    CWnd::OnDestroy();
}

void MessageCentreBoxes::PostNcDestroy()
{
    delete this;
}
