/*
 * Runs the publishing command as a separate process and judges it by its exit code, its error
 * output and the files it leaves. Three outcomes are told apart: 0 with a published folder, 2 with
 * the usage text for wrong arguments, and 1 with a message for a publication that fails. Each test
 * writes to a temporary folder of its own.
 */
#include "publisher/Publisher.h"
#include "sync/encoding/DataDecoder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

struct CommandRun {
    // Stays -1 for a run without a usable exit code: not started, not finished within the 60
    // seconds, or crashed.
    int exitCode = -1;
    std::string errorOutput;
};

CommandRun runCommand(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(GLISSARA_PUBLISH_COMMAND), arguments);
    if (!process.waitForFinished(60000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}

platform::Data bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return platform::Data(std::istreambuf_iterator<char>(in), {});
}

TEST(PublishCommand, PublishesTheSampleForTheGivenDayAndServer) {
    QTemporaryDir output;
    const CommandRun run =
        runCommand({GLISSARA_SAMPLE_DESCRIPTION, output.path(), "--today", "2025-01-08", "--server-url",
                    "http://127.0.0.1:8123/glissara", "--break-size", "logos/205.png", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const fs::path root = serverRoot(output.path().toStdString());
    // 8 January 2025 is a Wednesday, so its week starts on Sunday the 5th. The 26th is three weeks
    // later and the last week published.
    EXPECT_TRUE(fs::is_regular_file(root / "rinks/101/venue-1_week-2025-01-05.b1"));
    EXPECT_TRUE(fs::is_regular_file(root / "rinks/101/venue-1_week-2025-01-26.b1"));
    EXPECT_FALSE(fs::exists(root / "rinks/101/venue-1_week-2025-02-02.b1"));

    // The first rink of the list, with its server URL filled in; the broken logo size follows it.
    DataDecoder rinks(bytesOf(root / "rinks.b1"));
    // The reads up to the server URL only move the decoder on. They have to match the stored types
    // and their order, or the URL is read from the wrong place.
    rinks.getDouble();
    ASSERT_EQ(rinks.getInt(), 3);
    EXPECT_EQ(rinks.getInt(), 101);
    for (int text = 0; text < 5; ++text)
        rinks.getString();
    rinks.getUInt64();
    rinks.getDouble();
    rinks.getDouble();
    rinks.getString();
    rinks.getString();
    EXPECT_EQ(rinks.getString(), "http://127.0.0.1:8123/glissara");
    EXPECT_EQ(rinks.getString(), "rinks/101");
    EXPECT_FALSE(rinks.failed());
}

TEST(PublishCommand, RejectsWrongArgumentsWithItsUsage) {
    QTemporaryDir output;
    // In turn: no output folder, a day that February lacks, an option without its value, a value
    // that is no number, and an unknown option.
    const QStringList cases[] = {
        {GLISSARA_SAMPLE_DESCRIPTION},
        {GLISSARA_SAMPLE_DESCRIPTION, output.path(), "--today", "2025-02-30"},
        {GLISSARA_SAMPLE_DESCRIPTION, output.path(), "--today"},
        {GLISSARA_SAMPLE_DESCRIPTION, output.path(), "--break-date", "defs.b1", "soon"},
        {GLISSARA_SAMPLE_DESCRIPTION, output.path(), "--colour"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandRun run = runCommand(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errorOutput.find("usage: glissara-publish"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(serverRoot(output.path().toStdString())));
}

TEST(PublishCommand, ReportsAFailedPublication) {
    QTemporaryDir output;
    // No file announces root.b1, so this breakage has nothing to change.
    const CommandRun run =
        runCommand({GLISSARA_SAMPLE_DESCRIPTION, output.path(), "--break-date", "root.b1", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errorOutput.find("root.b1"), std::string::npos) << run.errorOutput;
}

} // namespace
