#include <QGuiApplication>
#include <gtest/gtest.h>

#include "support/SanitizerDefaults.h"

// The main of tests that draw: a GUI application, whose font and image services painting needs;
// off screen also where the test list is gathered without the tests' environment.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
