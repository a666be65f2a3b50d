// The frame's commands that check and search the current model and walk its
// relations: Go To Parent and Go To Child, Infer Keys/Relations, Validate
// and Find with their results panes.

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "results/find_output.h"
#include "results/model_validation.h"
#include "results/object_find.h"
#include "results/result_panes.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

constexpr std::uint32_t kNotNull = 38;
constexpr std::uint32_t kIndexMemberColumn = 62;
constexpr std::uint32_t kIndexUnique = 65;
constexpr std::uint32_t kAllowSpecialCharacters = 43;
constexpr std::uint32_t kSqlDdl = 191;
constexpr const char* kInferName = "Infer Keys, Relations and/or Join Indexes";

class ModelChecksTest : public WindowTest {
protected:
    opf::object* objectNamed(std::uint32_t type, const std::string& name) const {
        std::vector<opf::object*> all;
        currentModel()->all_objects(all);
        for (opf::object* o : all)
            if (o->type() == type && o->state() == opf::state_normal && opf::object_name(o) == name) return o;
        return nullptr;
    }
    opf::object* create(std::uint32_t type, opf::object* owner, const std::string& name = {}) {
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr);
        if (made != nullptr && !name.empty()) {
            EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        }
        return made;
    }
    // A unique index on PRODUCT's TITLE, made not null: what inference turns
    // into a unique key.
    void addUniqueIndexOnTitle() {
        opf::model* m = currentModel();
        opf::object* product = objectNamed(nbx::meta_type::table, "PRODUCT");
        opf::object* title = objectNamed(nbx::meta_type::column, "TITLE");
        ASSERT_NE(title, nullptr);
        m->begin_transaction("Add UX_TITLE");
        ASSERT_TRUE(title->set_property(kNotNull, opf::bool_property(true)));
        opf::object* index = create(nbx::meta_type::index, product, "UX_TITLE");
        ASSERT_TRUE(index->set_property(kIndexUnique, opf::bool_property(true)));
        opf::object* member = create(nbx::meta_type::index_member, index);
        ASSERT_TRUE(member->set_property(kIndexMemberColumn, opf::reference_property(title)));
        ASSERT_NE(m->end_transaction(), nullptr);
        QApplication::processEvents();
    }
    bool titleIsKeyed() const {
        std::vector<opf::object*> keys;
        opf::children_by_type(objectNamed(nbx::meta_type::table, "PRODUCT"), keys, nbx::meta_type::key_constraint);
        return std::any_of(keys.begin(), keys.end(),
                           [](const opf::object* k) { return opf::object_name(k) == "UX_TITLE"; });
    }
    std::string lastUndoName() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1);
        return names.empty() ? std::string() : names.front().second;
    }
    // Answers the infer options dialog: ticks exactly the named boxes, then OK.
    static Answer tickAndAccept(const QStringList& ticked) {
        return [ticked](QDialog& dialog) {
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                if (box->isChecked() != ticked.contains(box->objectName())) clickBox(box);
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return dialog.result();
        };
    }
    // Clicks a check box on its box (a wide check box's middle may be past its text).
    static void clickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }
    ResultPanes& panes() const { return frame().resultPanes(); }
    // The texts of the lines that stand for objects (a search's header and
    // totals span the columns and are left out).
    static QStringList column(const QTreeWidget& list, int at) {
        QStringList texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            if (!list.topLevelItem(row)->isFirstColumnSpanned()) texts << list.topLevelItem(row)->text(at);
        return texts;
    }
    void clickLine(QTreeWidget& list, int row) {
        QTreeWidgetItem* line = list.topLevelItem(row);
        ASSERT_NE(line, nullptr);
        list.scrollToItem(line);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(line).center());
        QApplication::processEvents();
    }
    std::string selectedName() const {
        const auto& selection = frame().observedSelection();
        return selection.size() == 1 ? opf::object_name(selection.front()) : std::string("<not one object>");
    }
};

TEST_F(ModelChecksTest, CommandsWithoutTheirDialogsStayDisabledAndTheOthersFollowTheModel) {
    start({examplePath("orders-postgresql.nbx")});
    CommandRegistry& commands = frame().commands();
    for (int id : {command::compareWithModel, command::deriveNewModel, command::compareWithDatabase,
                   command::generateChangeScript, command::modelBrowser, command::metaModelBrowser, command::reports})
        EXPECT_FALSE(commands.run(id)) << id;
    for (int id : {command::editFind, command::validateModel, command::inferKeysRelations})
        EXPECT_TRUE(commands.isEnabled(id)) << id;
    ASSERT_TRUE(commands.run(command::fileClose));  // nothing changed: no question
    commands.updateStates();
    EXPECT_FALSE(commands.isEnabled(command::editFind));
    EXPECT_FALSE(commands.isEnabled(command::validateModel));
}

TEST_F(ModelChecksTest, GoToParentAndChildFollowTheRelation) {
    start({examplePath("orders-postgresql.nbx")});
    CommandRegistry& commands = frame().commands();
    EXPECT_FALSE(commands.run(command::goToParent)) << "nothing selected";

    struct Case {
        const char* from;
        int command;
        const char* to;  // null: the command is not offered
    };
    const Case cases[] = {
        {"ORDERS", command::goToParent, "CUSTOMER"}, {"CUSTOMER", command::goToChild, "ORDERS"},
        {"CUSTOMER", command::goToParent, nullptr},  {"ORDERS", command::goToChild, nullptr},
        {"PRODUCT", command::goToParent, nullptr},
    };
    for (const Case& c : cases) {
        clickObjectRow("Tables", c.from);
        ASSERT_EQ(selectedName(), c.from);
        EXPECT_EQ(commands.run(c.command), c.to != nullptr) << c.from << " " << c.command;
        QApplication::processEvents();
        EXPECT_EQ(selectedName(), c.to != nullptr ? c.to : c.from) << c.from << " " << c.command;
    }
    // The step went through the selection broadcast: the explorer shows it and
    // Previous Selection comes back.
    clickObjectRow("Tables", "ORDERS");
    ASSERT_TRUE(commands.run(command::goToParent));
    EXPECT_EQ(objectsTree()->currentIndex().data().toString(), "CUSTOMER");
    ASSERT_TRUE(commands.run(command::previousSelection));
    EXPECT_EQ(selectedName(), "ORDERS");
}

TEST_F(ModelChecksTest, InferRunsOnlyWhatTheUserTickedAsOneUndoableStep) {
    start({examplePath("orders-postgresql.nbx")});
    addUniqueIndexOnTitle();
    ASSERT_EQ(lastUndoName(), "Add UX_TITLE");
    opf::object* root = currentModel()->as_object();
    const bool ownSetting = root->has_local_property(kAllowSpecialCharacters);
    const bool allowed = nbx::NBXObject::boolProp(root, kAllowSpecialCharacters, false);
    CommandRegistry& commands = frame().commands();

    // Cancel (the unanswered dialog is closed with Escape), and OK with nothing
    // ticked, change nothing, not even the history.
    ASSERT_TRUE(commands.run(command::inferKeysRelations));
    answerNext(tickAndAccept({}));
    ASSERT_TRUE(commands.run(command::inferKeysRelations));
    EXPECT_EQ(lastUndoName(), "Add UX_TITLE");
    EXPECT_FALSE(titleIsKeyed());

    answerNext(tickAndAccept({"InferUniqueKeys"}));
    ASSERT_TRUE(commands.run(command::inferKeysRelations));
    QApplication::processEvents();
    EXPECT_TRUE(titleIsKeyed());
    EXPECT_EQ(lastUndoName(), kInferName);
    EXPECT_EQ(root->has_local_property(kAllowSpecialCharacters), ownSetting) << "the model's own setting is put back";
    EXPECT_EQ(nbx::NBXObject::boolProp(root, kAllowSpecialCharacters, !allowed), allowed);
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

    ASSERT_TRUE(commands.run(command::editUndo));
    EXPECT_FALSE(titleIsKeyed());
    EXPECT_EQ(lastUndoName(), "Add UX_TITLE");
}

TEST_F(ModelChecksTest, ValidateListsFindingsThatShowTheirObjects) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    m->begin_transaction("Add EMPTY_T");
    create(nbx::meta_type::table, m->as_object(), "EMPTY_T");
    ASSERT_NE(m->end_transaction(), nullptr);
    QApplication::processEvents();

    ASSERT_TRUE(frame().commands().run(command::validateModel));
    ModelValidation* dialog = panes().validationDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_FALSE(panes().validationPane()->isVisible()) << "empty until something is listed";
    QTest::mouseClick(dialog->findChild<QPushButton*>("validateButton"), Qt::LeftButton);
    QApplication::processEvents();

    FindOutput& results = *panes().validationResults();
    EXPECT_TRUE(panes().validationPane()->isVisible());
    const QStringList checks = column(results, 1);
    const QStringList objects = column(results, 2);
    const int row = static_cast<int>(checks.indexOf("Tables With No Columns"));
    ASSERT_GE(row, 0) << checks.join(", ").toStdString();
    EXPECT_EQ(objects[row].section('.', -1), "EMPTY_T");
    EXPECT_TRUE(QStringList({"Error", "Warning"}).contains(results.topLevelItem(row)->text(0)));
    EXPECT_FALSE(dialog->findChild<QLabel*>("validationOutcome")->text().isEmpty());
    screenshot("validation-results");

    clickLine(results, row);
    EXPECT_EQ(selectedName(), "EMPTY_T");

    // Unticking every check lists only the totals.
    for (int g = 0; g < dialog->checks()->topLevelItemCount(); ++g)
        dialog->checks()->topLevelItem(g)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dialog->validate(), 0);
    ASSERT_EQ(results.topLevelItemCount(), 1);
    EXPECT_EQ(results.topLevelItem(0)->text(0), "Errors: 0    Warnings: 0");

    // The dialog belongs to its model: another model closes it.
    answerNext(clickMessageButton(QMessageBox::Discard));
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    QApplication::processEvents();
    EXPECT_EQ(panes().validationDialog(), nullptr);
    EXPECT_FALSE(frame().commands().isEnabled(command::validateModel));
}

// A column that a check's condition names is deleted: the condition keeps
// the name, and Validate lists the check's expression as incomplete for
// it, which the program can tell only by parsing the condition with the
// parser of the model's database kind.
TEST_F(ModelChecksTest, ValidateListsAConditionThatStillNamesADeletedColumn) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* customer = objectNamed(nbx::meta_type::table, "CUSTOMER");
    opf::object* name = objectNamed(nbx::meta_type::column, "NAME");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(name, nullptr);
    m->begin_transaction("Add CK_NAME");
    opf::object* check = create(nbx::meta_type::table_check_constraint, customer, "CK_NAME");
    opf::object* condition = check != nullptr ? check->child_at(nbx::meta_type::table_based_expression, 0) : nullptr;
    ASSERT_NE(condition, nullptr);
    ASSERT_TRUE(condition->set_property(kSqlDdl, opf::string_property("CUSTOMER_ID > 0 AND NAME <> ''")));
    ASSERT_NE(m->end_transaction(), nullptr);
    m->begin_transaction("Delete NAME");
    ASSERT_TRUE(opf::framework::instance().delete_object(name));
    ASSERT_NE(m->end_transaction(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::stringProp(condition, kSqlDdl), "CUSTOMER_ID > 0 AND NAME <> ''");

    ASSERT_TRUE(frame().commands().run(command::validateModel));
    ModelValidation* dialog = panes().validationDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The user ticks the check of incomplete objects, which is not ticked at first.
    bool ticked = false;
    for (int g = 0; g < dialog->checks()->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = dialog->checks()->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c) {
            if (group->child(c)->text(0) != "Incomplete Objects") continue;
            group->child(c)->setCheckState(0, Qt::Checked);
            ticked = true;
        }
    }
    ASSERT_TRUE(ticked);
    QTest::mouseClick(dialog->findChild<QPushButton*>("validateButton"), Qt::LeftButton);
    QApplication::processEvents();

    const QStringList messages = column(*panes().validationResults(), 3);
    const auto found = std::find_if(messages.begin(), messages.end(), [](const QString& message) {
        return message.contains("refers to NAME, which is not a column it can read.");
    });
    EXPECT_NE(found, messages.end()) << messages.join("\n").toStdString();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const QString& message) { return message.contains("refers to CUSTOMER_ID"); }),
              0);
    screenshot("validation-deleted-column");
}

TEST_F(ModelChecksTest, FindListsTheObjectsWhoseNameHoldsTheText) {
    start({examplePath("orders-postgresql.nbx")});
    EXPECT_FALSE(panes().findPane()->isVisible());
    ASSERT_TRUE(frame().commands().run(command::editFind));
    ObjectFind* dialog = panes().findDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* text = dialog->findChild<QLineEdit*>("findText");
    auto* matchCase = dialog->findChild<QCheckBox*>("matchCase");
    auto* outcome = dialog->findChild<QLabel*>("findOutcome");
    FindOutput& results = *panes().findResults();

    struct Case {
        const char* text;
        bool matchCase;
        bool findsProduct;
    };
    const Case cases[] = {
        {"product", false, true}, {"product", true, false}, {"PRODUCT", true, true}, {"zz", false, false}};
    for (const Case& c : cases) {
        text->clear();
        QTest::keyClicks(text, c.text);
        if (matchCase->isChecked() != c.matchCase) clickBox(matchCase);
        ASSERT_EQ(matchCase->isChecked(), c.matchCase);
        QTest::keyClick(text, Qt::Key_Return);  // Find is the default button
        QApplication::processEvents();
        const QStringList found = column(results, 0);
        for (const QString& path : found)
            EXPECT_TRUE(path.section('.', -1).contains(c.text, c.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
                << path.toStdString();
        EXPECT_EQ(found.contains("PRODUCT") || found.filter(".PRODUCT").size() > 0, c.findsProduct) << c.text;
        if (found.isEmpty()) {
            EXPECT_EQ(outcome->text(), "No object found.") << c.text;
        }
    }

    text->clear();
    QTest::keyClicks(text, "PRODUCT");
    QTest::keyClick(text, Qt::Key_Return);
    const QStringList types = column(results, 1);
    const int row = static_cast<int>(types.indexOf("Table")) + 1;  // below the header line
    ASSERT_GE(row, 1) << types.join(", ").toStdString();
    EXPECT_TRUE(panes().findPane()->isVisible());
    screenshot("find-results");
    clickLine(results, row);
    EXPECT_EQ(selectedName(), "PRODUCT");

    // A line whose object was deleted since shows nothing.
    ASSERT_TRUE(frame().commands().run(command::deleteItem));
    QApplication::processEvents();
    EXPECT_EQ(results.objectOf(results.topLevelItem(row), currentModel()), nullptr);
    // The lists belong to the model that was searched.
    answerNext(clickMessageButton(QMessageBox::Discard));
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    QApplication::processEvents();
    EXPECT_EQ(results.topLevelItemCount(), 0);
}

}  // namespace
}  // namespace qm::shell::testing
