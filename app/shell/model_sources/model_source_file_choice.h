#pragma once
// The program's answer when the model library needs the file of a model
// source's model: the user picks it in a file dialog that starts at the path
// the source records and says which model source asks. Declining opens
// nothing.

#include <string>

namespace opf {
class object;
}

namespace qm::shell {

// The file the user chose for the source's model, or empty when declined.
std::string chooseModelSourceFile(const opf::object* modelSource, const std::string& recordedPath);

// Registers chooseModelSourceFile with the library; the unregistering
// empties the library's slot again.
void registerModelSourceFileChoice();
void unregisterModelSourceFileChoice();

}  // namespace qm::shell
