#include "application/startup_arguments.h"

namespace qm::shell {

StartupArguments parseStartupArguments(const QStringList& arguments) {
    static const QString templateOption = QStringLiteral("/template=");
    StartupArguments parsed;
    for (const QString& argument : arguments) {
        if (argument.startsWith(templateOption, Qt::CaseSensitive)) {
            parsed.templatePath = argument.mid(templateOption.size());
        } else if (parsed.modelPath.isEmpty() && !argument.startsWith('-')) {
            parsed.modelPath = argument;
        }
    }
    return parsed;
}

}  // namespace qm::shell
