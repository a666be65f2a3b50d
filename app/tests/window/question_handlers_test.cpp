#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

#include "host/question_handlers.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

namespace ex = nbx::NBXException;

class QuestionHandlersTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
    }
    // What the library gets when it asks a question of that type.
    static std::int32_t ask(ex::ExceptionType type, ex::exception_data& data) {
        const ex::handler handler = ex::exceptionHandler(type);
        EXPECT_TRUE(static_cast<bool>(handler)) << "no handler for type " << type;
        return handler ? handler(data) : -1;
    }
    opf::object* table(const char* name) const {
        std::vector<opf::object*> tables;
        opf::children_by_type(currentModel()->as_object(), tables, nbx::meta_type::table);
        for (opf::object* t : tables)
            if (opf::object_name(t) == name) return t;
        ADD_FAILURE() << "no table " << name;
        return nullptr;
    }
};

TEST_F(QuestionHandlersTest, YesNoQuestionsOfTypesThreeAndFour) {
    struct Case {
        ex::ExceptionType type;
        int button;
        std::int32_t answer;
    };
    const Case cases[] = {
        {ex::ObjectTypeChanged, QMessageBox::Yes, ex::Acknowledged},
        {ex::ObjectTypeChanged, QMessageBox::No, ex::NoOrCancel},
        {ex::ReferencedObjectBeingDeleted, QMessageBox::Yes, ex::Acknowledged},
        {ex::ReferencedObjectBeingDeleted, QMessageBox::No, ex::NoOrCancel},
    };
    for (const Case& c : cases) {
        shown_.clear();
        answerNext(clickMessageButton(c.button));
        std::int32_t answer = -1;
        if (c.type == ex::ObjectTypeChanged) {
            ex::NBXObjectTypeChangedException question("Change the kind?");
            answer = ask(c.type, question);
        } else {
            ex::NBXReferencedObjectBeingDeletedException question("Delete it anyway?");
            answer = ask(c.type, question);
        }
        EXPECT_EQ(answer, c.answer) << c.type << " " << c.button;
        ASSERT_EQ(messages().size(), 1);
    }
}

TEST_F(QuestionHandlersTest, WarningAndYesNoCancel) {
    answerNext(clickMessageButton(QMessageBox::Ok));
    ex::NBXMessageBoxException warning("Something to know.", ex::MsgBoxWarningOk);
    EXPECT_EQ(ask(ex::MessageBox, warning), ex::Acknowledged);
    EXPECT_EQ(messages(), QStringList({"Something to know."}));

    const std::pair<int, std::int32_t> cases[] = {
        {QMessageBox::Yes, ex::Yes}, {QMessageBox::No, ex::NoOrCancel}, {QMessageBox::Cancel, ex::NoOrCancel}};
    for (const auto& [button, answer] : cases) {
        answerNext(clickMessageButton(button));
        ex::NBXMessageBoxException question("Go on?", ex::MsgBoxOk);
        EXPECT_EQ(ask(ex::YesNoCancel, question), answer) << button;
    }
}

TEST_F(QuestionHandlersTest, TheCycleMessageListsEveryTableOnItsOwnLine) {
    opf::object* customer = table("CUSTOMER");
    opf::object* orders = table("ORDERS");
    opf::object* product = table("PRODUCT");
    ex::NBXRelIllegalCycleException question(customer, orders, {customer, orders, product});
    answerNext(clickMessageButton(QMessageBox::Ok));
    EXPECT_EQ(ask(ex::RelIllegalCycle, question), ex::Acknowledged);
    ASSERT_EQ(messages().size(), 1);
    const QString expected =
        "Operation not permitted.  Creating an identifying relation would create an illegal cycle involving \n"
        "\tTable: " +
        QString::fromStdString(opf::object_full_path_name(customer)) +
        " and\n\tTable: " + QString::fromStdString(opf::object_full_path_name(orders)) +
        " and\n\tTable: " + QString::fromStdString(opf::object_full_path_name(product));
    EXPECT_EQ(messages()[0], expected);
}

TEST_F(QuestionHandlersTest, ADisallowedNameIsRefusedWithOneMessageAndNoDialog) {
    opf::object* orders = table("ORDERS");
    ex::NBXNonUniqueName question(orders, true, "CUSTOMER", nullptr, nbx::NBXUniqueNameOption::Disallow);
    EXPECT_EQ(ask(ex::NonUniqueName, question), ex::NBXNonUniqueName::aborted);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(messages()[0], "Disallowing Non-Unique Name:\n\nThere is already a Table owned by " +
                                 QString::fromStdString(opf::object_full_path_name(orders)) + " with name: CUSTOMER.");
}

TEST_F(QuestionHandlersTest, TheUniqueNameDialogTakesANewNameOrCancels) {
    opf::object* orders = table("ORDERS");
    {
        ex::NBXNonUniqueName question(orders, true, "CUSTOMER", nullptr, nbx::NBXUniqueNameOption::Ask);
        answerNext([](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("name");
            auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            EXPECT_FALSE(ok->isEnabled()) << "the proposed name itself is no answer";
            const auto* icon = dialog.findChild<QLabel*>("questionIcon");
            EXPECT_TRUE(icon != nullptr && !icon->pixmap().isNull()) << "the question's picture";
            QTest::keyClicks(edit, "_2");
            EXPECT_TRUE(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
            return dialog.result();
        });
        EXPECT_EQ(ask(ex::NonUniqueName, question), ex::NBXNonUniqueName::renamed);
        EXPECT_EQ(question.newName(), "CUSTOMER_2");
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].kind, "qm::shell::UniqueNameDialog");
    }
    {
        ex::NBXNonUniqueName question(orders, true, "CUSTOMER", nullptr, nbx::NBXUniqueNameOption::Ask);
        answerNext([](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        EXPECT_EQ(ask(ex::NonUniqueName, question), ex::NBXNonUniqueName::aborted);
        EXPECT_TRUE(question.newName().empty());
    }
}

TEST_F(QuestionHandlersTest, TheForeignKeyDialogAnswersTheChosenWay) {
    struct Case {
        const char* choice;
        const char* newName;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"replaceExisting", nullptr, ex::NBXFKReplaceException::replaceExisting},
        {"useExisting", nullptr, ex::NBXFKReplaceException::useExisting},
        {"renameOther", "OLD_ID", ex::NBXFKReplaceException::renameOther},
        {"renameMigrating", "NEW_ID", ex::NBXFKReplaceException::renameMigrating},
        {nullptr, nullptr, ex::NBXFKReplaceException::cancel},
    };
    for (const Case& c : cases) {
        ex::NBXFKReplaceException question("ORDERS", "CUSTOMER", "CUSTOMER_ID", "CUSTOMER_ID", true, false);
        answerNext([&c](QDialog& dialog) {
            if (c.choice == nullptr) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
                return dialog.result();
            }
            QTest::mouseClick(dialog.findChild<QRadioButton*>(c.choice), Qt::LeftButton);
            if (c.newName != nullptr) QTest::keyClicks(dialog.findChild<QLineEdit*>("newName"), c.newName);
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return dialog.result();
        });
        EXPECT_EQ(ask(ex::FKReplace, question), c.answer) << (c.choice ? c.choice : "cancel");
        EXPECT_EQ(question.newName(), c.newName != nullptr ? c.newName : "");
    }
}

TEST_F(QuestionHandlersTest, TheRememberedAnswerQuestion) {
    SettingsStore& store = settings();
    // Not asked again: the remembered answer decides without a dialog.
    store.writeInt("Dialogs", "AskRemoveColumnFromKeys", 1);
    store.writeInt("Dialogs", "RemoveColumnFromKeys", 0);
    ex::NBXMessageBoxYesNoAskAgainExceptionData question("Remove it from its keys?", "RemoveColumnFromKeys",
                                                         "AskRemoveColumnFromKeys", 12);
    EXPECT_EQ(ask(ex::YesNoAskAgain, question), ex::Yes);
    store.writeInt("Dialogs", "RemoveColumnFromKeys", 1);
    EXPECT_EQ(ask(ex::YesNoAskAgain, question), ex::NoOrCancel);
    EXPECT_TRUE(shown().empty());

    // Asked: No is remembered as 1, and "Don't ask again" is stored.
    store.writeInt("Dialogs", "AskRemoveColumnFromKeys", 0);
    store.writeInt("Dialogs", "RemoveColumnFromKeys", 0);
    answerNext([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QCheckBox*>("dontAsk"), Qt::LeftButton);
        return clickButtonNamed("no")(dialog);
    });
    EXPECT_EQ(ask(ex::YesNoAskAgain, question), ex::NoOrCancel);
    EXPECT_EQ(store.readInt("Dialogs", "RemoveColumnFromKeys"), 1);
    EXPECT_EQ(store.readInt("Dialogs", "AskRemoveColumnFromKeys"), 1);

    // Asked again after the flag is cleared: Yes writes 0.
    store.writeInt("Dialogs", "AskRemoveColumnFromKeys", 0);
    answerNext(clickButtonNamed("yes"));
    EXPECT_EQ(ask(ex::YesNoAskAgain, question), ex::Yes);
    EXPECT_EQ(store.readInt("Dialogs", "RemoveColumnFromKeys"), 0);
    EXPECT_EQ(store.readInt("Dialogs", "AskRemoveColumnFromKeys"), 0) << "the box was not changed";
}

}  // namespace
}  // namespace qm::shell::testing
