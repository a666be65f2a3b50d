#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <vector>

#include "host/question_handlers.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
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

// Every type of question with every way of answering it: what the library
// gets back (its numbers, as the library reads them) and what the user saw.
TEST_F(QuestionHandlersTest, EveryQuestionGivesTheLibraryTheAnswerTheUserChose) {
    using Ask = std::function<std::int32_t()>;
    const auto yesNoBox = QMessageBox::Yes | QMessageBox::No;
    const auto yesNoCancelBox = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    const Ask fkReplace = [] {
        ex::NBXFKReplaceException question("ORDERS", "CUSTOMER", "CUSTOMER_ID", "CUSTOMER_ID", true, false);
        return ask(ex::FKReplace, question);
    };
    const Ask cycle = [this] {
        ex::NBXRelIllegalCycleException question(table("CUSTOMER"), table("ORDERS"),
                                                 {table("CUSTOMER"), table("ORDERS")});
        return ask(ex::RelIllegalCycle, question);
    };
    const Ask typeChanged = [] {
        ex::NBXObjectTypeChangedException question("Change the kind?");
        return ask(ex::ObjectTypeChanged, question);
    };
    const Ask referenceDeleted = [] {
        ex::NBXReferencedObjectBeingDeletedException question("Delete it anyway?");
        return ask(ex::ReferencedObjectBeingDeleted, question);
    };
    const auto nonUnique = [this](nbx::NBXUniqueNameOption::OPTION option) -> Ask {
        return [this, option] {
            ex::NBXNonUniqueName question(table("ORDERS"), true, "CUSTOMER", nullptr, option);
            return ask(ex::NonUniqueName, question);
        };
    };
    const Ask warning = [] {
        ex::NBXMessageBoxException question("Something to know.", ex::MsgBoxWarningOk);
        return ask(ex::MessageBox, question);
    };
    const Ask yesNoCancel = [] {
        ex::NBXMessageBoxException question("Go on?", ex::MsgBoxOk);
        return ask(ex::YesNoCancel, question);
    };
    // With the don't-ask flag and the remembered answer as they are stored.
    const auto remembered = [](int dontAsk, int answer) -> Ask {
        return [dontAsk, answer] {
            settings().writeInt("Dialogs", "AskDropIt", dontAsk);
            settings().writeInt("Dialogs", "DropIt", answer);
            ex::NBXMessageBoxYesNoAskAgainExceptionData question("Drop it?", "DropIt", "AskDropIt", 12);
            return ask(ex::YesNoAskAgain, question);
        };
    };
    const Answer escape;  // nothing queued: the fixture presses Escape
    const Answer renameTo2 = [](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>("name"), "_2");
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    };
    const Answer replaceExisting = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QRadioButton*>("replaceExisting"), Qt::LeftButton);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    };

    struct Case {
        const char* what;
        Ask ask;
        Answer answer;
        std::int32_t result;
        const char* shown;  // the class of what was shown, or null for nothing
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    const Case cases[] = {
        {"1 replace", fkReplace, replaceExisting, 4, "qm::shell::FKReplaceDialog", QMessageBox::NoIcon, {}},
        {"1 closed", fkReplace, escape, 7, "qm::shell::FKReplaceDialog", QMessageBox::NoIcon, {}},
        {"2 OK", cycle, clickMessageButton(QMessageBox::Ok), 0, "QMessageBox", QMessageBox::Warning, QMessageBox::Ok},
        {"2 closed", cycle, escape, 0, "QMessageBox", QMessageBox::Warning, QMessageBox::Ok},
        {"3 Yes", typeChanged, clickMessageButton(QMessageBox::Yes), 0, "QMessageBox", QMessageBox::Warning, yesNoBox},
        {"3 No", typeChanged, clickMessageButton(QMessageBox::No), 3, "QMessageBox", QMessageBox::Warning, yesNoBox},
        {"3 closed", typeChanged, escape, 3, "QMessageBox", QMessageBox::Warning, yesNoBox},
        {"4 Yes", referenceDeleted, clickMessageButton(QMessageBox::Yes), 0, "QMessageBox", QMessageBox::Warning,
         yesNoBox},
        {"4 No", referenceDeleted, clickMessageButton(QMessageBox::No), 3, "QMessageBox", QMessageBox::Warning,
         yesNoBox},
        {"4 closed", referenceDeleted, escape, 3, "QMessageBox", QMessageBox::Warning, yesNoBox},
        {"5 disallowed", nonUnique(nbx::NBXUniqueNameOption::Disallow), clickMessageButton(QMessageBox::Ok), 9,
         "QMessageBox", QMessageBox::Warning, QMessageBox::Ok},
        {"5 renamed",
         nonUnique(nbx::NBXUniqueNameOption::Ask),
         renameTo2,
         10,
         "qm::shell::UniqueNameDialog",
         QMessageBox::NoIcon,
         {}},
        {"5 closed",
         nonUnique(nbx::NBXUniqueNameOption::Ask),
         escape,
         9,
         "qm::shell::UniqueNameDialog",
         QMessageBox::NoIcon,
         {}},
        {"7 OK", warning, clickMessageButton(QMessageBox::Ok), 0, "QMessageBox", QMessageBox::Warning, QMessageBox::Ok},
        {"7 closed", warning, escape, 0, "QMessageBox", QMessageBox::Warning, QMessageBox::Ok},
        {"8 Yes", yesNoCancel, clickMessageButton(QMessageBox::Yes), 1, "QMessageBox", QMessageBox::Warning,
         yesNoCancelBox},
        {"8 No", yesNoCancel, clickMessageButton(QMessageBox::No), 3, "QMessageBox", QMessageBox::Warning,
         yesNoCancelBox},
        {"8 Cancel", yesNoCancel, clickMessageButton(QMessageBox::Cancel), 3, "QMessageBox", QMessageBox::Warning,
         yesNoCancelBox},
        {"8 closed", yesNoCancel, escape, 3, "QMessageBox", QMessageBox::Warning, yesNoCancelBox},
        {"9 not asked, remembered yes", remembered(1, 0), escape, 1, nullptr, QMessageBox::NoIcon, {}},
        {"9 not asked, remembered no", remembered(1, 1), escape, 3, nullptr, QMessageBox::NoIcon, {}},
        {"9 Yes",
         remembered(0, 1),
         clickButtonNamed("yes"),
         1,
         "qm::shell::AskOkCancelDialog",
         QMessageBox::NoIcon,
         {}},
        {"9 No", remembered(0, 0), clickButtonNamed("no"), 3, "qm::shell::AskOkCancelDialog", QMessageBox::NoIcon, {}},
        {"9 closed", remembered(0, 0), escape, 3, "qm::shell::AskOkCancelDialog", QMessageBox::NoIcon, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown_.clear();
        if (c.answer) answerNext(c.answer);
        EXPECT_EQ(c.ask(), c.result);
        if (c.shown == nullptr) {
            EXPECT_TRUE(shown().empty());
            continue;
        }
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].kind, c.shown);
        EXPECT_EQ(shown()[0].icon, c.icon);
        EXPECT_EQ(shown()[0].buttons, c.buttons);
        if (shown()[0].kind == "QMessageBox") {
            EXPECT_EQ(shown()[0].title, "Quillmarsh 4.1 Viewer");
        }
    }
}

TEST_F(QuestionHandlersTest, TheCycleMessageListsEveryTableOnItsOwnLine) {
    opf::object* customer = table("CUSTOMER");
    opf::object* orders = table("ORDERS");
    opf::object* product = table("PRODUCT");
    opf::model* model = currentModel();
    model->begin_transaction("Add views");
    opf::object* view = opf::framework::instance().create_object(nbx::meta_type::view, model->as_object());
    opf::object* materialized =
        opf::framework::instance().create_object(nbx::meta_type::materialized_view, model->as_object());
    ASSERT_NE(model->end_transaction(), nullptr);
    ASSERT_TRUE(view != nullptr && materialized != nullptr);

    const auto line = [](const opf::object* o) {
        return "\n\t" + QString::fromStdString(nbx::NBXObject::metaName(o)) + ": " +
               QString::fromStdString(opf::object_full_path_name(o));
    };
    struct Case {
        opf::object* child;
        std::vector<opf::object*> cycle;
        QString expected;
    };
    const QString start = "Operation not permitted.  Creating ";
    const QString middle = " relation would create an illegal cycle involving ";
    const Case cases[] = {
        {orders,
         {customer, orders, product},
         start + "an identifying" + middle + line(customer) + " and" + line(orders) + " and" + line(product)},
        {view, {customer, view}, start + "a view" + middle + line(customer) + " and" + line(view)},
        {materialized, {materialized}, start + "a view" + middle + line(materialized)},
        {nullptr, {}, start + "an identifying" + middle},
    };
    for (const Case& c : cases) {
        shown_.clear();
        ex::NBXRelIllegalCycleException question(customer, c.child, c.cycle);
        EXPECT_EQ(ask(ex::RelIllegalCycle, question), ex::Acknowledged);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0], c.expected);
    }
    EXPECT_TRUE(line(customer).startsWith("\n\tTable: ")) << "the type's display name";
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

TEST_F(QuestionHandlersTest, ChoosingNoSchemaAnswersARenameWithoutAnOwner) {
    // A table of a database with schemas: "<None>" takes it out of its schema.
    opf::model* model = currentModel();
    model->begin_transaction("Add schema");
    opf::object* sales = opf::framework::instance().create_object(nbx::meta_type::schema, model->as_object());
    ASSERT_NE(sales, nullptr);
    ASSERT_NE(model->end_transaction(), nullptr);
    ex::NBXNonUniqueName question(table("ORDERS"), false, "ORDERS", sales, nbx::NBXUniqueNameOption::Ask);
    ASSERT_TRUE(question.allowUser());
    answerNext([](QDialog& dialog) {
        auto* owner = dialog.findChild<QComboBox*>("owner");
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        EXPECT_TRUE(owner != nullptr && owner->isVisible());
        if (owner == nullptr) return static_cast<int>(QDialog::Rejected);
        EXPECT_FALSE(ok->isEnabled()) << "the schema it has is no answer";
        owner->setCurrentIndex(owner->findText("<None>"));
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_EQ(ask(ex::NonUniqueName, question), 10);
    EXPECT_TRUE(question.noNewOwner());
    EXPECT_EQ(question.newDbOwner(), nullptr);
    EXPECT_TRUE(question.newName().empty()) << "the name was not changed";
}

TEST_F(QuestionHandlersTest, InAModelWithoutSchemasOnlyTheNameIsAsked) {
    // A logical model has no schemas: the owner row is not shown at all.
    opf::model* model = currentModel();
    model->begin_transaction("Convert Database Type");
    ASSERT_NE(nbx::NBXModel::createAndSetDatabase(model, nbx::meta_type::logical), nullptr);
    ASSERT_NE(model->end_transaction(), nullptr);
    ex::NBXNonUniqueName question(table("ORDERS"), true, "CUSTOMER", nullptr, nbx::NBXUniqueNameOption::Ask);
    ASSERT_FALSE(question.allowUser());
    answerNext([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QComboBox*>("owner"), nullptr);
        const auto* form = dialog.findChild<QFormLayout*>();
        EXPECT_TRUE(form != nullptr && form->rowCount() == 1) << "the name row alone";
        QTest::keyClicks(dialog.findChild<QLineEdit*>("name"), "_2");
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_EQ(ask(ex::NonUniqueName, question), ex::NBXNonUniqueName::renamed);
    EXPECT_EQ(question.newName(), "CUSTOMER_2");
    EXPECT_FALSE(question.noNewOwner());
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
