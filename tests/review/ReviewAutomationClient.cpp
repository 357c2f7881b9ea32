// Another program that drives a Kestrawn review document over the session bus. One command a line, one
// answer a line:
//   attach <service> <path>      drive the review there                -> "attached"
//   sink <service> <path>        SetNotification with that sink        -> "sink <answer> <status>"
//   clear                        ClearNotification                     -> "clear <answer> <status>"
//   load <kind> <id>...          the immediate ReviewData (1006)       -> "load <status>"
//   defer <kind> <id>...         the deferred ReviewData (2)           -> "defer <status>"
// The end of input ends it.
#include <QCoreApplication>
#include <framework/ui/automation/IKestrawn.h>
#include <iostream>
#include <sstream>
#include <string>

using namespace automation;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    IReview review;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "attach") {
            ObjectRef ref;
            in >> ref.service >> ref.path;
            review.AttachDispatch(ref);
            std::cout << "attached" << std::endl;
        } else if (command == "sink") {
            ObjectRef ref;
            in >> ref.service >> ref.path;
            const std::int32_t answer = review.SetNotification(ref);
            std::cout << "sink " << answer << ' ' << int(review.LastStatus()) << std::endl;
        } else if (command == "clear") {
            const std::int32_t answer = review.ClearNotification();
            std::cout << "clear " << answer << ' ' << int(review.LastStatus()) << std::endl;
        } else if (command == "load" || command == "defer") {
            int kind = 0;
            in >> kind;
            IdList ids;
            for (std::uint32_t id = 0; in >> id;)
                ids.push_back(id);
            if (command == "load")
                review.ReviewData(std::int16_t(kind), ids);
            else
                review.ReviewDataDeferred(std::int16_t(kind), ids);
            std::cout << command << ' ' << int(review.LastStatus()) << std::endl;
        }
    }
    return 0;
}
