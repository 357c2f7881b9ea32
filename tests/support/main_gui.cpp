// main() of test executables that create windows (offscreen unless run under Xvfb).
#include "FailureSummary.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kwtest::setUpPrivateEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kwtest::addFailureSummary();
    kwtest::useFreshSettingsPerTest();
    return RUN_ALL_TESTS();
}
