#pragma once
// quillmarsh-ddl run on a model file with the program's plug-ins, for the
// program tests that set what the window shows beside what the command line
// writes. The test program defines QM_DDL_PATH and QM_PROGRAM_PLUGIN_FOLDER.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qm::program {

struct DdlRun {
    int status = -1;
    QByteArray script;
    QByteArray errors;
};

// The script of the model, with the arguments given after the model's path.
inline DdlRun quillmarshDdl(const QString& model, const QStringList& arguments = {}) {
    QProcess ddl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QM_PLUGIN_DIR", QM_PROGRAM_PLUGIN_FOLDER);
    ddl.setProcessEnvironment(environment);
    ddl.start(QM_DDL_PATH, QStringList{model} + arguments);
    DdlRun run;
    if (!ddl.waitForFinished(120000)) return run;
    run.status = ddl.exitStatus() == QProcess::NormalExit ? ddl.exitCode() : -1;
    run.script = ddl.readAllStandardOutput();
    run.errors = ddl.readAllStandardError();
    return run;
}

}  // namespace qm::program
