#pragma once
// What the outside client (qm-script) prints for a script run on a model
// file: the tests read back through it what the program wrote, as another
// tool would.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qm::shell::testing {

// Runs `program` (qm-script) on `script` with `path` as its one argument;
// the lines it printed, failing the test when it did not finish or failed.
inline QStringList scriptReadBack(const QString& program, const QByteArray& script, const QString& path) {
    QTemporaryDir folder;
    const QString scriptFile = folder.filePath("read-back.vbs");
    QFile file(scriptFile);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QProcess client;
    client.start(program, {scriptFile, path});
    if (!client.waitForFinished(60000)) {
        ADD_FAILURE() << "qm-script did not finish";
        return {};
    }
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    return QString::fromUtf8(client.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace qm::shell::testing
