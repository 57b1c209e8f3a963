/*
 * Runs the boundary check as a separate process over small made-up source trees and compares its
 * exit status with the expected verdict. Each case gets a fresh temporary tree with one harmless
 * header and the file under test, so a failure can come only from that file.
 */
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The path is relative to the tree's root, and it matters as much as the text: the same include
// passes or fails by its folder and extension.
struct Case {
    const char* file;
    const char* text;
    bool passes;
};

// Runs the check over a tree that holds one file besides a clean platform header.
bool checkPasses(const Case& c) {
    const support::TemporaryFolder tree;
    std::filesystem::create_directories(tree.path() / "src/platform/ui/detail");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the check reads it.
    std::ofstream(tree.path() / "src/platform/ui/Clean.h") << "#pragma once\nclass Clean {};\n";
    const auto file = tree.path() / c.file;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << c.text;
    const std::string command =
        std::string(GLISSARA_QT_BOUNDARY_CHECK) + " '" + tree.path().string() + "' > /dev/null";
    // Anything but exit status 0 counts as a failure, even a command that could not start. The
    // passing cases therefore also prove that the check runs.
    return std::system(command.c_str()) == 0;
}

TEST(QtBoundaryCheck, FailsOnQtOutsideThePlatformOrInItsPublicHeaders) {
    const Case cases[] = {
        {"src/shell/Panel.cpp", "#include <QWidget>\n", false},
        {"src/sync/Store.h", "#include <QtCore/QString>\n", false},
        {"src/schedule/Axis.cpp", "#include \"qglobal.h\"\n", false},
        {"src/shell/Panel.cpp", "#include \"platform/ui/View.h\"\n// drawn like a QWidget\n", true},
        {"src/platform/ui/Bad.h", "class QPainter;\n", false},
        {"src/platform/ui/Bad.h", "void f(Qt::Alignment a);\n", false},
        {"src/platform/ui/Bad.h", "#include <QColor>\n", false},
        {"src/platform/ui/Bad.h", "qreal width();\n", false},
        {"src/platform/ui/Fine.h", "// Backed by QPainter.\nclass Fine {};\n", true},
        {"src/platform/ui/detail/Impl.h", "#include <QPainter>\nstruct Impl { QPainter& p; };\n", true},
        {"src/platform/ui/Fine.cpp", "#include <QPainter>\n", true},
        {"tests/shell/PanelTest.cpp", "#include <QTest>\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkPasses(c), c.passes) << c.file << ": " << c.text;
}

} // namespace
