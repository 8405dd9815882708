#include "platform/DbConnection.h"
#include "tests/support/TestEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// The logic tests run without widgets; pictures and fonts still need the GUI
// application object, on the offscreen platform.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every statement the tests run is checked for forms of the classic
    // dialect that the engine would read another way.
    qov::SetJetFormCheck(true);
    ::testing::InitGoogleTest(&argc, argv);
    qov::test::ListenForCaseEnds();
    return RUN_ALL_TESTS();
}
