// Columns of files up to 3.15: one auto-increment column per table, NOT NULL
// where a column must have it and no needless not-null constraint, and
// view columns that follow their SELECT columns.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/models/model_post_load.h"
#include "hooks/views/view_or_mview.h"
#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "older_model_files.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "sql_parser_in_tests.h"
#include "upgrades/upgrade_sequence.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;
using nbx_test::storeOldValue;

constexpr std::uint32_t auto_increment_flag = 599;
constexpr std::uint32_t column_not_null = 38;
constexpr std::uint32_t column_datatype = 236;

// A SQL Server table of integer columns (where identity columns may be),
// the one at `in_key` in its primary key; the columns flagged in `flagged`
// were stored with Auto Increment by an older program, which let several
// be.
struct auto_increment_case {
    const char* what;
    std::vector<int> flagged;
    int in_key;  // -1: no primary key
    int kept;    // -1: none keeps the flag
};

TEST(ColumnRulesUpgrade, ATableKeepsOneAutoIncrementColumn) {
    const auto_increment_case cases[] = {
        {"three flagged, the second in the key", {0, 1, 2}, 1, 1},
        {"three flagged, none in the key", {0, 1, 2}, -1, 0},
        {"two flagged, an unflagged one in the key", {1, 2}, 0, 1},
        {"one flagged", {2}, 0, 2},
    };
    for (const auto_increment_case& c : cases) {
        object_test_model t;
        ASSERT_NE(t.useDatabase(meta_type::sql_server_2012), nullptr);
        opf::object* integer = opf::child_by_name(t.root(), "int", meta_type::type, true);
        ASSERT_NE(integer, nullptr);
        opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
        std::vector<opf::object*> columns;
        for (const char* name : {"A", "B", "C"}) {
            opf::object* column = t.create(meta_type::column, table, name);
            ASSERT_TRUE(t.set(column, column_datatype, opf::reference_property(integer)));
            columns.push_back(column);
        }
        t.commit();
        if (c.in_key >= 0) {
            t.begin();
            ASSERT_TRUE(columns::NBXTableOrViewColumn::setIsPk(columns[static_cast<std::size_t>(c.in_key)], true));
            t.commit();
        }
        std::vector<nbx_test::value_in_file> flags;
        for (const int flagged : c.flagged)
            flags.push_back(
                {columns[static_cast<std::size_t>(flagged)], auto_increment_flag, opf::datatype::boolean, "True"});
        const nbx_test::older_file_read read =
            nbx_test::readFileText(nbx_test::olderXmlFileWith(t.model(), 3, 15, flags), true);
        ASSERT_NE(read.model, nullptr) << read.reason;
        EXPECT_TRUE(read.told.empty()) << c.what << ": " << read.told.front();
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const opf::object* column = nbx_test::counterpart(read, columns[k]);
            EXPECT_EQ(NBXObject::boolProp(column, auto_increment_flag, false), static_cast<int>(k) == c.kept)
                << c.what << ": column " << k;
        }
    }
}

// A table of integer columns, all of them stored with Auto Increment by an
// older program (this one keeps a table from having two).
std::vector<opf::object*> autoIncrementColumns(object_test_model& t, std::vector<nbx_test::value_in_file>& flags) {
    opf::object* integer = opf::child_by_name(t.root(), "int", meta_type::type, true);
    EXPECT_NE(integer, nullptr);
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    std::vector<opf::object*> columns;
    for (const char* name : {"A", "B"}) {
        opf::object* column = t.create(meta_type::column, table, name);
        EXPECT_TRUE(t.set(column, column_datatype, opf::reference_property(integer)));
        columns.push_back(column);
        flags.push_back({column, auto_increment_flag, opf::datatype::boolean, "True"});
    }
    t.commit();
    return columns;
}

// Files of 3.16 and later were written with one such column already: the
// step does not run for them.
TEST(ColumnRulesUpgrade, LaterFilesKeepTheirAutoIncrementColumns) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::sql_server_2012), nullptr);
    std::vector<nbx_test::value_in_file> flags;
    const std::vector<opf::object*> columns = autoIncrementColumns(t, flags);
    const nbx_test::older_file_read read =
        nbx_test::readFileText(nbx_test::olderXmlFileWith(t.model(), 3, 16, flags), true);
    ASSERT_NE(read.model, nullptr) << read.reason;
    for (const opf::object* column : columns)
        EXPECT_TRUE(NBXObject::boolProp(nbx_test::counterpart(read, column), auto_increment_flag, false));
}

// A key column stored without NOT NULL (which its template may not hand
// down) gets it; a nullable column loses the not-null constraint an older
// program left on it.
TEST(ColumnRulesUpgrade, NullabilityFollowsTheColumnsRules) {
    object_test_model t;
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    opf::object* key_column = t.create(meta_type::column, table, "ID");
    opf::object* inherited_key = t.create(meta_type::column, table, "CODE");
    opf::object* nullable = t.create(meta_type::column, table, "NOTE");
    ASSERT_TRUE(key_column != nullptr && inherited_key != nullptr && nullable != nullptr);
    t.commit();
    t.begin();
    ASSERT_TRUE(columns::NBXTableOrViewColumn::setIsPk(key_column, true));
    ASSERT_TRUE(columns::NBXTableOrViewColumn::setIsPk(inherited_key, true));
    t.commit();
    opf::object* needless = nbx_test::createOldObject(meta_type::not_null_constraint, nullable);
    ASSERT_NE(needless, nullptr);
    const std::string file =
        nbx_test::olderXmlFileWith(t.model(), 3, 10,
                                   {{key_column, column_not_null, opf::datatype::boolean, "False"},
                                    {inherited_key, column_not_null, opf::datatype::boolean, "False"},
                                    {nullable, column_not_null, opf::datatype::boolean, "False"}},
                                   {{key_column, column_not_null}});

    const nbx_test::older_file_read read = nbx_test::readFileText(file, true);
    ASSERT_NE(read.model, nullptr) << read.reason;
    EXPECT_TRUE(read.told.empty()) << read.told.front();
    EXPECT_TRUE(NBXObject::boolProp(nbx_test::counterpart(read, key_column), column_not_null, false));
    // Only a NOT NULL the column's template may not hand down is set here.
    EXPECT_FALSE(NBXObject::boolProp(nbx_test::counterpart(read, inherited_key), column_not_null, true));
    EXPECT_EQ(nbx_test::counterpart(read, needless), nullptr);
    EXPECT_EQ(nbx_test::counterpart(read, nullable)->num_children_of_type(meta_type::not_null_constraint), 0u);
}

// A view column that holds the same name and datatype as its SELECT column
// gives them up and follows that column; one with a name of its own keeps
// it.
TEST(ColumnRulesUpgrade, ViewColumnsFollowTheirSelectColumns) {
    const nbx_test::sql_parser_in_tests parser;
    object_test_model t;
    opf::object* integer = opf::child_by_name(t.root(), "int", meta_type::type, true);
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    opf::object* id = t.create(meta_type::column, table, "ID");
    opf::object* qty = t.create(meta_type::column, table, "QTY");
    ASSERT_TRUE(integer != nullptr && id != nullptr && qty != nullptr);
    ASSERT_TRUE(t.set(id, column_datatype, opf::reference_property(integer)));
    opf::object* view = t.create(meta_type::view, nullptr, "ORDER_VIEW");
    opf::object* select = views::NBXViewOrMView::select(view);
    if (select == nullptr) select = t.create(meta_type::select, view);
    opf::object* from = t.create(meta_type::select_from, select);
    ASSERT_TRUE(from != nullptr && t.set(from, 57, opf::reference_property(table)));
    for (const char* text : {"ID", "QTY"}) {
        opf::object* item = t.create(meta_type::expression_column, select);
        ASSERT_TRUE(item != nullptr && t.set(item, 191, opf::string_property(text)));
    }
    t.commit();
    std::vector<opf::object*> view_columns;
    opf::children_by_type(view, view_columns, meta_type::view_column);
    ASSERT_EQ(view_columns.size(), 2u) << nbx_test::describe_tree(*view);
    storeOldValue(view_columns[0], 1, opf::string_property("ID"));
    storeOldValue(view_columns[0], column_datatype, opf::reference_property(integer));
    storeOldValue(view_columns[1], 1, opf::string_property("QUANTITY"));

    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 3, 15, false);
    ASSERT_NE(read.model, nullptr);
    EXPECT_TRUE(read.told.empty()) << read.told.front();
    const opf::object* same = nbx_test::counterpart(read, view_columns[0]);
    const opf::object* renamed = nbx_test::counterpart(read, view_columns[1]);
    EXPECT_FALSE(same->has_local_property(1)) << nbx_test::describe_tree(*same);
    EXPECT_FALSE(same->has_local_property(column_datatype));
    EXPECT_EQ(NBXObject::stringProp(same, 1), "ID") << "the column shows its SELECT column's name";
    EXPECT_EQ(opf::value_of<std::string>(*renamed, 1, ""), "QUANTITY");
    EXPECT_TRUE(renamed->has_local_property(1));
}

// Refuses every change of the object it observes.
class refusing_column_observer final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message&) override { return false; }
};

// A column that may not give up its flag refuses the file: nothing of the
// upgrade remains and the reason names the column and the change.
TEST(ColumnRulesUpgrade, ARefusedFlagRefusesTheFileWithItsReason) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::sql_server_2012), nullptr);
    std::vector<nbx_test::value_in_file> flags;
    const std::vector<opf::object*> columns = autoIncrementColumns(t, flags);
    // The model as read, both flags held; then upgraded as a 3.15 file.
    const nbx_test::older_file_read read =
        nbx_test::readFileText(nbx_test::olderXmlFileWith(t.model(), 7, 22, flags), true);
    ASSERT_NE(read.model, nullptr) << read.reason;
    opf::model& m = *read.model;
    opf::object* second = nbx_test::counterpart(read, columns[1]);
    nbx_test::removeLaterDefaults(m, 3, 15);
    refusing_column_observer refuser;
    ASSERT_TRUE(second->add_observer(&refuser));
    std::stringstream before;
    ASSERT_TRUE(NBXModel::save(&m, false, false, before, true));

    EXPECT_FALSE(models::repairLoadedModel(&m, 3, 15));
    ASSERT_TRUE(second->remove_observer(&refuser));
    EXPECT_FALSE(m.in_transaction());
    std::stringstream after;
    ASSERT_TRUE(NBXModel::save(&m, false, false, after, true));
    EXPECT_TRUE(after.str() == before.str()) << "nothing of the upgrade remains";
    EXPECT_TRUE(NBXObject::boolProp(second, auto_increment_flag, false));
    const std::string failure = upgrades::takeUpgradeFailure();
    EXPECT_NE(failure.find("keep one auto-increment column failed: Column \"B\" (id " + std::to_string(second->id()) +
                           "): deleting \"Auto Increment\" was refused"),
              std::string::npos)
        << failure;
}

}  // namespace
}  // namespace nbx
