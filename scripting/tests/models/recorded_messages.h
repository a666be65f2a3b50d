#pragma once
// Records what the script classes tell the user, in place of the program's
// message boxes, while it lives; the handler found before comes back after.

#include <string>
#include <vector>

#include "nbx/exception_handlers.h"

namespace tpx_test {

class RecordedMessages {
public:
    RecordedMessages() : saved_(nbx::NBXException::exceptionHandler(nbx::NBXException::MessageBox)) {
        nbx::NBXException::setExceptionHandler(
            nbx::NBXException::MessageBox, [this](nbx::NBXException::exception_data& data) {
                if (auto* box = dynamic_cast<nbx::NBXException::NBXMessageBoxException*>(&data)) {
                    texts.push_back(box->text());
                }
                return std::int32_t{nbx::NBXException::Acknowledged};
            });
    }
    ~RecordedMessages() { nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, saved_); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    // Takes the texts recorded so far.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(texts);
        return out;
    }

    std::vector<std::string> texts;

private:
    nbx::NBXException::handler saved_;
};

}  // namespace tpx_test
