#include "opf/notifier.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Points std::cerr at a string for the lifetime of the object.
class cerr_capture {
public:
    cerr_capture() : previous_(std::cerr.rdbuf(captured_.rdbuf())) {}
    ~cerr_capture() { std::cerr.rdbuf(previous_); }
    std::string text() const { return captured_.str(); }

private:
    std::ostringstream captured_;
    std::streambuf* previous_;
};

TEST(Notifier, InstalledNotifierReceivesTheTextAndThePreviousOneComesBack) {
    std::vector<std::string> first_seen;
    std::vector<std::string> second_seen;
    const opf::user_notifier original =
        opf::set_user_notifier([&](const std::string& text) { first_seen.push_back(text); });
    opf::notify_user("one");

    opf::user_notifier previous = opf::set_user_notifier([&](const std::string& text) { second_seen.push_back(text); });
    opf::notify_user("two");
    ASSERT_TRUE(previous);
    previous("three");  // the first notifier, handed back

    opf::set_user_notifier(previous);
    opf::notify_user("four");
    opf::set_user_notifier(original);

    EXPECT_EQ(first_seen, (std::vector<std::string>{"one", "three", "four"}));
    EXPECT_EQ(second_seen, (std::vector<std::string>{"two"}));
}

TEST(Notifier, DefaultWritesTheTextAndANewLineToStandardError) {
    const opf::user_notifier original = opf::set_user_notifier({});  // the default
    {
        cerr_capture capture;
        opf::notify_user("unable to open log file x.log");
        EXPECT_EQ(capture.text(), "unable to open log file x.log\n");
    }
    opf::set_user_notifier(original);
}

TEST(Notifier, TheDefaultHandedBackIsCallable) {
    const opf::user_notifier original = opf::set_user_notifier({});
    opf::user_notifier default_notifier = opf::set_user_notifier([](const std::string&) {});
    ASSERT_TRUE(default_notifier);
    {
        cerr_capture capture;
        default_notifier("text");
        EXPECT_EQ(capture.text(), "text\n");
    }
    opf::set_user_notifier(original);
}

}  // namespace
