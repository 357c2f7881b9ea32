// Another program that drives a running Kestrawn's run-samples document over the session bus. It reads
// one command a line and prints one answer a line:
//   attach <service> <path>     drive the object there            -> "attached"
//   connect <name>              drive the object registered there  -> "connected <status>"
//   select <node> <system>      SelectSystem                       -> "selected <status>"
//   ready                       IsReady                            -> "ready <0|1> <status>"
//   ids <kind>                  GetIds                             -> "ids <result> <count> <status>"
// The end of input ends it.
#include <QCoreApplication>
#include <framework/ui/automation/IKestrawn.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <iostream>
#include <sstream>
#include <string>

using namespace automation;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    IKestrawn kestrawn;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "attach") {
            ObjectRef ref;
            in >> ref.service >> ref.path;
            kestrawn.AttachDispatch(ref);
            std::cout << "attached" << std::endl;
        } else if (command == "connect") {
            std::string name;
            in >> name;
            DispatchConnection connection;
            const int rc =
                RunningObjectTable::Connect(CString(name.c_str()), CString(), CString(), CString(), CString(),
                                            RunningObjectTable::FindOrStart, connection, nullptr, 0);
            if (rc == 0)
                kestrawn.AttachDispatch(std::move(connection));
            std::cout << "connected " << rc << std::endl;
        } else if (command == "select") {
            std::string node, system;
            in >> node >> system;
            kestrawn.SelectSystem(CString(node.c_str()), CString(system.c_str()));
            std::cout << "selected " << int(kestrawn.LastStatus()) << std::endl;
        } else if (command == "ready") {
            const bool ready = kestrawn.IsReady();
            std::cout << "ready " << (ready ? 1 : 0) << ' ' << int(kestrawn.LastStatus()) << std::endl;
        } else if (command == "ids") {
            int kind = 0;
            in >> kind;
            IdList ids;
            const std::int32_t result = kestrawn.GetIds(ids, kind);
            std::cout << "ids " << result << ' ' << ids.size() << ' ' << int(kestrawn.LastStatus())
                      << std::endl;
        }
    }
    return 0;
}
