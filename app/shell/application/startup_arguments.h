#pragma once
// The program's command line: a model file to open, and "/template=" followed
// by the template model a new model is made from.

#include <QString>
#include <QStringList>

namespace qm::shell {

struct StartupArguments {
    QString modelPath;     // the first argument that is not an option; empty for none
    QString templatePath;  // the text after the last "/template=" (case-sensitive)
};

// `arguments` without the program's own name.
StartupArguments parseStartupArguments(const QStringList& arguments);

}  // namespace qm::shell
