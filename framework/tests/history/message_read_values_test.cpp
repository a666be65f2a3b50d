// Values that messages of applied history texts keep are listed outside the
// messages: each message frees its own when it goes, and only its own (the
// sanitizer build reports a value freed twice, read after it was freed, or
// never freed).

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "history/messages.h"
#include "model_fixture.h"
#include "opf/property.h"

namespace {

using namespace opf;

struct kept_message {
    property_set_message_impl* message;
    std::string text;
};

// A set message that keeps `text` as its new value, as a reader of an
// applied record does.
kept_message make_kept(message_arena& arena, const std::string& text, int values_kept) {
    auto* message = new (arena) property_set_message_impl(nullptr, nullptr, nullptr, 1, nullptr, nullptr);
    for (int i = 0; i < values_kept; ++i) {
        auto* value = new string_property(text);
        message->keep_read_value(value);
        message->set_shared_value(0, value);
    }
    return {message, text};
}

std::string new_value_text(const property_set_message_impl& message) {
    const property_ptr_shared value = message.new_value();
    return value ? static_cast<const string_property&>(*value).value() : std::string("(none)");
}

TEST(MessageReadValues, EachMessageFreesItsOwnValuesWhateverTheOrder) {
    opf_test::ensure_test_framework();
    struct order_case {
        const char* label;
        std::vector<int> deletion_order;
    };
    const std::vector<order_case> cases{
        {"oldest first", {0, 1, 2, 3}},
        {"newest first", {3, 2, 1, 0}},
        {"from the middle out", {1, 2, 0, 3}},
    };
    for (const order_case& c : cases) {
        SCOPED_TRACE(c.label);
        message_arena arena;
        // One keeps nothing, one a single value, two several.
        std::vector<kept_message> messages{make_kept(arena, "none", 0), make_kept(arena, "one", 1),
                                           make_kept(arena, "two", 2), make_kept(arena, "three", 3)};
        std::vector<bool> gone(messages.size(), false);
        for (int index : c.deletion_order) {
            delete messages[index].message;
            gone[index] = true;
            for (std::size_t other = 0; other < messages.size(); ++other) {
                if (gone[other]) continue;
                const std::string expected = messages[other].text == "none" ? "(none)" : messages[other].text;
                EXPECT_EQ(new_value_text(*messages[other].message), expected);
            }
        }
    }
}

}  // namespace
