/*
 * Runs the seed command as a separate process against a temporary directory and checks its exit
 * code and the state file it leaves. The success case reads that file back through
 * readApplicationState and openWindowsInState, so it covers the written format as well as the
 * values; the refusal case needs only the exit code and the file's absence.
 */
#include "shell/ApplicationStateFile.h"
#include "shell/OpenWindow.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Value;

namespace {

// Returns -1 when the process fails to start, crashes or runs past 60 seconds, which matches
// neither the 0 nor the 2 the tests expect.
int runSeed(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(GLISSARA_SEED_COMMAND), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

} // namespace

TEST(SeedStateCommand, OpensAMainWindowOnTheRinksWeeklyScheduleAndATodayWindowBesideIt) {
    QTemporaryDir profile;
    // Nothing here creates the Glissara subdirectory, so the command has to make it.
    const std::string file = profile.path().toStdString() + "/Glissara/application-state";
    ASSERT_EQ(runSeed({QString::fromStdString(file), "--server-url", "http://127.0.0.1:8765/glissara",
                       "--rink-id", "101"}),
              0);
    // FAIL() returns only from the lambda: a reported line fails the test, but the checks below
    // still run.
    const Value::Dictionary state =
        readApplicationState(file, [](const std::string& line) { FAIL() << line; });
    ASSERT_TRUE(state.contains("glissaraServerURL"));
    ASSERT_NE(state.at("glissaraServerURL").asString(), nullptr);
    EXPECT_EQ(*state.at("glissaraServerURL").asString(), "http://127.0.0.1:8765/glissara");
    // Back-most first: the main window opens in front.
    const std::vector<OpenWindow> windows = openWindowsInState(state);
    // Fatal because the indexing below needs both entries.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].className, WindowClassName::todayWindow);
    EXPECT_EQ(windows[1].className, WindowClassName::mainWindow);
    const auto setting = [&](const OpenWindow& window, const char* key) {
        return window.settings.at(key).asInt();
    };
    EXPECT_EQ(setting(windows[1], "rinkID"), std::optional<std::int64_t>(101));
    EXPECT_EQ(setting(windows[1], "currentPaneKind"), std::optional<std::int64_t>(1));
    EXPECT_EQ(setting(windows[1], "scheduleViewOption"), std::optional<std::int64_t>(0));
    EXPECT_EQ(setting(windows[0], "rinkID"), std::optional<std::int64_t>(101));
    ASSERT_NE(windows[0].settings.at("frame").asString(), nullptr);
    EXPECT_EQ(*windows[0].settings.at("frame").asString(), "1256 50 420 760");
}

TEST(SeedStateCommand, RefusesArgumentsWithoutARink) {
    QTemporaryDir profile;
    const QString file = profile.path() + "/application-state";
    EXPECT_EQ(runSeed({file, "--server-url", "http://127.0.0.1:8765/glissara"}), 2);
    // A rink ID that is not a number is refused with the same exit code as a missing one.
    EXPECT_EQ(runSeed({file, "--server-url", "http://127.0.0.1:8765/glissara", "--rink-id", "x1"}), 2);
    EXPECT_FALSE(QFile::exists(file));
}
