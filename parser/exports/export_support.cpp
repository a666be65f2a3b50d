#include "export_support.h"

#include <utility>

#include "qmparser/qmparser.h"

namespace qmparser {

namespace {

// Shared by all calls without a lock: the entry points run on one thread at a
// time.
std::string& last_message_store() {
    static std::string store;
    return store;
}

}  // namespace

void set_last_message(std::string message) noexcept { last_message_store() = std::move(message); }

void set_last_message_out_of_memory() noexcept {
    try {
        last_message_store() = "Error! Not enough memory to parse the text";
    } catch (...) {
        last_message_store().clear();
    }
}

std::string last_message() { return last_message_store(); }

}  // namespace qmparser

std::string qmparser_last_message() {
    try {
        return qmparser::last_message();
    } catch (...) {
        return {};
    }
}
