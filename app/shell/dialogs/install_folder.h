#pragma once
// The folder the program's own files (pages, the tip file) are read from:
// the setting "InstallDir" when it names one (a stray double quote at its
// end dropped), else the program's folder.

#include <QString>

namespace qm::shell {

QString installFolder();

}  // namespace qm::shell
