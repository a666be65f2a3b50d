// Copy and paste of a hundred related tables from an Oracle model into a
// PostgreSQL and a MySQL model, as the program pastes: the model in its
// paste state, then every pasted object converted to the target's database.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/table_or_view_relation.h"
#include "kind_model.h"
#include "nbx/copier.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/copier.h"
#include "opf/meta_filter.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXModel;

constexpr std::uint32_t between_datatype_id = 236;
constexpr std::uint32_t between_parent_table_id = 57;
constexpr std::uint32_t between_parent_key_id = 309;
constexpr std::uint32_t between_primary_key_id = 314;
constexpr std::uint32_t between_relation_kind_id = 1254;
constexpr int between_table_count = 100;

std::string tableName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "T%03d", n);
    return name;
}

// T000 to T099, each with the key column ID and a NAME, each after the first
// with a relation to the one before.
std::vector<opf::object*> relatedTables(nbx_test::kind_model& oracle) {
    std::vector<opf::object*> tables;
    for (int n = 0; n < between_table_count; ++n) {
        opf::object* t = oracle.m.create(type::table, nullptr, tableName(n));
        opf::object* id = oracle.m.create(type::column, t, "ID");
        opf::object* name = oracle.m.create(type::column, t, "NAME");
        if (t == nullptr || id == nullptr || name == nullptr || !oracle.setType(id, "NUMBER") ||
            !oracle.setType(name, "VARCHAR2") || !nbx::columns::NBXTableOrViewColumn::setIsPk(id, true))
            return {};
        if (!tables.empty()) {
            opf::object* r = oracle.m.create(type::relation, t);
            opf::object* parent = tables.back();
            // Named apart, as the databases that take them keep one foreign
            // key of a name in a schema.
            if (r == nullptr || !oracle.m.set(r, 1, opf::string_property("FK_" + tableName(n))) ||
                !oracle.m.set(r, between_relation_kind_id, opf::short_property(1)) ||
                !oracle.m.set(r, between_parent_table_id, opf::reference_property(parent)) ||
                !oracle.m.set(
                    r, between_parent_key_id,
                    opf::reference_property(opf::value_of<opf::object*>(*parent, between_primary_key_id, nullptr))))
                return {};
        }
        tables.push_back(t);
    }
    oracle.m.commit();
    return tables;
}

// Pastes as the program does; the pasted tables, empty when the paste failed.
std::vector<opf::object*> pasteAsTheProgramDoes(const std::vector<opf::object*>& tables, nbx_test::kind_model& target) {
    const std::shared_ptr<opf::copier> copier = nbx::NBXCopier::createCopier(tables.front()->model());
    for (opf::object* t : tables) copier->copy(t, true);
    opf::model* m = &target.m.model();
    const std::uint32_t to = NBXModel::databaseType(m);
    const std::uint32_t from = copier->database_type();
    opf::transaction_object transaction(m, "Paste");
    NBXModel::setModelState(m, NBXModel::DragDropOrPaste);
    std::vector<opf::object*> pasted;
    const bool ok = copier->paste(m, {target.m.root()}, &pasted);
    NBXModel::setModelState(m, NBXModel::Normal);
    if (!ok) return {};
    const opf::meta_filter_ptr filter = NBXModel::shouldBeInModelFilter(to);
    nbx::NBXObject::conversion_messages messages;
    for (opf::object* o : pasted)
        if (!nbx::NBXObject::onDatabaseChangedPass1(o, to, from, *filter, messages)) return {};
    for (opf::object* o : pasted)
        if (!nbx::NBXObject::onDatabaseChangedPass2(o, to, from, *filter, messages)) return {};
    if (!transaction.commit()) return {};
    return pasted;
}

// The target's names for the two Oracle datatypes, as the plug-ins'
// conversion scripts answer them.
struct mapped_types {
    const char* number;
    const char* varchar2;
};

mapped_types mappedTypes(std::uint32_t kind) {
    return kind == type::mysql_8_0 ? mapped_types{"DECIMAL", "VARCHAR"} : mapped_types{"numeric", "varchar"};
}

std::string conversionAnswer(const mapped_types& to, const std::string& property, const std::string& text) {
    if (property != "Datatype") return {};
    if (text.compare(0, 6, "NUMBER") == 0) return to.number;
    if (text.compare(0, 8, "VARCHAR2") == 0) return to.varchar2;
    return {};
}

// Stands in for the conversion scripts of the database plug-ins: the
// program's answer to "what is this datatype called in the other database".
class conversion_scripts {
public:
    explicit conversion_scripts(mapped_types to) {
        (void)nbx::NBXObject::addPropConversionHandler(
            [to](opf::object*, const std::string& property, const std::string& text, const std::string&,
                 const std::string&) { return conversionAnswer(to, property, text); });
    }
    ~conversion_scripts() { (void)nbx::NBXObject::addPropConversionHandler({}); }
    conversion_scripts(const conversion_scripts&) = delete;
    conversion_scripts& operator=(const conversion_scripts&) = delete;
};

std::string betweenLowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class CopyBetweenDatabases : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(CopyBetweenDatabases, AHundredRelatedTablesKeepTheirKeysAndRelationsWithMappedTypes) {
    nbx_test::kind_model oracle(type::oracle_11g);
    const std::vector<opf::object*> tables = relatedTables(oracle);
    ASSERT_EQ(tables.size(), static_cast<std::size_t>(between_table_count));
    nbx_test::kind_model target(GetParam());
    const mapped_types to = mappedTypes(GetParam());
    const conversion_scripts scripts(to);
    const std::vector<opf::object*> pasted = pasteAsTheProgramDoes(tables, target);
    ASSERT_EQ(pasted.size(), tables.size());

    std::set<std::string> names;
    for (int n = 0; n < between_table_count; ++n) {
        opf::object* t = pasted[n];
        ASSERT_EQ(t->model(), &target.m.model());
        EXPECT_TRUE(names.insert(opf::object_name(t)).second) << "names stay unique";
        EXPECT_EQ(opf::object_name(t), tableName(n));
        opf::object* key = opf::value_of<opf::object*>(*t, between_primary_key_id, nullptr);
        ASSERT_NE(key, nullptr) << tableName(n);
        std::vector<opf::object*> columns;
        opf::children_by_type(t, columns, type::column);
        std::vector<opf::object*> relations;
        opf::children_by_type(t, relations, type::relation);
        ASSERT_EQ(relations.size(), n == 0 ? 0u : 1u) << tableName(n);
        EXPECT_EQ(columns.size(), n == 0 ? 2u : 3u) << tableName(n) << ": ID, NAME and the foreign key";
        if (n > 0) {
            EXPECT_EQ(opf::value_of<opf::object*>(*relations[0], between_parent_table_id, nullptr), pasted[n - 1]);
            EXPECT_EQ(nbx::relations::NBXTableOrViewRelation::parentKey(relations[0]),
                      opf::value_of<opf::object*>(*pasted[n - 1], between_primary_key_id, nullptr));
        }
        for (const opf::object* c : columns) {
            const opf::object* datatype = opf::value_of<opf::object*>(*c, between_datatype_id, nullptr);
            ASSERT_NE(datatype, nullptr) << tableName(n) << "." << opf::object_name(c);
            EXPECT_EQ(datatype->model(), &target.m.model());
            EXPECT_TRUE(nbx::NBXObject::builtin(datatype));
            const std::string expected = betweenLowered(opf::object_name(c) == "NAME" ? to.varchar2 : to.number);
            EXPECT_EQ(betweenLowered(opf::object_name(datatype)), expected)
                << tableName(n) << "." << opf::object_name(c);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(IntoPostgreSQLAndMySQL, CopyBetweenDatabases,
                         ::testing::Values(type::postgresql_13, type::mysql_8_0));

}  // namespace
