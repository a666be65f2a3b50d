#pragma once
// The program's answers to the model library's questions: one handler per
// kind of question in the library's handler table, each showing a message
// box or a dialog (through the modal runner, so tests can answer them).

#include <QString>
#include <cstdint>
#include <functional>

namespace nbx::NBXException {
class exception_data;
class NBXFKReplaceException;
class NBXRelIllegalCycleException;
class NBXNonUniqueName;
}  // namespace nbx::NBXException

namespace qm::shell {

// Registers the handlers of question types 1, 2, 3, 4, 5, 7, 8 and 9, each
// the only one of its type.
void registerQuestionHandlers();
// Removes them again (the library then takes its default answers).
void unregisterQuestionHandlers();

// The dialog a page family gives the foreign-key column question; without
// one (an empty function) the shell's own dialog asks.
using FKReplaceAsker = std::function<std::int32_t(nbx::NBXException::NBXFKReplaceException& question)>;
void setFKReplaceAsker(FKReplaceAsker asker);

std::int32_t onFKReplaceQuestion(nbx::NBXException::exception_data& data);
std::int32_t onIllegalCycle(nbx::NBXException::exception_data& data);
std::int32_t onObjectTypeChanged(nbx::NBXException::exception_data& data);
std::int32_t onReferencedObjectDeleted(nbx::NBXException::exception_data& data);
std::int32_t onNonUniqueName(nbx::NBXException::exception_data& data);
std::int32_t onWarning(nbx::NBXException::exception_data& data);
std::int32_t onYesNoCancel(nbx::NBXException::exception_data& data);
std::int32_t onYesNoAskAgain(nbx::NBXException::exception_data& data);

// The texts the handlers show.
QString illegalCycleText(const nbx::NBXException::NBXRelIllegalCycleException& question);
QString disallowedNameText(const nbx::NBXException::NBXNonUniqueName& question);

}  // namespace qm::shell
