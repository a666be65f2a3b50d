// "Compare with Database": the filters page offers the object types the
// connected database kind reads, with their properties and name patterns,
// its owners and storage objects, and keeps
// the choices as named Database Compare Filters of the model, each change
// one undoable change of its own; the connection page's login and the
// connection strings it builds, whatever the user and the password hold.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database_compare_sheet.h"
#include "database_filters_page.h"
#include "database_instances_page.h"
#include "database_login.h"
#include "dbf/action_cancelled_exception.h"
#include "dbf/database.h"
#include "dbf/re_context.h"
#include "dbf/reverse_engineer.h"
#include "frame/main_frame.h"
#include "instances_tree.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_filter_value.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "settings/database_settings.h"
#include "settings/settings_store.h"
#include "support/combo_list.h"
#include "support/window_fixture.h"
#include "types_tree.h"
#include "wizard_answers.h"

namespace qm::shell::testing {
namespace {

std::uint32_t firstKind(const std::function<bool(std::uint32_t)>& is) {
    for (std::uint32_t kind = 1; kind < 2000; ++kind)
        if (nbx::NBXDatabase::isDatabaseObject(kind) && !nbx::NBXDatabase::databaseName(kind).empty() && is(kind))
            return kind;
    return 0;
}

std::uint32_t kindNamed(const std::string& name) {
    return firstKind([&](std::uint32_t k) { return nbx::NBXDatabase::databaseName(k) == name; });
}

// A live database as the connection layer answers for it, without a server.
class FakeDatabase : public dbf::database {
public:
    FakeDatabase(std::uint32_t kind, std::vector<std::string> owners, std::vector<std::string> catalogs,
                 std::vector<std::string> storage)
        : dbf::database(kind, ""),
          owners_(std::move(owners)),
          catalogs_(std::move(catalogs)),
          storage_(std::move(storage)) {}
    bool is_connected() const override { return true; }
    std::string user_name() const override { return "app"; }
    const std::string& last_error() const override { return error_; }
    bool owners(std::vector<std::string>& names) override { return names = owners_, true; }
    bool catalogs(std::vector<std::string>& names) override { return names = catalogs_, true; }
    bool storage_objects(std::vector<std::string>& names) override { return names = storage_, true; }

private:
    std::vector<std::string> owners_, catalogs_, storage_;
    std::string error_;
};

using wizards::CnubixDBTypesTree;

// The top-level types of the tree, the model's own "Properties" folder left out.
QStringList typeTexts(const CnubixDBTypesTree* tree) {
    QStringList out;
    for (int i = 0; i + 1 < tree->topLevelItemCount(); ++i) out << tree->topLevelItem(i)->text(0);
    return out;
}

CnubixDBTypesTree::FilterItem collected(const CnubixDBTypesTree* tree) {
    CnubixDBTypesTree::FilterItem out;
    tree->collectFilterItem(out);
    return out;
}

QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList checkedTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->text();
    return out;
}

void clickCheck(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString() << " in " << texts(list).join(", ").toStdString();
    list->scrollToItem(found.front());
    const QRect row = list->visualItemRect(found.front());
    // The check mark sits at the row's left edge.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + row.height() / 2, row.center().y()));
}

// A click on the box's check mark, where the user clicks it.
void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Opens the combo's list and clicks the entry, as the user chooses it.
void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchExactly);
    ASSERT_GE(index, 0) << text.toStdString();
    ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, index)) << text.toStdString();
}

std::vector<std::string> names(const std::vector<opf::object*>& objects) {
    std::vector<std::string> out;
    for (const opf::object* o : objects) out.push_back(opf::object_name(o));
    return out;
}

std::vector<std::string> stringsOf(const opf::object* o, std::uint32_t id) {
    std::vector<std::string> out;
    const opf::value_ref value = o->read_property(id);
    if (const auto* list = opf::value_as<opf::vector_property>(value.get()))
        for (const opf::abstract_property* e : list->elements())
            if (const auto* text = opf::value_as<opf::string_property>(e)) out.push_back(text->value());
    return out;
}

class DatabaseFiltersTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start();
        ASSERT_NE(frame().openModel(examplePath("orders-postgresql.nbx")), nullptr);
        model_ = currentModel();
        ASSERT_NE(model_, nullptr);
    }

    std::unique_ptr<wizards::DatabaseCompareSheet> openSheet(
        std::uint32_t kind, std::vector<std::string> owners = {"app", "public", "sales"},
        std::vector<std::string> catalogs = {}, std::vector<std::string> storage = {"fast", "pg_default"}) {
        auto sheet = std::make_unique<wizards::DatabaseCompareSheet>(model_, &frame());
        sheet->reuseConnection(kind, std::make_unique<FakeDatabase>(kind, owners, catalogs, storage), nullptr);
        EXPECT_TRUE(sheet->start());
        sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        EXPECT_EQ(sheet->currentPage(), sheet->filtersPage());
        return sheet;
    }

    void shoot(QWidget& widget, const QString& name) {
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(widget.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + name + ".png"));
    }

    std::vector<opf::object*> filters() const {
        std::vector<opf::object*> out;
        nbx::NBXModel::RECompareFilters(model_, out);
        return out;
    }

    opf::model* model_ = nullptr;
};

struct KindCase {
    const char* label;
    std::function<std::uint32_t()> kind;
    std::vector<std::uint32_t> offered;  // types the list must offer
    std::vector<std::uint32_t> absent;   // types it must not offer
    bool storage;                        // a storage restriction is offered
};

TEST_F(DatabaseFiltersTest, TheTypeListIsTheConnectedKindsAndItsStorageListOnlyWhereTheKindHasStorage) {
    namespace mt = nbx::meta_type;
    const std::vector<KindCase> cases = {
        {"PostgreSQL",
         [] { return kindNamed("PostgreSQL 13"); },
         {mt::table, mt::view, mt::materialized_view, mt::pgsql_rule, mt::tablespace},
         {},
         true},
        {"MySQL", [] { return kindNamed("MySQL 8.0"); }, {mt::table, mt::view}, {mt::pgsql_rule, mt::sequence}, false},
        {"Oracle",
         [] { return firstKind(nbx::NBXDatabaseOracle::isOracleDatabase); },
         {mt::table, mt::view, mt::sequence},
         {mt::pgsql_rule},
         true},
        {"SQL Server",
         [] {
             return firstKind([](std::uint32_t k) {
                 return nbx::NBXDatabaseSQLServer::isSQLServerDatabase(k) &&
                        !nbx::NBXDatabaseSQLServer::isSQLServerCE(k);
             });
         },
         {mt::table, mt::view},
         {mt::pgsql_rule},
         false},
    };
    std::map<std::string, QStringList> lists;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::uint32_t kind = c.kind();
        ASSERT_NE(kind, 0u);
        const auto sheet = openSheet(kind);
        wizards::DatabaseFiltersPage& page = *sheet->filtersPage();
        const CnubixDBTypesTree* tree = page.typeTree();
        const QStringList shown = typeTexts(tree);
        lists[c.label] = shown;
        EXPECT_EQ(tree->headerItem()->text(1), "Name Like Filter (comma sep)");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            EXPECT_TRUE(tree->isChecked(tree->topLevelItem(i))) << tree->topLevelItem(i)->text(0).toStdString();
        // Every type at the top, and what is read with it below it, checked.
        std::vector<std::uint32_t> types;
        for (const auto& item : collected(tree).childs) {
            types.push_back(item.type);
            for (const auto& under : item.childs) types.push_back(under.type);
        }
        EXPECT_EQ(collected(tree).childs.size(), static_cast<std::size_t>(shown.size()));
        for (const std::uint32_t t : c.offered)
            EXPECT_NE(std::find(types.begin(), types.end(), t), types.end())
                << t << ": " << shown.join(", ").toStdString();
        for (const std::uint32_t t : c.absent)
            EXPECT_EQ(std::find(types.begin(), types.end(), t), types.end())
                << t << ": " << shown.join(", ").toStdString();
        // In the order of their names, as the kind calls them.
        QStringList sorted = shown;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.toStdString() < b.toStdString(); });
        EXPECT_EQ(shown, sorted);
        // No type is offered that the kind does not have.
        for (const std::uint32_t t : types) EXPECT_TRUE(nbx::NBXDatabase::supportsObjectType(kind, t)) << t;
        EXPECT_EQ(page.storageList()->isVisible(), c.storage);
        if (c.storage) {
            EXPECT_EQ(texts(page.storageList()), (QStringList{"fast", "pg_default"}));
        }
        // The user connected as is offered, the restriction left off.
        EXPECT_EQ(checkedTexts(page.ownerList()), QStringList{"app"});
        EXPECT_FALSE(page.restrictOwnersCheck()->isChecked());
        EXPECT_FALSE(page.ownerList()->item(0)->flags() & Qt::ItemIsEnabled);
        shoot(*sheet, QString("database-filters-") + c.label);
        sheet->reject();
    }
    EXPECT_NE(lists["PostgreSQL"], lists["MySQL"]);
}

TEST_F(DatabaseFiltersTest, AnOdbcDatabaseWithoutOwnersOffersItsCatalogsInTheirPlace) {
    const std::uint32_t odbc = firstKind(nbx::NBXDatabaseODBC::isODBCDatabase);
    ASSERT_NE(odbc, 0u);
    const auto sheet = openSheet(odbc, {}, {"north", "south"}, {});
    wizards::DatabaseFiltersPage& page = *sheet->filtersPage();
    EXPECT_TRUE(page.ownerList()->isVisible());
    EXPECT_EQ(texts(page.ownerList()), (QStringList{"north", "south"}));
    EXPECT_FALSE(page.storageList()->isVisible());
}

TEST_F(DatabaseFiltersTest, NamedFiltersAreMadeSwitchedRenamedAndDeletedEachAsOneUndoableChange) {
    ASSERT_TRUE(filters().empty());
    const std::uint32_t kind = kindNamed("PostgreSQL 13");
    auto sheet = openSheet(kind);
    wizards::DatabaseFiltersPage* page = sheet->filtersPage();
    QComboBox* combo = page->filterCombo();
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 2);  // "<Create>" and "<Delete>"

    // The first Next keeps the page's choices in a filter made for them, the default.
    CnubixDBTypesTree* tree = page->typeTree();
    const std::uint32_t droppedType = collected(tree).childs.front().type;
    toggleTreeItem(tree, tree->topLevelItem(0));
    EXPECT_FALSE(tree->isChecked(tree->topLevelItem(0)));
    clickBox(page->restrictOwnersCheck());
    clickCheck(page->ownerList(), "sales");
    clickBox(page->includeReferencedCheck());
    shoot(*sheet, "database-filters-chosen");
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    ASSERT_EQ(filters().size(), 1u);
    opf::object* first = filters().front();
    EXPECT_EQ(nbx::NBXModel::defaultDatabaseCompareFilter(model_), first);
    EXPECT_EQ(model_->undo_name(), "Save Database Compare Filter");
    EXPECT_EQ(stringsOf(first, 660), (std::vector<std::string>{"app", "sales"}));
    const nbx::NBXMetaFilter* types = first->read_property(659).as<nbx::NBXMetaFilter>();
    ASSERT_NE(types, nullptr);
    EXPECT_FALSE(types->filter.top_item().has_child(droppedType));
    EXPECT_TRUE(types->filter.top_item().has_child(nbx::meta_type::table));
    EXPECT_EQ(sheet->readChoice().owners, (std::vector<std::string>{"app", "sales"}));
    EXPECT_TRUE(sheet->readChoice().includeReferenced);
    const std::string firstName = opf::object_name(first);
    sheet->reject();

    // Opened again, the page shows the default filter's choices.
    sheet = openSheet(kind);
    page = sheet->filtersPage();
    combo = page->filterCombo();
    EXPECT_EQ(combo->currentText().toStdString(), firstName);
    EXPECT_TRUE(page->restrictOwnersCheck()->isChecked());
    EXPECT_EQ(checkedTexts(page->ownerList()), (QStringList{"app", "sales"}));
    EXPECT_FALSE(page->typeTree()->isChecked(page->typeTree()->topLevelItem(0)));
    EXPECT_TRUE(page->includeReferencedCheck()->isChecked());

    // "<Create>": a new filter, current and default, its choices the fresh ones.
    choose(combo, "<Create>");
    ASSERT_EQ(filters().size(), 2u);
    opf::object* second = page->currentFilter();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(nbx::NBXModel::defaultDatabaseCompareFilter(model_), second);
    EXPECT_TRUE(page->typeTree()->isChecked(page->typeTree()->topLevelItem(0)));
    EXPECT_FALSE(page->restrictOwnersCheck()->isChecked());
    opf::transaction_names done;
    model_->undo_names(done, 2);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].second, "Set Default Database Compare Filter");
    EXPECT_EQ(done[1].second, "Create Database Compare Filter");

    // A name typed over the current filter's renames it when the field is left.
    sheet->raise();
    sheet->activateWindow();
    sheet->windowHandle()->requestActivate();
    for (int waited = 0; waited < 100 && QApplication::activeWindow() != sheet.get(); ++waited) QTest::qWait(20);
    ASSERT_EQ(QApplication::activeWindow(), sheet.get());
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "Nightly");
    QTest::mouseClick(page->typeTree()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
    QTest::qWait(10);
    EXPECT_EQ(opf::object_name(second), "Nightly");
    EXPECT_EQ(model_->undo_name(), "Rename Database Compare Filter");
    EXPECT_NE(combo->findText("Nightly"), -1);
    EXPECT_EQ(combo->currentText(), "Nightly");

    // Back to the first: the second keeps what was set on it, the first's choices come back.
    choose(combo, QString::fromStdString(firstName));
    EXPECT_EQ(page->currentFilter(), first);
    EXPECT_EQ(nbx::NBXModel::defaultDatabaseCompareFilter(model_), first);
    EXPECT_EQ(checkedTexts(page->ownerList()), (QStringList{"app", "sales"}));

    // "<Delete>", confirmed: the other filter is the default and is shown.
    answerNext(clickMessageButton(QMessageBox::Yes));
    choose(combo, "<Delete>");
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().back().toStdString(),
              "Are you sure that you want to delete Database Compare Filter " + firstName + "?");
    EXPECT_EQ(names(filters()), (std::vector<std::string>{"Nightly"}));
    EXPECT_EQ(page->currentFilter(), second);
    EXPECT_EQ(combo->currentText(), "Nightly");
    EXPECT_EQ(model_->undo_name(), "Delete Database Compare Filter");
    shoot(*sheet, "database-filters-deleted");

    // "<Delete>" answered No keeps the filter.
    answerNext(clickMessageButton(QMessageBox::No));
    choose(combo, "<Delete>");
    EXPECT_EQ(names(filters()), (std::vector<std::string>{"Nightly"}));
    EXPECT_EQ(combo->currentText(), "Nightly");
    sheet->reject();

    // Each change undoes as one, in the model's own history.
    model_->undo();  // the deletion
    EXPECT_EQ(filters().size(), 2u);
    model_->undo();  // the first filter made the default again
    model_->undo();  // the save into the second filter before switching
    model_->undo();  // the rename
    EXPECT_NE(opf::object_name(second), "Nightly");
    model_->redo();
    EXPECT_EQ(opf::object_name(second), "Nightly");
}

std::map<std::uint32_t, std::string> storedNames(const opf::object* o) {
    std::map<std::uint32_t, std::string> out;
    const opf::value_ref value = o->read_property(662);
    if (const auto* list = opf::value_as<opf::vector_property>(value.get()))
        for (const opf::abstract_property* e : list->elements())
            if (const auto* pair = opf::value_as<nbx::long_string_pair_property>(e))
                out[static_cast<std::uint32_t>(pair->value().number)] = pair->value().text;
    return out;
}

struct NameLikeCase {
    const char* label;
    std::map<QString, QString> typed;             // top-level type -> pattern typed into its cell
    std::vector<QStringList> unchecked;           // paths toggled off
    std::map<std::uint32_t, std::string> stored;  // "Names" afterwards
    std::map<std::uint32_t, std::string> read;    // what the read keeps to
    std::uint32_t notRead = 0;                    // a type the filter no longer holds
};

TEST_F(DatabaseFiltersTest, ChecksAndNamePatternsAreKeptInTheFilterAndShownAgainWhenItIsPicked) {
    namespace mt = nbx::meta_type;
    const std::uint32_t kind = kindNamed("PostgreSQL 13");
    const std::vector<NameLikeCase> cases = {
        {"patterns on two types",
         {{"Table", "CUST%,ORD%"}, {"View", "V_%"}},
         {},
         {{mt::table, "CUST%,ORD%"}, {mt::view, "V_%"}},
         {{mt::table, "CUST%,ORD%"}, {mt::view, "V_%"}}},
        {"a pattern on a type not read is kept, and limits nothing",
         {{"View", "V%"}},
         {{"View"}},
         {{mt::view, "V%"}},
         {},
         mt::view},
        {"a blank pattern limits nothing", {{"Table", "  "}}, {}, {{mt::table, "  "}}, {}},
        {"a table property left out, no patterns", {}, {{"Table", "Properties", "#0"}}, {}, {}},
    };
    for (const NameLikeCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto sheet = openSheet(kind);
        wizards::DatabaseFiltersPage* page = sheet->filtersPage();
        if (!filters().empty()) choose(page->filterCombo(), "<Create>");
        CnubixDBTypesTree* tree = page->typeTree();
        // "#0" at the end of a path: the first property of the folder before it, opened.
        const auto openedFolder = [&tree](QStringList path) {
            path.removeLast();
            QTreeWidgetItem* folder = tree->itemAt(path);
            if (folder != nullptr) tree->expandItem(folder);
            return folder != nullptr && folder->childCount() > 1 ? folder : nullptr;
        };
        // A new filter shows no pattern of the one before.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            EXPECT_TRUE(tree->topLevelItem(i)->text(1).isEmpty()) << tree->topLevelItem(i)->text(0).toStdString();
        QString leftOut;
        for (QStringList path : c.unchecked) {
            if (path.back() == "#0") {
                QTreeWidgetItem* folder = openedFolder(path);
                ASSERT_NE(folder, nullptr);
                leftOut = folder->child(0)->text(0);
                path.back() = leftOut;
            }
            QTreeWidgetItem* item = tree->itemAt(path);
            ASSERT_NE(item, nullptr) << path.join("/").toStdString();
            toggleTreeItem(tree, item);
            EXPECT_FALSE(tree->isChecked(item));
        }
        // The in-place editor opens in the active window only.
        sheet->activateWindow();
        sheet->windowHandle()->requestActivate();
        (void)QTest::qWaitFor([&sheet] { return QApplication::activeWindow() == sheet.get(); }, 2000);
        for (const auto& [type, pattern] : c.typed) {
            QTreeWidgetItem* item = tree->itemAt({type});
            ASSERT_NE(item, nullptr) << type.toStdString();
            ASSERT_TRUE(typeIntoSecondCell(*tree, item, pattern));
        }
        shoot(*sheet, QString("database-filters-names-") + QString(c.label).replace(' ', '-').remove(','));
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        opf::object* kept = nbx::NBXModel::defaultDatabaseCompareFilter(model_);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(storedNames(kept), c.stored);
        EXPECT_EQ(kept->has_local_property(662), !c.stored.empty());
        EXPECT_EQ(sheet->readChoice().nameLike, c.read);
        const nbx::NBXMetaFilter* types = kept->read_property(659).as<nbx::NBXMetaFilter>();
        ASSERT_NE(types, nullptr);
        const CnubixDBTypesTree::FilterItem top = types->filter.top_item();
        if (c.notRead != 0) {
            EXPECT_FALSE(top.has_child(c.notRead));
        }
        ASSERT_NE(top.child(mt::table), nullptr);
        sheet->reject();

        // Opened again, the default filter's checks and patterns are shown.
        sheet = openSheet(kind);
        tree = sheet->filtersPage()->typeTree();
        for (const auto& [type, pattern] : c.typed) EXPECT_EQ(tree->itemAt({type})->text(1), pattern);
        for (QStringList path : c.unchecked) {
            if (path.back() == "#0") {
                QTreeWidgetItem* folder = openedFolder(path);
                ASSERT_NE(folder, nullptr);
                EXPECT_EQ(folder->child(0)->text(0), leftOut);
                EXPECT_FALSE(tree->isChecked(folder->child(0)));
                EXPECT_TRUE(tree->isChecked(folder->child(1)));
                EXPECT_TRUE(tree->isChecked(folder));
                continue;
            }
            EXPECT_FALSE(tree->isChecked(tree->itemAt(path))) << path.join("/").toStdString();
        }
        EXPECT_TRUE(tree->isChecked(tree->itemAt({"Table"})));
        // Picked again and saved without a change, the filter keeps what it had.
        EXPECT_FALSE(tree->modified());
        shoot(*sheet, QString("database-filters-names-again-") + QString(c.label).replace(' ', '-').remove(','));
        sheet->reject();
    }
}

TEST_F(DatabaseFiltersTest, TheMatchOptionsAreTheUsersSettingsUnlessTheFilterKeepsItsOwn) {
    settings().writeInt("Dialogs", "MatchFKByContent", 0);
    settings().writeInt("Dialogs", "MatchUsingOwnersDB", 1);
    const std::uint32_t kind = kindNamed("PostgreSQL 13");
    auto sheet = openSheet(kind);
    wizards::DatabaseFiltersPage* page = sheet->filtersPage();
    EXPECT_FALSE(page->fkByContentCheck()->isChecked());
    EXPECT_TRUE(page->usingOwnerCheck()->isChecked());
    EXPECT_EQ(page->usingOwnerCheck()->text(), "&Using " + QString::fromStdString(nbx::NBXDatabase::schemaName(kind)));
    clickBox(page->fkByContentCheck());
    EXPECT_EQ(settings().readInt("Dialogs", "MatchFKByContent", 0), 1);
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet->readChoice().foreignKeysByContent);
    sheet->reject();

    // The filter kept the option; the setting changed since does not override it.
    settings().writeInt("Dialogs", "MatchFKByContent", 0);
    sheet = openSheet(kind);
    EXPECT_TRUE(sheet->filtersPage()->fkByContentCheck()->isChecked());
    EXPECT_EQ(settings().readInt("Dialogs", "MatchFKByContent", 0), 0);
    sheet->reject();

    settings().writeInt("Dialogs", "SkipCompareInstancePage", 1);
    sheet = openSheet(kind);
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet->skipsInstancePage());
    sheet->reject();
}

// --- The connection page's login --------------------------------------------------------

// The attributes of a connection string as a driver reads them: KEY=value
// pairs at ";", a braced value read to its closing brace ("}}" is one "}").
std::vector<std::pair<std::string, std::string>> attributes(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string::npos) break;
        std::string key = text.substr(at, equals - at);
        std::string value;
        std::size_t i = equals + 1;
        if (i < text.size() && text[i] == '{') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '}') {
                    if (i + 1 < text.size() && text[i + 1] == '}') {
                        value += '}';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i];
            }
        } else {
            const std::size_t end = text.find(';', i);
            value = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? text.size() : end;
        }
        out.emplace_back(key, value);
        at = i < text.size() && text[i] == ';' ? i + 1 : i;
    }
    return out;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

struct ConnectionCase {
    const char* label;
    std::function<std::uint32_t()> kind;
    std::string server;
    bool windows;
    std::string user;
    std::string password;
    bool dataSource;
    std::vector<std::string> drivers;
    std::string expected;  // the whole string, where it is fixed
    Attributes expectedAttributes;
};

std::uint32_t sqlServer2008() { return nbx::meta_type::sql_server_2008; }

TEST(ConnectionStrings, EveryValueTypedStaysInItsOwnAttribute) {
    const std::vector<std::string> both = {"SQL Server", "SQL Server Native Client 10.0"};
    const std::vector<ConnectionCase> cases = {
        {"named instance",
         sqlServer2008,
         "dbhost\\sales",
         false,
         "u",
         "",
         false,
         both,
         "DRIVER=SQL Server Native Client 10.0;SERVER=dbhost;DATABASE=sales;UID=u",
         {}},
        {"only the plain driver",
         sqlServer2008,
         "srv",
         false,
         "u",
         "",
         false,
         {"SQL Server"},
         "DRIVER=SQL Server;SERVER=srv;UID=u",
         {}},
        {"SQL Server 2000 keeps the plain driver",
         [] { return nbx::meta_type::sql_server_2000; },
         "srv",
         false,
         "u",
         "",
         false,
         {"SQL Server Native Client 11.0", "SQL Server"},
         "DRIVER=SQL Server;SERVER=srv;UID=u",
         {}},
        {"a typed connection string goes as it is",
         sqlServer2008,
         "DRIVER=x;SERVER=y",
         false,
         "",
         "",
         false,
         both,
         "DRIVER=x;SERVER=y",
         {}},
        {"a data source with the operating system's login",
         sqlServer2008,
         "Sales DSN",
         true,
         "",
         "",
         true,
         both,
         "DSN=Sales DSN;Trusted_Connection=yes",
         {}},
        {"windows login",
         sqlServer2008,
         "srv",
         true,
         "",
         "",
         false,
         {"SQL Server"},
         "DRIVER=SQL Server;SERVER=srv;Trusted_Connection=yes",
         {}},
        {"a password with a semicolon and a brace",
         sqlServer2008,
         "srv",
         false,
         "u",
         "p;w}d",
         false,
         {"SQL Server"},
         "",
         {{"DRIVER", "SQL Server"}, {"SERVER", "srv"}, {"UID", "u"}, {"PWD", "p;w}d"}}},
        {"a user that would add a password attribute",
         sqlServer2008,
         "srv",
         false,
         "eve;PWD=x",
         "s",
         false,
         {"SQL Server"},
         "",
         {{"DRIVER", "SQL Server"}, {"SERVER", "srv"}, {"UID", "eve;PWD=x"}, {"PWD", "s"}}},
        {"a user that would close its braces",
         sqlServer2008,
         "srv",
         false,
         "e}ve;DATABASE=master",
         "",
         false,
         {"SQL Server"},
         "",
         {{"DRIVER", "SQL Server"}, {"SERVER", "srv"}, {"UID", "e}ve;DATABASE=master"}}},
        {"a server and database that would add an attribute",
         sqlServer2008,
         "srv;x\\db}y",
         false,
         "u",
         "",
         false,
         {"SQL Server"},
         "",
         {{"DRIVER", "SQL Server"}, {"SERVER", "srv;x"}, {"DATABASE", "db}y"}, {"UID", "u"}}},
        {"PostgreSQL takes the user's string",
         [] { return kindNamed("PostgreSQL 13"); },
         "DRIVER={PostgreSQL Unicode};SERVERNAME=h",
         false,
         "o'neil;x",
         "}{;",
         false,
         {},
         "",
         {{"DRIVER", "PostgreSQL Unicode"}, {"SERVERNAME", "h"}, {"UID", "o'neil;x"}, {"PWD", "}{;"}}},
    };
    for (const ConnectionCase& c : cases) {
        SCOPED_TRACE(c.label);
        wizards::ConnectionInputs in;
        in.kind = c.kind();
        ASSERT_NE(in.kind, 0u);
        in.server = c.server;
        in.windowsAuth = c.windows;
        in.user = c.user;
        in.password = c.password;
        in.dataSource = c.dataSource;
        const std::string built = wizards::buildConnectionString(in, c.drivers);
        // What the driver is given: the login added by the connection layer.
        const std::string opened = c.windows ? built : dbf::odbc_login(built, c.user, c.password, -1);
        if (!c.expected.empty()) {
            EXPECT_EQ(opened, c.expected);
        }
        if (!c.expectedAttributes.empty()) {
            EXPECT_EQ(attributes(opened), c.expectedAttributes) << opened;
        }
    }
}

TEST(ConnectionStrings, FileDatabasesCarryTheirPasswordQuotedForTheProvider) {
    const std::uint32_t access = firstKind(nbx::NBXDatabaseAccess::isAccessDatabase);
    ASSERT_NE(access, 0u);
    wizards::ConnectionInputs in;
    in.kind = access;
    in.server = "/data/orders.accdb";
    in.password = "pw";
    EXPECT_EQ(wizards::buildConnectionString(in, {}),
              "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/data/orders.accdb;Jet OLEDB:Database Password=\"pw\";");
    in.password = "a\";Mode=Share Exclusive";
    EXPECT_EQ(wizards::buildConnectionString(in, {}),
              "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/data/orders.accdb;Jet OLEDB:Database "
              "Password=\"a\"\";Mode=Share Exclusive\";");
    in.password.clear();
    in.server = "/data/a;b.accdb";
    EXPECT_EQ(wizards::buildConnectionString(in, {}),
              "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"/data/a;b.accdb\";");
}

TEST(ConnectionStrings, APortTheTypedConnectionStringNamesIsNotAddedAgain) {
    struct Case {
        std::string server;
        int port, added;
    };
    for (const Case& c : std::vector<Case>{{"dbhost", 5432, 5432},
                                           {"DRIVER=x;SERVERNAME=h", 5432, 5432},
                                           {"DRIVER=x;PORT=5433", 5432, -1},
                                           {"DRIVER=x; port =5433;DATABASE=d", 5432, -1},
                                           {"DRIVER={a;PORT=1};SERVERNAME=h", 5432, 5432},
                                           {"DRIVER={a}};PORT=1};SERVERNAME=h", 5432, 5432},
                                           {"DRIVER=x;PORT=5433", -1, -1}})
        EXPECT_EQ(wizards::portToAdd(c.server, c.port), c.added) << c.server;
}

TEST(ConnectionStrings, AnOracleUserAsARoleLogsInUnderTheRole) {
    const std::uint32_t oracle = firstKind(nbx::NBXDatabaseOracle::isOracleDatabase);
    const std::uint32_t postgresql = kindNamed("PostgreSQL 13");
    struct Case {
        std::uint32_t kind;
        std::string typed, user, role;
    };
    for (const Case& c : std::vector<Case>{{oracle, "sys as sysdba", "sys", "sysdba"},
                                           {oracle, "SYS AS SYSOPER", "SYS", "SYSOPER"},
                                           {oracle, "scott", "scott", ""},
                                           {oracle, "as", "as", ""},
                                           {postgresql, "sys as sysdba", "sys as sysdba", ""}}) {
        std::string user = c.typed, role = "left over";
        wizards::splitOracleRole(user, role, c.kind);
        EXPECT_EQ(user, c.user) << c.typed;
        if (c.kind == oracle) {
            EXPECT_EQ(role, c.role) << c.typed;
        }
    }
}

TEST_F(DatabaseFiltersTest, TheLoginOffersWhatTheKindConnectsWith) {
    struct Case {
        const char* label;
        std::function<std::uint32_t()> kind;
        bool windows;  // the operating system's login is offered
        bool port;
        bool browse;
    };
    const std::vector<Case> cases = {
        {"PostgreSQL", [] { return kindNamed("PostgreSQL 13"); }, false, true, false},
        {"MySQL", [] { return kindNamed("MySQL 8.0"); }, false, true, false},
        {"SQL Server", sqlServer2008, true, false, false},
        {"Access", [] { return firstKind(nbx::NBXDatabaseAccess::isAccessDatabase); }, false, false, true},
    };
    wizards::DatabaseLoginForm form(model_);
    form.resize(500, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::uint32_t kind = c.kind();
        ASSERT_NE(kind, 0u);
        form.databaseCombo()->setCurrentIndex(form.databaseCombo()->findData(kind));
        EXPECT_EQ(form.windowsButton()->isEnabled(), c.windows);
        EXPECT_EQ(form.portEdit()->isVisible(), c.port);
        if (c.port) {
            EXPECT_EQ(form.portEdit()->text().toInt(), nbx::NBXDatabase::defaultPortsConnection(kind));
        }
        EXPECT_EQ(form.browseButton()->isVisible(), c.browse);
        EXPECT_EQ(form.userEdit()->isEnabled(), !c.browse);
        if (c.windows) {
            QTest::mouseClick(form.windowsButton(), Qt::LeftButton);
            EXPECT_FALSE(form.databaseButton()->isChecked());
            EXPECT_FALSE(form.userEdit()->isEnabled());
            EXPECT_FALSE(form.passwordEdit()->isEnabled());
            shoot(form, "database-login-windows");
            QTest::mouseClick(form.databaseButton(), Qt::LeftButton);
            EXPECT_TRUE(form.userEdit()->isEnabled());
        }
    }
}

TEST_F(DatabaseFiltersTest, ClearRecentlyUsedForgetsTheKindsSavedConnectionsOnly) {
    const std::uint32_t postgresql = kindNamed("PostgreSQL 13");
    const std::uint32_t mysql = kindNamed("MySQL 8.0");
    SavedConnections::add(postgresql, {2, "pg-one", "alice", "", false, -1});
    SavedConnections::add(postgresql, {2, "pg-two", "bob", "", false, 5433});
    SavedConnections::add(mysql, {2, "my-one", "carol", "", false, -1});
    wizards::DatabaseLoginForm form(model_);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.databaseCombo()->setCurrentIndex(form.databaseCombo()->findData(postgresql));
    QComboBox* server = form.serverCombo();
    ASSERT_NE(server->findText("<Clear Recently Used>"), -1);
    EXPECT_NE(server->findText("pg-one/alice"), -1);
    // A saved connection chosen fills the login, its port too.
    choose(server, "pg-two/bob");
    EXPECT_EQ(server->currentText(), "pg-two");
    EXPECT_EQ(form.userEdit()->text(), "bob");
    EXPECT_EQ(form.portEdit()->text(), "5433");
    shoot(form, "database-login-history");
    choose(server, "<Clear Recently Used>");
    EXPECT_TRUE(SavedConnections::load(postgresql).empty());
    EXPECT_EQ(SavedConnections::load(mysql).size(), 1u);
    EXPECT_EQ(server->currentText(), "");
    EXPECT_EQ(server->findText("<Clear Recently Used>"), -1);
}

TEST_F(DatabaseFiltersTest, AnOdbcKindOffersTheDataSourcesOfTheDriverManagerAfterTheSavedConnections) {
    const QString ini = tempPath("odbc.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Sales DSN]\nDriver=PostgreSQL Unicode\n\n[Archive]\nDriver=PostgreSQL Unicode\n");
    file.close();
    const QByteArray before = qgetenv("ODBCINI");
    qputenv("ODBCINI", QFile::encodeName(ini));
    SavedConnections::add(sqlServer2008(), {2, "srv", "u", "", false, -1});
    wizards::DatabaseLoginForm form(model_);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.databaseCombo()->setCurrentIndex(form.databaseCombo()->findData(sqlServer2008()));
    QStringList items;
    for (int i = 0; i < form.serverCombo()->count(); ++i) items << form.serverCombo()->itemText(i);
    EXPECT_EQ(items, (QStringList{"srv/u", "<Clear Recently Used>", "Archive", "Sales DSN"}));
    // A data source chosen stays in the box as it is; the login is left as it was.
    form.userEdit()->setText("kept");
    choose(form.serverCombo(), "Sales DSN");
    EXPECT_EQ(form.serverCombo()->currentText(), "Sales DSN");
    EXPECT_EQ(form.userEdit()->text(), "kept");
    // A kind that does not connect through ODBC data sources lists none.
    form.databaseCombo()->setCurrentIndex(form.databaseCombo()->findData(kindNamed("PostgreSQL 13")));
    EXPECT_EQ(form.serverCombo()->findText("Sales DSN"), -1);
    if (before.isNull())
        qunsetenv("ODBCINI");
    else
        qputenv("ODBCINI", before);
}

// A reader without a server: its read makes the tables it is given in the
// run's model, and it lists the names it is given for each type; asked for
// `cancelType`, it stops as a reader does when the run is cancelled.
class FakeReader : public dbf::reverse_engineer {
public:
    explicit FakeReader(std::uint32_t kind) : kind_(kind) {}
    std::map<unsigned, std::vector<std::string>> names;
    std::vector<std::string> tables;
    unsigned cancelType = 0;
    int queries = 0;
    // Runs while the read is on, as the user's clicks do.
    std::function<void()> during;

    void set_context(dbf::context* context) override { context_ = dynamic_cast<dbf::re_context*>(context); }
    void reset() override {}
    bool do_reverse_engineer() override {
        if (context_ == nullptr || context_->model() == nullptr) return false;
        if (during) during();
        for (const std::string& name : tables) {
            opf::object* t =
                opf::framework::instance().create_object(nbx::meta_type::table, context_->model()->as_object());
            if (t == nullptr || !t->set_property(1, opf::string_property(name))) return false;
        }
        return true;
    }
    unsigned database_type() override { return kind_; }
    void logging_on(bool) override {}
    bool plugin_request(const std::string&) override { return true; }
    void set_database(dbf::database*) override {}
    bool query_object_type_names(opf::object*, unsigned type, std::vector<std::string>& out) override {
        ++queries;
        if (type == cancelType) throw action_cancelled_exception();
        if (const auto found = names.find(type); found != names.end()) out = found->second;
        return true;
    }

private:
    std::uint32_t kind_;
    dbf::re_context* context_ = nullptr;
};

// The texts of an item's children.
QStringList childTexts(const QTreeWidgetItem* item) {
    QStringList out;
    for (int c = 0; c < item->childCount(); ++c) out << item->child(c)->text(0);
    return out;
}

QTreeWidgetItem* childNamed(QTreeWidgetItem* item, const QString& text) {
    for (int c = 0; c < item->childCount(); ++c)
        if (item->child(c)->text(0) == text) return item->child(c);
    return nullptr;
}

TEST(InstanceNamesTest, TheStoredTextGivesTheTrimmedNamesAndANameIsChosenByItselfOrItsOwner) {
    const wizards::InstanceNames split =
        wizards::splitInstanceNames({{6, " app.customer ,, \tsales.*\r\n,"}, {14, ""}, {20, "x"}});
    EXPECT_EQ(split.at(6), (std::vector<std::string>{"app.customer", "sales.*"}));
    EXPECT_TRUE(split.at(14).empty()) << "a type stored without names keeps nothing of it";
    EXPECT_EQ(split.at(20), std::vector<std::string>{"x"});
    struct Case {
        const char* owner;
        const char* name;
        bool caseSensitive;
        bool chosen;
    };
    const std::vector<std::string> names{"app.customer", "sales.*", "loose"};
    for (const Case& c : {Case{"app", "customer", false, true}, Case{"APP", "CUSTOMER", false, true},
                          Case{"APP", "CUSTOMER", true, false}, Case{"app", "orders", false, false},
                          Case{"sales", "anything", false, true}, Case{"salesx", "anything", false, false},
                          Case{"", "loose", false, true}, Case{"app", "loose", false, false}}) {
        EXPECT_EQ(wizards::instanceChosen(names, c.owner, c.name, c.caseSensitive), c.chosen)
            << c.owner << "." << c.name << (c.caseSensitive ? " (case sensitive)" : "");
    }
}

// "Database Objects" after the filters page: the chosen types, each listing
// when opened the names the database reports, grouped by the part before
// the last "."; what is picked goes to the read and into the model's
// default filter, and comes back checked the next time; Back from the read
// passes over the page; a type whose listing is cancelled stays unread.
TEST_F(DatabaseFiltersTest, TheObjectsPageListsTheNamesByOwnerAndKeepsThePick) {
    const std::uint32_t kind = kindNamed("PostgreSQL 13");
    auto reader = std::make_unique<FakeReader>(kind);
    FakeReader& fake = *reader;
    fake.names[nbx::meta_type::table] = {"sales.quote", "app.orders", "Aloose", "app.customer", "sales.invoice", "zz"};
    fake.tables = {"customer"};
    fake.cancelType = nbx::meta_type::view;
    auto sheet = std::make_unique<wizards::DatabaseCompareSheet>(model_, &frame());
    sheet->reuseConnection(kind,
                           std::make_unique<FakeDatabase>(kind, std::vector<std::string>{"app", "sales"},
                                                          std::vector<std::string>{}, std::vector<std::string>{}),
                           std::move(reader));
    ASSERT_TRUE(sheet->start());
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    ASSERT_EQ(sheet->currentPage(), sheet->filtersPage());
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    ASSERT_EQ(sheet->currentPage(), sheet->instancesPage());
    EXPECT_EQ(sheet->windowTitle(), "Compare with Database - Database Objects");
    wizards::DatabaseInstanceFiltersPage& page = *sheet->instancesPage();
    wizards::CnubixDatabaseInstancesTree& tree = *page.tree();
    QTreeWidgetItem* tables = tree.typeItem(nbx::meta_type::table);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->checkState(0), Qt::Checked) << "every type read is checked";
    EXPECT_EQ(fake.queries, 0) << "nothing is listed before a type opens";
    tables->setExpanded(true);
    // A name without a "." before the first owner stands under the type; one after them starts a group of its own.
    EXPECT_EQ(childTexts(tables), (QStringList{"Aloose", "app", "sales", ""}));
    EXPECT_EQ(childTexts(childNamed(tables, "app")), (QStringList{"customer", "orders"}));
    EXPECT_EQ(childTexts(childNamed(tables, "sales")), (QStringList{"invoice", "quote"}));
    // Nothing picked yet: the checked type keeps all its objects.
    EXPECT_EQ(childNamed(tables, "app")->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(childNamed(tables, "")->checkState(0), Qt::Checked);
    EXPECT_EQ(tables->checkState(0), Qt::Checked);
    EXPECT_FALSE(tree.modified()) << "the listing is no change of the user's";

    // A listing the user cancels leaves its type closed and unread: opening it again asks again.
    QTreeWidgetItem* views = tree.typeItem(nbx::meta_type::view);
    ASSERT_NE(views, nullptr);
    const int before = fake.queries;
    views->setExpanded(true);
    EXPECT_FALSE(views->isExpanded());
    EXPECT_FALSE(wizards::CnubixDatabaseInstancesTree::isLoaded(views));
    views->setExpanded(true);
    EXPECT_EQ(fake.queries, before + 2);
    // A type the database holds nothing of loses its button once opened.
    fake.cancelType = 0;
    views->setExpanded(true);
    EXPECT_TRUE(wizards::CnubixDatabaseInstancesTree::isLoaded(views));
    EXPECT_EQ(views->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    EXPECT_FALSE(page.busy());
    EXPECT_TRUE(sheet->nextButton()->isEnabled()) << "the listing gives the buttons back";

    // A change elsewhere on the page leaves the listed, wholly checked type unrestricted.
    toggleTreeItem(&tree, views);
    ASSERT_TRUE(page.saveInstanceFilter());
    EXPECT_EQ(sheet->readChoice().instances.count(nbx::meta_type::table), 0u) << "the listed type is taken whole";
    EXPECT_FALSE(sheet->readChoice().selection.has_child(nbx::meta_type::view)) << "an unchecked type is not read";
    toggleTreeItem(&tree, tables);
    toggleTreeItem(&tree, childNamed(tables, "sales"));
    toggleTreeItem(&tree, childNamed(childNamed(tables, "app"), "customer"));
    EXPECT_EQ(tables->checkState(0), Qt::PartiallyChecked);
    QApplication::processEvents();  // the listing's log gone from the layout
    shoot(*sheet, "database-compare-objects");
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->readChoice().instances.at(nbx::meta_type::table),
              (std::vector<std::string>{"app.customer", "sales.*"}));
    EXPECT_EQ(lastUndoName(), "Save Database Instance Filter");
    const opf::object* kept = nbx::NBXModel::defaultDatabaseCompareFilter(model_);
    ASSERT_NE(kept, nullptr);
    const opf::value_ref stored = kept->read_property(822);
    const auto* pairs = opf::value_as<opf::vector_property>(stored.get());
    ASSERT_NE(pairs, nullptr);
    std::map<std::uint32_t, std::string> texts;
    for (const opf::abstract_property* e : pairs->elements())
        if (const auto* pair = opf::value_as<nbx::long_string_pair_property>(e))
            texts[static_cast<std::uint32_t>(pair->value().number)] = pair->value().text;
    EXPECT_EQ(texts[nbx::meta_type::table], "app.customer,sales.*");

    // The read is done: Back goes past the objects page to the filters.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->readPage()->running() && sheet->engine() != nullptr; }, 5000));
    QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->currentPage(), sheet->filtersPage());
    // Next time the pick shows again.
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    ASSERT_EQ(sheet->currentPage(), sheet->instancesPage());
    tables = tree.typeItem(nbx::meta_type::table);
    ASSERT_NE(tables, nullptr);
    tables->setExpanded(true);
    EXPECT_EQ(childNamed(childNamed(tables, "app"), "customer")->checkState(0), Qt::Checked);
    EXPECT_EQ(childNamed(childNamed(tables, "app"), "orders")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(childNamed(tables, "sales")->checkState(0), Qt::Checked);
    EXPECT_EQ(childNamed(childNamed(tables, "sales"), "quote")->checkState(0), Qt::Checked);

    // "&Clear All" and Next: no type is read, and the filter's types say so.
    QTest::mouseClick(page.findChild<QPushButton*>("clearAll"), Qt::LeftButton);
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->readChoice().selection.has_child(nbx::meta_type::table));
    EXPECT_FALSE(sheet->readChoice().selection.has_child(nbx::meta_type::view));
    EXPECT_EQ(lastUndoName(), "Save Database Instance Filter");
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
}

// The read ends on its page with Next unless "&Auto Advance" is checked,
// which the page keeps for the next read.
TEST_F(DatabaseFiltersTest, TheReadWaitsForNextUnlessAutoAdvanceIsChecked) {
    const std::uint32_t kind = kindNamed("PostgreSQL 13");
    struct Case {
        const char* what;
        int stored;     // "Dialogs" "AutoProgPage" before the read
        bool clickBox;  // "&Auto Advance" clicked while the page shows
        bool waitsForNext;
        int storedAfter;
    };
    // A click while the read runs counts for this read.
    for (const Case& c :
         {Case{"as it comes", 0, false, true, 0}, Case{"checked before", 1, false, false, 1},
          Case{"checked during the read", 0, true, false, 1}, Case{"unchecked during the read", 1, true, true, 0}}) {
        SCOPED_TRACE(c.what);
        settings().writeInt("Dialogs", "AutoProgPage", c.stored);
        settings().writeInt("Dialogs", "SkipCompareInstancePage", 1);
        auto reader = std::make_unique<FakeReader>(kind);
        reader->tables = {"customer"};
        wizards::DatabaseCompareSheet* shown = nullptr;
        bool boxAsStored = false;
        reader->during = [&] {
            QCheckBox* box = shown->readPage()->autoAdvanceCheck();
            boxAsStored = box->isVisible() && box->isChecked() == (c.stored == 1);
            if (c.clickBox) clickBox(box);
        };
        auto sheet = std::make_unique<wizards::DatabaseCompareSheet>(model_, &frame());
        sheet->reuseConnection(kind,
                               std::make_unique<FakeDatabase>(kind, std::vector<std::string>{"app"},
                                                              std::vector<std::string>{}, std::vector<std::string>{}),
                               std::move(reader));
        ASSERT_TRUE(sheet->start());
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        shown = sheet.get();
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        // Read and compared.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->readPage()->running() && sheet->engine() != nullptr; }, 5000));
        QTest::qWait(20);
        EXPECT_TRUE(boxAsStored);
        EXPECT_EQ(shell::settings().readInt("Dialogs", "AutoProgPage", -1), c.storedAfter);
        if (c.waitsForNext) {
            ASSERT_EQ(sheet->currentPage(), sheet->readPage());
            EXPECT_TRUE(sheet->nextButton()->isEnabled());
            EXPECT_TRUE(sheet->backButton()->isEnabled());
            shoot(*sheet, "database-compare-read-done");
            QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        }
        EXPECT_EQ(sheet->currentPage(), sheet->comparePage());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    }
}

TEST_F(DatabaseFiltersTest, APortThatIsNoPortIsRefusedBeforeAnyConnection) {
    wizards::DatabaseLoginForm form(model_);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.databaseCombo()->setCurrentIndex(form.databaseCombo()->findData(kindNamed("PostgreSQL 13")));
    for (const char* typed : {"54x2", "0", "70000"}) {
        form.portEdit()->setText(typed);
        answerNext(clickMessageButton(QMessageBox::Ok));
        EXPECT_EQ(form.openConnection(), nullptr) << typed;
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().back(), "The port must be a number from 1 to 65535.") << typed;
    }
}

}  // namespace
}  // namespace qm::shell::testing
