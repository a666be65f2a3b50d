#pragma once
// The yes/no question with a remembered answer that the column rules hand
// to the host's handler of exception type 9: the text, the names of the
// preferences that keep the answer and whether to ask again, and the kind
// of box.

#include <cstdint>
#include <string>
#include <utility>

#include "nbx/exception_handlers.h"

namespace nbx::columns {

class NBXMessageBoxYesNoAskAgainExceptionData final : public NBXException::exception_data {
public:
    NBXMessageBoxYesNoAskAgainExceptionData(std::string text, std::string answer_preference,
                                            std::string ask_again_preference, std::int32_t box)
        : text_(std::move(text)),
          answer_preference_(std::move(answer_preference)),
          ask_again_preference_(std::move(ask_again_preference)),
          box_(box) {}
    const std::string& text() const { return text_; }
    const std::string& answerPreference() const { return answer_preference_; }
    const std::string& askAgainPreference() const { return ask_again_preference_; }
    std::int32_t box() const { return box_; }

private:
    std::string text_;
    std::string answer_preference_;
    std::string ask_again_preference_;
    std::int32_t box_;
};

}  // namespace nbx::columns
