#pragma once
// The PostgreSQL and MariaDB servers the relational window tests run their
// scripts on: one of each for the whole test program, started when a case
// first asks for it (inline, so every file of the program shares them), and
// the create script quillmarsh-ddl writes of a saved model.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <string>

#include "test_servers.h"

namespace qm::pages::relational_servers {

inline qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

inline qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

// The create script of the saved model, written by the quillmarsh-ddl
// beside the test program into `script`.
inline void writeCreateScript(const QString& model, const QString& script, std::string& sql) {
    QProcess ddl;
    ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model, "-o", script});
    ASSERT_TRUE(ddl.waitForFinished(60000));
    ASSERT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    sql = file.readAll().toStdString();
}

}  // namespace qm::pages::relational_servers
