// What every entry point shares: the last message, kept process-wide for
// qmparser_last_message, and the guard that keeps exceptions (a memory
// shortage) inside the library.

#ifndef QMPARSER_EXPORTS_EXPORT_SUPPORT_H
#define QMPARSER_EXPORTS_EXPORT_SUPPORT_H

#include <exception>
#include <string>

namespace qmparser {

void set_last_message(std::string message) noexcept;
std::string last_message();

// The text kept when an entry point failed for want of memory.
void set_last_message_out_of_memory() noexcept;

// Runs an entry point's body; an exception becomes a false answer with an
// error text instead of leaving the library.
template <class Body>
bool answer_without_exceptions(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        set_last_message_out_of_memory();
        return false;
    }
}

}  // namespace qmparser

#endif  // QMPARSER_EXPORTS_EXPORT_SUPPORT_H
