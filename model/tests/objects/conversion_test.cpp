// Converting a model's objects to another database: what is kept, what goes,
// and that undo gives the original model back byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;
constexpr std::uint32_t logical_only = 1267;
constexpr std::uint32_t type_kind = 227;
constexpr std::uint32_t sync_physical_order = 58;

// The model's change of database: a new database object becomes the current
// one, and the root's hook runs both passes and deletes the old one, all in
// the one transaction of the change.
bool changeDatabase(nbx_test::object_test_model& m, std::uint32_t new_kind) {
    m.commit();
    opf::transaction_object change(&m.model(), "Change Database");
    if (nbx::NBXModel::createAndSetDatabase(&m.model(), new_kind) == nullptr) return false;
    return change.commit();
}

// The host's conversion handler for the length of a test or a case: taken
// away on every way out, a failed assertion included, so that no later test
// calls a handler whose captured variables are gone.
class installed_conversion_handler {
public:
    explicit installed_conversion_handler(NBXObject::PropConversionHandler handler)
        : installed_(NBXObject::addPropConversionHandler(std::move(handler))) {}
    ~installed_conversion_handler() { (void)NBXObject::addPropConversionHandler(nullptr); }
    installed_conversion_handler(const installed_conversion_handler&) = delete;
    installed_conversion_handler& operator=(const installed_conversion_handler&) = delete;

    bool installed() const { return installed_; }

private:
    bool installed_;
};

TEST(Conversion, LogicalToOracleToPostgreSQLToMySQLAndUndo) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(type::logical), nullptr);
    opf::object* customer = m.create(type::table, nullptr, "CUSTOMER");
    opf::object* id = m.create(type::column, customer, "ID");
    opf::object* entity_only = m.create(type::table, nullptr, "CONCEPT");
    ASSERT_TRUE(m.set(entity_only, logical_only, opf::bool_property(true)));
    opf::object* note_column = m.create(type::column, customer, "NOTE");
    ASSERT_TRUE(m.set(note_column, logical_only, opf::bool_property(true)));
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* varray = m.create(type::type, nullptr, "LIST");
    ASSERT_TRUE(m.set(varray, type_kind, opf::int_property(3)));
    m.commit();
    const std::string original = m.bytes();
    ASSERT_FALSE(original.empty());

    ASSERT_TRUE(changeDatabase(m, 62));
    EXPECT_EQ(NBXObject::databaseType(m.root()), 62u);
    EXPECT_EQ(entity_only->state(), opf::state_deleted);
    EXPECT_EQ(note_column->state(), opf::state_deleted);
    EXPECT_EQ(customer->state(), opf::state_normal);
    EXPECT_EQ(id->state(), opf::state_normal);
    EXPECT_EQ(view->state(), opf::state_normal);
    EXPECT_TRUE(NBXObject::boolProp(m.root(), sync_physical_order, false));
    EXPECT_EQ(NBXObject::longProp(varray, type_kind), 3) << "Oracle has array types";

    ASSERT_TRUE(changeDatabase(m, 352));
    EXPECT_EQ(NBXObject::databaseType(m.root()), 352u);
    ASSERT_TRUE(changeDatabase(m, 357));
    EXPECT_EQ(NBXObject::databaseType(m.root()), 357u);
    EXPECT_EQ(customer->state(), opf::state_normal);
    EXPECT_EQ(id->state(), opf::state_normal);
    if (!nbx::NBXDatabase::supportsArrayTypes(357)) {
        EXPECT_EQ(NBXObject::longProp(varray, type_kind), 5);
    }

    m.model().undo();
    m.model().undo();
    m.model().undo();
    EXPECT_EQ(NBXObject::databaseType(m.root()), type::logical);
    // Undo gives back every object and value; only the id counter (bytes 16
    // to 19) keeps counting, so that redo finds the ids it handed out free.
    const std::string restored = m.bytes();
    ASSERT_EQ(restored.size(), original.size());
    EXPECT_EQ(restored.substr(0, 16), original.substr(0, 16));
    EXPECT_EQ(restored.substr(20), original.substr(20));
}

TEST(Conversion, PhysicalToLogicalDeletesNothingForBeingLogicalOnly) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(62), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, logical_only, opf::bool_property(true)));
    m.commit();
    ASSERT_TRUE(changeDatabase(m, type::logical));
    EXPECT_EQ(table->state(), opf::state_normal);
}

TEST(Conversion, TheHandlerConvertsNamesOfPhysicalObjectsUnlessItFails) {
    const struct {
        const char* answer;
        const char* name;
    } cases[] = {{"", "t"}, {"FAIL: no rule", "t"}, {"failed", "t"}, {"T_ORA", "T_ORA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(type::logical), nullptr);
        opf::object* table = m.create(type::table, nullptr, "t");
        m.commit();
        std::string asked;
        const std::string answer = c.answer;
        const std::string name_kind = "Name";
        const std::string original_name = "t";
        const installed_conversion_handler handler(
            [&](opf::object*, std::string kind, std::string text, std::string from, std::string to) {
                // Only the table's name: a new model holds other named
                // objects (its theme preview's tables), which keep theirs.
                if (kind != name_kind || text != original_name) return std::string();
                asked = from + " -> " + to;
                return std::string(answer);
            });
        ASSERT_TRUE(handler.installed());
        ASSERT_TRUE(changeDatabase(m, 62));
        EXPECT_EQ(NBXObject::stringProp(table, 1), c.name);
        EXPECT_EQ(asked, "Logical -> Oracle 11g");
    }
}

// The new database's naming rules apply to every name of a physical object,
// whether the handler answered or not: the answer, when there is one, is
// only the candidate for them. Names of Oracle 11g have at most 128
// characters (a logical model's may have 512).
TEST(Conversion, NamesFollowTheNewDatabasesRulesWithOrWithoutAnAnswer) {
    const std::string longName(140, 'N');
    const std::string longAnswer = "A" + std::string(139, 'n');
    const struct {
        const char* what;
        bool handler;
        std::string answer;  // for the table's name only
        std::string table;   // its name after the change
    } cases[] = {
        {"no handler", false, "", longName.substr(0, 128)},
        {"an empty answer", true, "", longName.substr(0, 128)},
        {"a failing answer", true, "Fail", longName.substr(0, 128)},
        {"a long answer", true, longAnswer, longAnswer.substr(0, 128)},
        {"a short answer", true, "ORDERS", "ORDERS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(type::logical), nullptr);
        opf::object* table = m.create(type::table, nullptr, longName);
        opf::object* column = m.create(type::column, table, "C" + longName);
        opf::object* fitting = m.create(type::column, table, "SHORT_NAME");
        ASSERT_EQ(NBXObject::stringProp(table, 1), longName) << "a logical model takes the name";
        m.commit();
        std::optional<installed_conversion_handler> handler;
        if (c.handler) {
            handler.emplace([&](opf::object* o, std::string, std::string, std::string, std::string) {
                return o == table ? c.answer : std::string();
            });
            ASSERT_TRUE(handler->installed());
        }
        ASSERT_TRUE(changeDatabase(m, 62));
        EXPECT_EQ(NBXObject::stringProp(table, 1), c.table);
        EXPECT_EQ(NBXObject::stringProp(column, 1), ("C" + longName).substr(0, 128));
        EXPECT_EQ(NBXObject::stringProp(fitting, 1), "SHORT_NAME");
        EXPECT_FALSE(table->has_local_property(205)) << "no corrected name is left behind";
        m.model().undo();
        EXPECT_EQ(NBXObject::stringProp(table, 1), longName) << "undo gives the name back";
    }
}

TEST(Conversion, ConvertPropAndConvertDatatype) {
    nbx_test::object_test_model m;
    opf::object* column = m.create(type::column, m.create(type::table, nullptr, "T"), "C");
    bool changed = false;
    EXPECT_TRUE(NBXObject::convertProp(column, column, 874, opf::int_property(10), 62, 321, &changed));
    EXPECT_TRUE(changed) << "a length only reports a change";
    EXPECT_EQ(NBXObject::convertDatatype(column, "VARCHAR2", 62, 357), "");
    const installed_conversion_handler handler(
        [](opf::object*, std::string, std::string text, std::string from, std::string) {
            return from == "<unknown>" ? std::string("Fail") : text + "!";
        });
    ASSERT_TRUE(handler.installed());
    EXPECT_EQ(NBXObject::convertDatatype(column, "VARCHAR2", 62, 357), "VARCHAR2!");
    EXPECT_EQ(NBXObject::convertDatatype(column, "VARCHAR2", 0, 357), "");
}

// A column's datatype across families: the host's answer is applied; without
// one, the datatype keeps its text where the new database has a Type of that
// name (the old database's built-in Types go with it).
TEST(Conversion, ADatatypeFollowsTheAnswerOrKeepsItsTextAcrossFamilies) {
    struct datatype_case {
        const char* what;
        bool handler;
        const char* answer;
        const char* type;      // the Oracle Type the column starts with, length 20
        const char* expected;  // the column's datatype text in SQL Server
    } cases[] = {
        {"the answer", true, "varchar(30)", "VARCHAR2", "varchar(30)"},
        {"no handler, a name both have", false, "", "CHAR", "char(20)"},
        {"a failed answer, a name both have", true, "Fail: no rule", "CHAR", "char(20)"},
        {"an empty answer, a name both have", true, "", "CHAR", "char(20)"},
        // A name the new database lacks never leaves the column without a
        // datatype: the nearest of the same kind, else the default one.
        {"no handler, a name only Oracle has", false, "", "VARCHAR2", "varchar(20)"},
        {"an answer naming no Type", true, "NO SUCH TYPE(5)", "NVARCHAR2", "nvarchar(20)"},
        {"no handler, a number only Oracle names so", false, "", "NUMBER", "numeric"},
        {"no handler, nothing to go by", false, "", "BFILE", "nchar"},
    };
    for (const datatype_case& c : cases) {
        SCOPED_TRACE(c.what);
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(62), nullptr);
        opf::object* column = m.create(type::column, m.create(type::table, nullptr, "T"), "C");
        opf::object* oracle_type = opf::child_by_name(m.root(), c.type, 55, true);
        ASSERT_NE(oracle_type, nullptr);
        ASSERT_TRUE(m.set(column, 236, opf::reference_property(oracle_type)));
        ASSERT_TRUE(m.set(column, 874, opf::long_long_property(20)));
        const std::string answer = c.answer;
        const std::string datatype_kind = "Datatype";
        NBXObject::PropConversionHandler answering;
        if (c.handler) {
            answering = [&](opf::object*, std::string kind, std::string, std::string, std::string) {
                return kind == datatype_kind ? answer : std::string();
            };
        }
        const installed_conversion_handler handler(answering);
        ASSERT_TRUE(handler.installed());
        ASSERT_TRUE(changeDatabase(m, 306));
        std::string text;
        ASSERT_TRUE(column->get_property_as_string(236, text));
        EXPECT_EQ(text, std::string(c.expected));
        const opf::object* now = NBXObject::referenceProp(column, 236);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->state(), opf::state_normal);
    }
}

}  // namespace
