#pragma once
// Another program as the bus shows it, standing in for the real one in tests: it records every member
// called with its arguments and answers each call alike, or as `replies` says for a member.
#include <QVariantList>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/DispatchAdaptor.h>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class RecordingStandIn final : public automation::AutomationObject
{
public:
    struct Call
    {
        std::string member;
        QVariantList args;

        // "Member arg1 arg2", for comparing a whole conversation at once.
        std::string text() const
        {
            std::string line = member;
            for (const QVariant& arg : args)
                line += " " + arg.toString().toStdString();
            return line;
        }
    };

    explicit RecordingStandIn(const automation::DispatchInterface& face, QVariantList reply = {})
        : face(face), reply(std::move(reply))
    {
    }

    std::vector<Call> calls;
    // Answers of particular members, where the one reply does not fit them.
    std::map<std::string, QVariantList> replies;

    std::vector<std::string> texts() const
    {
        std::vector<std::string> lines;
        for (const Call& call : calls)
            lines.push_back(call.text());
        return lines;
    }

protected:
    std::unique_ptr<automation::DispatchAdaptor> MakeAdaptor() override
    {
        struct Adaptor final : automation::DispatchAdaptor
        {
            explicit Adaptor(RecordingStandIn& owner) : owner(owner) {}
            const automation::DispatchInterface& Interface() const override { return owner.face; }
            QVariantList Call(const automation::DispatchMember& member, const QVariantList& args) override
            {
                owner.calls.push_back({member.name, args});
                const auto own = owner.replies.find(member.name);
                return own != owner.replies.end() ? own->second : owner.reply;
            }
            RecordingStandIn& owner;
        };
        return std::make_unique<Adaptor>(*this);
    }

private:
    const automation::DispatchInterface& face;
    const QVariantList reply;
};

} // namespace testsupport
