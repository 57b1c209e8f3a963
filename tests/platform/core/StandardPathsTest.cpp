/*
 * Checks where the application's data folder lies, first with XDG_DATA_HOME set and then with the
 * fallback below HOME.
 */
#include "platform/core/StandardPaths.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>

using platform::StandardPaths;

TEST(StandardPathsTest, TheApplicationFolderIsNamedAfterTheApplicationInTheUsersDataFolder) {
    // The application name is shared by the whole process, so it is put back at the end.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Glissara");
    ::setenv("XDG_DATA_HOME", "/tmp/glissara-profile", 1);
    EXPECT_EQ(StandardPaths::applicationSupportFolder(), "/tmp/glissara-profile/Glissara");

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/skater", 1);
    EXPECT_EQ(StandardPaths::applicationSupportFolder(), "/home/skater/.local/share/Glissara");
    QCoreApplication::setApplicationName(name);
}
