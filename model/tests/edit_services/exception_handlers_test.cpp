// The handler table through which the library asks the user, and the
// records the handlers read and answer in.

#include <gtest/gtest.h>

#include "nbx/exception_handlers.h"

namespace {

namespace ex = nbx::NBXException;

constexpr ex::ExceptionType all_types[] = {
    ex::FKReplace,     ex::RelIllegalCycle, ex::ObjectTypeChanged, ex::ReferencedObjectBeingDeleted,
    ex::NonUniqueName, ex::MessageBox,      ex::YesNoCancel,       ex::YesNoAskAgain};

class ExceptionHandlers : public ::testing::Test {
protected:
    void TearDown() override {
        for (ex::ExceptionType t : all_types) ex::setExceptionHandler(t, nullptr);
    }
    static std::int32_t ask(ex::ExceptionType t) {
        const ex::handler h = ex::exceptionHandler(t);
        ex::NBXMessageBoxException data("question", ex::MsgBoxOk);
        return h ? h(data) : -1;
    }
};

TEST_F(ExceptionHandlers, WithoutRegistrationNoKindHasAHandler) {
    for (ex::ExceptionType t : all_types) EXPECT_FALSE(ex::exceptionHandler(t)) << "type " << t;
}

TEST_F(ExceptionHandlers, TheFirstHandlerRegisteredForAKindAnswers) {
    EXPECT_TRUE(ex::addExceptionHandler(ex::YesNoCancel, [](ex::exception_data&) { return 1; }));
    EXPECT_TRUE(ex::addExceptionHandler(ex::YesNoCancel, [](ex::exception_data&) { return 3; }));
    EXPECT_EQ(ask(ex::YesNoCancel), 1);
    ex::setExceptionHandler(ex::YesNoCancel, [](ex::exception_data&) { return 3; });
    EXPECT_EQ(ask(ex::YesNoCancel), 3) << "setting replaces every handler of the kind";
    ex::setExceptionHandler(ex::YesNoCancel, nullptr);
    EXPECT_FALSE(ex::exceptionHandler(ex::YesNoCancel));
}

TEST_F(ExceptionHandlers, KindSixIsNeverAnswered) {
    for (ex::ExceptionType t : all_types)
        EXPECT_TRUE(ex::addExceptionHandler(t, [t](ex::exception_data&) { return static_cast<std::int32_t>(t); }));
    EXPECT_FALSE(ex::exceptionHandler(static_cast<ex::ExceptionType>(6)));
    for (ex::ExceptionType t : all_types) EXPECT_EQ(ask(t), t);
}

TEST_F(ExceptionHandlers, NonUniqueNameAnswersFollowTheRecord) {
    std::string candidate = "NAME";
    ex::NBXNonUniqueName record(nullptr, true, candidate, nullptr, nbx::NBXUniqueNameOption::Ask);
    EXPECT_EQ(record.result(), ex::GiveUpName) << "a record the handler leaves alone gives the name up";
    record.setNewDbOwner(nullptr);
    EXPECT_EQ(record.result(), ex::NewNameChosen);
    EXPECT_TRUE(record.noNewOwner());
    record.setAbort();
    EXPECT_EQ(record.result(), ex::GiveUpName);
    record.setNewName("OTHER");
    EXPECT_EQ(record.result(), ex::NewNameChosen);
    EXPECT_EQ(record.newName(), "OTHER");
    EXPECT_FALSE(record.allowUser()) << "no object, no schema to offer";
}

TEST_F(ExceptionHandlers, RecordsAreCopyable) {
    ex::NBXObjectTypeChangedException changed("Change the kind anyway?");
    ex::NBXObjectTypeChangedException copy = changed;
    EXPECT_EQ(copy.text(), "Change the kind anyway?");
    EXPECT_EQ(ex::NBXObjectTypeChangedException::no, ex::NoOrCancel);
}

}  // namespace
