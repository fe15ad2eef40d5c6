/*
 * Runs a desktop program synchronously, so the caller waits for up to TimeoutMs.
 */
#include "DesktopTool.h"

#include <QProcess>
#include <QStandardPaths>

std::optional<QByteArray> DesktopToolOutput(const QString& Tool, const QStringList& Arguments,
                                            int TimeoutMs) {
    const QString program = QStandardPaths::findExecutable(Tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess query;
    query.start(program, Arguments);
    if (!query.waitForFinished(TimeoutMs)) {
        // The second wait lets the killed process end before the QProcess is destroyed, which
        // would otherwise happen while it still runs.
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return std::nullopt;
    return query.readAllStandardOutput();
}
