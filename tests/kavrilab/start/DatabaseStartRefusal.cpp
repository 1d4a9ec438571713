/*
 * Holds a run's exit code and the full text of both streams against one expected refusal, so any
 * extra output fails.
 */
#include "DatabaseStartRefusal.h"

#include <gtest/gtest.h>

void expectDatabaseStartRefusal(ProgramResult const& result, QString const& file, QString const& reason)
{
    ASSERT_TRUE(result.finished) << "the start waited; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    // One arg call fills both places in a single pass, so a "%2" within the path stays as it is.
    EXPECT_EQ(QString::fromUtf8(result.standardError).toStdString(),
              QStringLiteral("The program cannot start without its target database.\nFile: %1\nReason: %2.\n")
                  .arg(file, reason)
                  .toStdString());
}
