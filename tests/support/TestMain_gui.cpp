#include "platform/DbConnection.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every statement the tests run is checked for forms of the classic
    // dialect that the engine would read another way.
    qov::SetJetFormCheck(true);
    ::testing::InitGoogleTest(&argc, argv);
    qov::test::ListenForCaseEnds();
    return RUN_ALL_TESTS();
}
