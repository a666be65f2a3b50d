// The model and meta-model browser in the real window, opened by the frame's
// own commands: the model's objects with their property values (a password
// never among them), filled as items open; the meta model's types with their
// properties and child types; and the object-type counts below the tree.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "model_browser.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_type_counts.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "row_printer.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

using explorer::ModelBrowser;
using explorer::ObjectTypeCountList;

constexpr std::uint32_t kBrowsedName = 1;
constexpr std::uint32_t kBrowsedUserType = 193;
constexpr std::uint32_t kBrowsedUserPassword = 1317;

QStringList browserChildTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
    return texts;
}

QTreeWidgetItem* browserChildNamed(QTreeWidgetItem* item, const QString& prefix) {
    if (item == nullptr) return nullptr;
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0).startsWith(prefix)) return item->child(i);
    return nullptr;
}

QStringList browserTexts(QTreeWidget* tree) {
    QStringList texts;
    for (QTreeWidgetItemIterator at(tree); *at != nullptr; ++at) texts << (*at)->text(0);
    return texts;
}

std::map<QString, QString> browserCountRows(const ObjectTypeCountList* list) {
    std::map<QString, QString> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows[list->topLevelItem(i)->text(0)] = list->topLevelItem(i)->text(1);
    return rows;
}

// A picture of the dialog itself, beside the window's.
void pictureOf(QWidget* dialog, const QString& name) {
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + '/' + name + ".png"));
}

class ModelBrowserTest : public WindowTest {
public:
    // CUSTOMER (ID, NAME) and ORDERS (ID), a user with a password, and a table without a name.
    void SetUp() override {
        WindowTest::SetUp();
        start();
        opf::framework& fw = opf::framework::instance();
        root_ = fw.create_object(1, nullptr);
        ASSERT_NE(root_, nullptr);
        model_ = root_->model();
        model_->begin_transaction("Build");
        ASSERT_TRUE(root_->set_property(kBrowsedName, opf::string_property("SHOP")));
        customer_ = addTableWithColumns(root_, "CUSTOMER", {"ID", "NAME"});
        (void)addTableWithColumns(root_, "ORDERS", {"ID"});
        unnamed_ = fw.create_object(nbx::meta_type::table, root_);
        ASSERT_NE(unnamed_, nullptr);
        // An empty name of its own, over the one its template would give.
        ASSERT_TRUE(unnamed_->set_property(kBrowsedName, opf::string_property("")));
        opf::object* user = fw.create_object(kBrowsedUserType, root_);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->set_property(kBrowsedName, opf::string_property("CLERK")));
        ASSERT_TRUE(user->set_property(kBrowsedUserPassword, opf::string_property(kSecret)));
        ASSERT_NE(model_->end_transaction(), nullptr);
        model_->clear_history();
        nubixSingleton::instance().setCurrentModel(model_, {});
        QApplication::processEvents();
    }

    // The objects of the type among the model's children and theirs that
    // are not built in, found by walking down from the model.
    int countOf(std::uint32_t type) const {
        int count = 0;
        std::vector<opf::object*> children;
        root_->children(children, nullptr, nullptr);
        for (const opf::object* child : children) {
            count += child->type() == type && !nbx::NBXObject::builtin(child) ? 1 : 0;
            std::vector<opf::object*> grandchildren;
            child->children(grandchildren, nullptr, nullptr);
            for (const opf::object* g : grandchildren) count += g->type() == type && !nbx::NBXObject::builtin(g) ? 1 : 0;
        }
        return count;
    }

    static constexpr const char* kSecret = "s3cr3t-Pa55";
    opf::object* root_ = nullptr;
    opf::model* model_ = nullptr;
    opf::object* customer_ = nullptr;
    opf::object* unnamed_ = nullptr;
};

TEST_F(ModelBrowserTest, TheModelBrowserShowsTheObjectsTheirValuesAndTheCounts) {
    CommandRegistry& commands = frame().commands();
    commands.updateStates();
    ASSERT_TRUE(commands.isEnabled(command::modelBrowser));
    QStringList top;
    QStringList customerLines;
    QStringList texts;
    std::map<QString, QString> counts;
    QString close;
    bool legendShown = false;
    answerNext([&](QDialog& dialog) {
        auto* browser = qobject_cast<ModelBrowser*>(&dialog);
        if (browser == nullptr) return static_cast<int>(QDialog::Rejected);
        QTreeWidgetItem* root = browser->tree()->topLevelItem(0);
        top = browserChildTexts(root);
        QTreeWidgetItem* customer = browserChildNamed(browserChildNamed(root, "Table"), "CUSTOMER");
        if (customer != nullptr) customer->setExpanded(true);
        customerLines = customer != nullptr ? browserChildTexts(customer) : QStringList{"<no CUSTOMER item>"};
        // Everything the user could open, opened.
        browser->tree()->expandAll();
        QApplication::processEvents();
        browser->tree()->expandAll();
        texts = browserTexts(browser->tree());
        counts = browserCountRows(browser->counts());
        close = browser->findChild<QPushButton*>()->text();
        legendShown = !browser->legend()->isHidden();
        browser->resize(700, 640);
        pictureOf(browser, "explorer-model-browser");
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(commands.run(command::modelBrowser));
    EXPECT_TRUE(top.contains("Table")) << top.join(", ").toStdString();
    EXPECT_TRUE(customerLines.contains("Name : CUSTOMER")) << customerLines.join(" | ").toStdString();
    EXPECT_TRUE(customerLines.contains("Column")) << "the children by type";
    const QString customerItem = QString("CUSTOMER (%1)").arg(customer_->id());
    EXPECT_TRUE(texts.contains(customerItem)) << "the label ends with the id";
    EXPECT_TRUE(texts.contains(QString("<no name> (%1)").arg(unnamed_->id())))
        << texts.filter(QString::number(unnamed_->id())).join(" | ").toStdString();
    EXPECT_FALSE(texts.join('\n').contains(kSecret)) << "no password shows";
    EXPECT_TRUE(texts.contains("Password : <hidden>")) << texts.filter("assword").join(" | ").toStdString();
    EXPECT_EQ(counts["Table"], "3");
    EXPECT_EQ(counts["Column"], QString::number(countOf(nbx::meta_type::column))) << "columns count: their owner's owner is the model";
    EXPECT_EQ(counts.count("Model"), 0u);
    EXPECT_EQ(close, "Close");
    EXPECT_TRUE(legendShown);
}

// Counting stops below the model's children's children: a column's check
// constraint is not counted, the table's index is.
TEST_F(ModelBrowserTest, CountsReachTheModelsChildrenAndTheirChildrenOnly) {
    model_->begin_transaction("Index");
    opf::framework& fw = opf::framework::instance();
    ASSERT_NE(fw.create_object(nbx::meta_type::index, customer_), nullptr);
    ASSERT_NE(fw.create_object(nbx::meta_type::column_check_constraint,
                               customer_->child_at(nbx::meta_type::column, 0)),
              nullptr);
    ASSERT_NE(model_->end_transaction(), nullptr);
    std::map<std::uint32_t, int> byType;
    for (const explorer::ObjectTypeCount& entry : explorer::countObjectTypes(model_, nullptr))
        byType[entry.type] = entry.count;
    EXPECT_EQ(byType[nbx::meta_type::table], 3);
    EXPECT_EQ(byType[nbx::meta_type::column], countOf(nbx::meta_type::column));
    EXPECT_EQ(byType[nbx::meta_type::index], countOf(nbx::meta_type::index));
    EXPECT_GE(byType[nbx::meta_type::column], 3) << "the tables' columns among them";
    EXPECT_EQ(byType.count(opf::meta_type::model), 0u);
    EXPECT_EQ(byType.count(nbx::meta_type::column_check_constraint), 0u) << "a third level";
    // A filter that takes nothing leaves no rows.
    struct Nothing : opf::meta_filter {
        bool evaluate(const opf::meta_composition&) const override { return false; }
        bool evaluate(const opf::meta_property&) const override { return false; }
        bool evaluate(const opf::meta_object&) const override { return false; }
    } nothing;
    EXPECT_TRUE(explorer::countObjectTypes(model_, &nothing).empty());
}

TEST_F(ModelBrowserTest, TheMetaModelBrowserIsOneWindowThatGoesWithItsModel) {
    CommandRegistry& commands = frame().commands();
    commands.updateStates();
    ASSERT_TRUE(commands.isEnabled(command::metaModelBrowser));
    ASSERT_TRUE(commands.run(command::metaModelBrowser));
    QApplication::processEvents();
    auto shownBrowsers = [] {
        std::vector<ModelBrowser*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<ModelBrowser*>(w); b != nullptr && b->isVisible()) found.push_back(b);
        return found;
    };
    ASSERT_EQ(shownBrowsers().size(), 1u);
    ModelBrowser* browser = shownBrowsers().front();
    EXPECT_EQ(browser->windowTitle(), "Meta Model Browser");
    EXPECT_EQ(browser->legend()->text(), "(-)  : Property/Attribute Not Inheritable");
    QTreeWidgetItem* root = browser->tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    const QStringList folders = browserChildTexts(root);
    EXPECT_EQ(folders, (QStringList{"Properties", "Children"}));
    QTreeWidgetItem* properties = browserChildNamed(root, "Properties");
    ASSERT_NE(properties, nullptr);
    const QStringList lines = browserChildTexts(properties);
    EXPECT_FALSE(lines.filter(QRegularExpression("^Name \\(String\\)")).isEmpty()) << lines.join(" | ").toStdString();
    QTreeWidgetItem* table = browserChildNamed(browserChildNamed(root, "Children"), "Table");
    ASSERT_NE(table, nullptr) << browserChildTexts(browserChildNamed(root, "Children")).join(", ").toStdString();
    table->setExpanded(true);
    EXPECT_TRUE(browserChildTexts(table).contains("Children"));
    browser->resize(700, 640);
    pictureOf(browser, "explorer-meta-model-browser");
    // Asked again: the same window.
    ASSERT_TRUE(commands.run(command::metaModelBrowser));
    QApplication::processEvents();
    ASSERT_EQ(shownBrowsers().size(), 1u);
    EXPECT_EQ(shownBrowsers().front(), browser);
    // Another model current: it goes.
    nubixSingleton::instance().setCurrentModel(nullptr, {});
    QApplication::processEvents();
    EXPECT_TRUE(shownBrowsers().empty());
    commands.updateStates();
    EXPECT_FALSE(commands.isEnabled(command::modelBrowser)) << "no model, nothing to browse";
}

// In meta mode "(-)" marks what a type does not pass on to the types based
// on it: a child type right after its label, a property after its name. The
// Model type has no type based on it, so the marks change nothing else.
TEST_F(ModelBrowserTest, TheMetaModeMarksChildTypesAndPropertiesATypeDoesNotPassOn) {
    opf::meta_object* modelType = opf::framework::instance().meta_model().meta_object(opf::meta_type::model);
    ASSERT_NE(modelType, nullptr);
    modelType->do_not_inherit_composition(nbx::meta_type::table);
    modelType->do_not_inherit_property(opf::property_id::name);
    ModelBrowser::Options options;
    options.mode = ModelBrowser::Mode::MetaModel;
    ModelBrowser browser(currentModel(), options, &frame());
    browser.show();
    QApplication::processEvents();
    QTreeWidgetItem* root = browser.tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    const QStringList children = browserChildTexts(browserChildNamed(root, "Children"));
    const QStringList tables = children.filter(QRegularExpression("^Table( - |\\(-\\))"));
    ASSERT_EQ(tables.size(), 1) << children.join(" | ").toStdString();
    EXPECT_TRUE(tables.front().endsWith("(-)")) << tables.front().toStdString();
    for (const QString& child : children)
        if (child != tables.front()) {
            EXPECT_FALSE(child.endsWith("(-)")) << child.toStdString() << " is passed on";
        }
    const QStringList lines = browserChildTexts(browserChildNamed(root, "Properties"));
    EXPECT_FALSE(lines.filter(QRegularExpression("^Name \\(-\\) \\(String\\)")).isEmpty())
        << lines.join(" | ").toStdString();
    browserChildNamed(root, "Properties")->setExpanded(true);
    browserChildNamed(root, "Children")->setExpanded(true);
    browser.resize(700, 640);
    pictureOf(&browser, "explorer-meta-model-not-passed-on");
}

// As a picker the browser has OK and Cancel, OK only while an object is
// selected; a preselected object is reached through its owners' type
// folders and selected. The privilege picker shows no counts, opens only the
// model and its tables and views, and lists only what takes privileges.
TEST_F(ModelBrowserTest, AsAPickerItSelectsThePreselectedObjectAndTakesOnlyObjects) {
    opf::object* id = customer_->child_at(nbx::meta_type::column, 0);
    ASSERT_NE(id, nullptr);
    struct Case {
        const char* what;
        bool privilegePicker;
        const opf::object* preselected;
        QString title;
        bool countsShown;
    };
    const std::vector<Case> cases{
        {"a picker with a column preselected", false, id, "Model Browser", true},
        {"the privilege picker, a table preselected", true, customer_, "Select Object Privilige On", false},
        {"the privilege picker, nothing preselected", true, nullptr, "Select Object Privilige On", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelBrowser::Options options;
        options.showProperties = false;
        options.showIds = false;
        options.selectionDialog = true;
        options.privilegePicker = c.privilegePicker;
        if (c.preselected != nullptr) options.preselected = {c.preselected};
        ModelBrowser browser(model_, options, &frame());
        browser.show();
        QApplication::processEvents();
        EXPECT_EQ(browser.windowTitle(), c.title);
        EXPECT_EQ(browser.counts()->isVisible(), c.countsShown);
        auto* cancel = browser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(cancel->isVisible());
        EXPECT_EQ(browser.okButton()->text(), "OK");
        if (c.preselected != nullptr) {
            ASSERT_EQ(browser.selectedObjects().size(), 1u);
            EXPECT_EQ(browser.selectedObjects().front(), c.preselected);
            EXPECT_TRUE(browser.okButton()->isEnabled());
        } else {
            EXPECT_TRUE(browser.selectedObjects().empty());
            EXPECT_FALSE(browser.okButton()->isEnabled()) << "nothing picked yet";
        }
        if (c.preselected == id) pictureOf(&browser, "explorer-model-browser-picker");
        // A type folder picks nothing.
        QTreeWidgetItem* root = browser.tree()->topLevelItem(0);
        QTreeWidgetItem* tables = browserChildNamed(root, "Table");
        ASSERT_NE(tables, nullptr) << browserChildTexts(root).join(", ").toStdString();
        browser.tree()->clearSelection();
        tables->setSelected(true);
        EXPECT_TRUE(browser.selectedObjects().empty());
        EXPECT_FALSE(browser.okButton()->isEnabled());
        QTreeWidgetItem* customer = browserChildNamed(tables, "CUSTOMER");
        ASSERT_NE(customer, nullptr);
        customer->setSelected(true);
        EXPECT_TRUE(browser.okButton()->isEnabled());
        if (c.privilegePicker) {
            std::vector<std::uint32_t> types;
            nbx::NBXDatabase::objectPrivilegeTargetTypes(nbx::NBXModel::databaseType(model_), types);
            for (const QString& folder : browserChildTexts(root)) {
                const bool known = std::any_of(types.begin(), types.end(), [&](std::uint32_t t) {
                    return QString::fromStdString(nbx::NBXModel::metaNameObj(model_, t, 0)) == folder;
                });
                EXPECT_TRUE(known) << folder.toStdString() << " takes no object privileges";
            }
            customer->setExpanded(true);
            EXPECT_EQ(customer->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << "tables open";
            EXPECT_EQ(browser.legend()->isVisible(), false);
        }
    }
}

}  // namespace
}  // namespace qm::shell::testing
