// main() of test executables that need no windows.
#include "FailureSummary.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kwtest::setUpPrivateEnvironment();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kwtest::addFailureSummary();
    kwtest::useFreshSettingsPerTest();
    return RUN_ALL_TESTS();
}
