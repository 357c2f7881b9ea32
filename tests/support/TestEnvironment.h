// Every test executable runs in a private world: fresh XDG folders and a scratch folder of its own,
// removed at exit. Tests reach the scratch folder through kwtest::scratchDir().
#pragma once

#include <QString>
#include <string>

namespace kwtest {

// Sets the XDG variables to folders under a new temporary directory. Call before the Qt application.
void setUpPrivateEnvironment();

// From then on every test gets new XDG folders of its own. Call after InitGoogleTest.
void useFreshSettingsPerTest();

// The executable's scratch folder (exists until the process ends).
QString scratchDir();

// A path in the scratch folder.
std::string scratchPath(const char* name);

// A new empty folder under the scratch folder, for one test's database or files.
QString newScratchFolder(const QString& name);

// The repository's source folder, for reading checked-in test data.
QString sourceDir();

// True when CI=true: a missing service must fail the test instead of skipping it.
bool servicesRequired();

} // namespace kwtest
