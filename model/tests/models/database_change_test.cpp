// Changing a model's database kind: one model walks from every family to
// every other (a different sample version on each visit) and between
// versions of one family; after each change it holds only the new database
// object, the built-in Types of the new catalog, and nothing the new kind
// cannot hold. A refused change gives the model back byte for byte; the
// user's script texts go only when the user agrees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "domain_framework.h"
#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"
#include "validate_invariant.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;

constexpr std::uint32_t allow_special_chars = 43;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t database_datatype = 118;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t meta_datatype = 235;
constexpr std::uint32_t type_kind = 227;

// The sample versions of each family, visited in turn.
const std::vector<std::vector<std::uint32_t>>& familySamples() {
    static const std::vector<std::vector<std::uint32_t>> samples = {
        {62, 53, 359},         // Oracle
        {166, 357},            // MySQL
        {168},                 // ODBC
        {306, 197, 351},       // SQL Server
        {254},                 // SQL Server Compact
        {210, 347},            // DB2 LUW
        {228, 230},            // DB2 for z/OS
        {214, 277},            // Access
        {216, 361},            // PostgreSQL
        {meta_type::logical},  // Logical
        {meta_type::conceptual},
        {337},  // c-treeACE
    };
    return samples;
}

// A walk over the families that takes every ordered pair of different
// families once (an Euler circuit of the complete directed graph).
std::vector<std::size_t> everyFamilyPairOnce(std::size_t families, std::size_t start) {
    std::vector<std::vector<std::size_t>> unused(families);
    for (std::size_t from = 0; from < families; ++from)
        for (std::size_t to = 0; to < families; ++to)
            if (to != from) unused[from].push_back(to);
    std::vector<std::size_t> stack{start}, circuit;
    while (!stack.empty()) {
        std::vector<std::size_t>& next = unused[stack.back()];
        if (next.empty()) {
            circuit.push_back(stack.back());
            stack.pop_back();
        } else {
            stack.push_back(next.back());
            next.pop_back();
        }
    }
    std::reverse(circuit.begin(), circuit.end());
    return circuit;
}

std::string lowered(std::string text) {
    opf::lower_case(text);
    return text;
}

std::multiset<std::string> catalogNames(const opf::object* database) {
    std::multiset<std::string> names;
    const opf::value_ref catalog = database->read_property(database_datatype);
    if (const opf::vector_property* list = catalog.as_vector())
        for (const opf::abstract_property* element : list->elements())
            if (const auto* d = dynamic_cast<const meta_datatype_property*>(element))
                names.insert(lowered(d->value().name()));
    return names;
}

std::multiset<std::string> builtinTypeNames(const opf::object* root) {
    std::vector<opf::object*> types;
    opf::children_by_type(root, types, meta_type::type);
    std::multiset<std::string> names;
    for (const opf::object* t : types) {
        if (!opf::value_of<bool>(*t, built_in, false)) continue;
        std::string name;
        EXPECT_TRUE(t->get_property_as_string(1, name));
        names.insert(lowered(name));
    }
    return names;
}

std::size_t databaseObjects(const opf::object* root) {
    std::vector<opf::object*> children;
    root->children(children);
    return static_cast<std::size_t>(std::count_if(children.begin(), children.end(), [](const opf::object* c) {
        return NBXDatabase::isDatabaseObject(c->type());
    }));
}

// Everything the model holds is something a model of the kind may hold.
void expectOnlyWhatTheKindHolds(opf::model& m, std::uint32_t kind) {
    const opf::meta_filter_ptr filter = NBXModel::shouldBeInModelFilter(kind);
    ASSERT_NE(filter, nullptr);
    std::vector<opf::object*> objects;
    m.all_objects(objects);
    for (const opf::object* o : objects) {
        if (o == nullptr || o->state() != opf::state_normal || o == m.as_object() || o->type() == meta_type::category)
            continue;
        const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
        ASSERT_NE(meta, nullptr);
        EXPECT_TRUE(filter->evaluate(*meta)) << "kind " << kind << " holds an object of type " << o->type();
    }
}

struct change_outcome {
    bool changed = false;
    bool transaction_open = false;
};

change_outcome changeKind(object_test_model& t, std::uint32_t kind) {
    t.commit();
    opf::model& m = t.model();
    m.begin_transaction("Convert Database Type");
    change_outcome outcome;
    outcome.changed = NBXModel::createAndSetDatabase(&m, kind) != nullptr;
    outcome.transaction_open = m.in_transaction();
    if (outcome.transaction_open) m.end_transaction();
    return outcome;
}

void expectConverted(object_test_model& t, std::uint32_t from, std::uint32_t to) {
    SCOPED_TRACE(testing::Message() << from << " -> " << to);
    const change_outcome outcome = changeKind(t, to);
    ASSERT_TRUE(outcome.changed);
    opf::object* root = t.root();
    opf::object* database = NBXModel::database(&t.model());
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->type(), to);
    EXPECT_EQ(databaseObjects(root), 1u);
    const bool logical = to == meta_type::logical || to == meta_type::conceptual;
    EXPECT_EQ(opf::value_of<bool>(*root, allow_special_chars, !logical), logical);
    const std::multiset<std::string> catalog = catalogNames(database);
    const std::multiset<std::string> types = builtinTypeNames(root);
    if (NBXDatabase::isSameDatabaseFamily(from, to)) {
        for (const std::string& name : catalog) EXPECT_EQ(types.count(name), 1u) << name;
    } else {
        EXPECT_EQ(types, catalog);
    }
    expectOnlyWhatTheKindHolds(t.model(), to);
    // No column is left without a datatype, whatever its Type was before.
    std::vector<opf::object*> tables;
    opf::children_by_type(root, tables, meta_type::table);
    for (const opf::object* table : tables) {
        std::vector<opf::object*> columns;
        opf::children_by_type(table, columns, meta_type::column);
        for (const opf::object* column : columns) {
            const opf::object* type = opf::value_of<opf::object*>(*column, datatype, nullptr);
            ASSERT_NE(type, nullptr) << opf::value_of<std::string>(*column, 1) << " lost its datatype";
            EXPECT_EQ(type->state(), opf::state_normal);
        }
    }
}

// A table whose columns use built-in Types and a user's alias Type.
void populate(object_test_model& t) {
    opf::object* root = t.root();
    opf::object* table = t.create(meta_type::table, root, "Orders");
    ASSERT_NE(table, nullptr);
    opf::object* alias = t.create(meta_type::type, root, "Amount");
    ASSERT_NE(alias, nullptr);
    ASSERT_TRUE(t.set(alias, type_kind, opf::int_property(5)));
    opf::object* column = t.create(meta_type::column, table, "Total");
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(t.set(column, datatype, opf::reference_property(alias)));
    ASSERT_NE(t.create(meta_type::column, table, "Id"), nullptr);
    // A column of each built-in Type of the first catalog.
    std::vector<opf::object*> types;
    opf::children_by_type(root, types, meta_type::type);
    for (opf::object* type : types) {
        if (!opf::value_of<bool>(*type, built_in, false)) continue;
        const opf::value_ref entry = type->read_property(meta_datatype);
        const auto* described = dynamic_cast<const meta_datatype_property*>(entry.get());
        if (described == nullptr || described->value().internal()) continue;
        opf::object* typed = t.create(meta_type::column, table, "C" + std::to_string(type->id()));
        ASSERT_NE(typed, nullptr);
        ASSERT_TRUE(t.set(typed, datatype, opf::reference_property(type)));
    }
    t.commit();
}

// The walk over every pair of families is cut into pieces, each on a model
// made for the kind its piece starts from, so the pieces run side by side.
constexpr std::size_t walk_pieces = 8;

class family_walk : public testing::TestWithParam<std::size_t> {};

TEST_P(family_walk, EveryFamilyToEveryOtherLeavesOnlyTheNewDatabaseAndItsTypes) {
    const auto& samples = familySamples();
    const std::vector<std::size_t> walk = everyFamilyPairOnce(samples.size(), 0);
    ASSERT_EQ(walk.size(), samples.size() * (samples.size() - 1) + 1);
    const std::size_t steps = walk.size() - 1;
    const std::size_t first = GetParam() * steps / walk_pieces;
    const std::size_t last = (GetParam() + 1) * steps / walk_pieces;
    // Each visit of a family takes its next sample version.
    std::vector<std::size_t> visits(samples.size(), 0);
    const auto kindOfStep = [&](std::size_t step) {
        const std::vector<std::uint32_t>& family = samples[walk[step]];
        return family[visits[walk[step]]++ % family.size()];
    };
    for (std::size_t step = 0; step < first; ++step) (void)kindOfStep(step);
    std::uint32_t current = kindOfStep(first);
    const nbx_test::models_of_kind making(current);
    object_test_model t;
    ASSERT_EQ(NBXModel::databaseType(&t.model()), current);
    populate(t);
    for (std::size_t step = first + 1; step <= last; ++step) {
        const std::uint32_t next = kindOfStep(step);
        expectConverted(t, current, next);
        if (testing::Test::HasFatalFailure()) return;
        current = next;
    }
    // The user's objects came through every family.
    std::vector<opf::object*> tables;
    opf::children_by_type(t.root(), tables, meta_type::table);
    ASSERT_EQ(tables.size(), 1u);
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.model(), &report)) << report;
}

INSTANTIATE_TEST_SUITE_P(DatabaseChange, family_walk, testing::Range<std::size_t>(0, walk_pieces));

TEST(DatabaseChange, BetweenVersionsOfOneFamilyKeepsTheTypesBothCatalogsHave) {
    const std::vector<std::vector<std::uint32_t>> chains = {
        {62, 343, 53, 359}, {197, 351, 254, 306},
        {210, 347, 212},    {166, 357},
        {216, 361},         {214, 277},
        {228, 230},         {meta_type::logical, meta_type::conceptual, meta_type::logical}};
    object_test_model t;
    for (const std::vector<std::uint32_t>& chain : chains) {
        std::uint32_t current = NBXModel::databaseType(&t.model());
        for (const std::uint32_t kind : chain) {
            // The Types both versions have stay the same objects.
            std::map<std::string, const opf::object*> before;
            std::vector<opf::object*> types;
            opf::children_by_type(t.root(), types, meta_type::type);
            for (const opf::object* type : types) {
                std::string name;
                if (type->get_property_as_string(1, name)) before.emplace(lowered(name), type);
            }
            const std::multiset<std::string> old_catalog = catalogNames(NBXModel::database(&t.model()));
            const bool same = NBXDatabase::isSameDatabaseFamily(current, kind);
            expectConverted(t, current, kind);
            if (testing::Test::HasFatalFailure()) return;
            if (same) {
                for (const std::string& name : catalogNames(NBXModel::database(&t.model()))) {
                    if (old_catalog.count(name) == 0 || before.count(name) == 0) continue;
                    const opf::object* kept = opf::child_by_name(t.root(), name, meta_type::type, true);
                    EXPECT_EQ(kept, before[name]) << current << " -> " << kind << ": " << name;
                }
            }
            current = kind;
        }
    }
}

// Refuses every change of the object it observes.
class refusing_observer final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message&) override { return false; }
};
refusing_observer refuser;

TEST(DatabaseChange, ARefusedChangeGivesTheModelBackByteForByte) {
    for (const std::uint32_t kind : {62u, 321u, 166u, 230u}) {
        object_test_model t;
        populate(t);
        opf::object* old_database = NBXModel::database(&t.model());
        ASSERT_TRUE(old_database->add_observer(&refuser));
        const std::string before = t.bytesWithoutIdCounter();
        const change_outcome outcome = changeKind(t, kind);
        EXPECT_FALSE(outcome.changed) << kind;
        EXPECT_FALSE(outcome.transaction_open) << kind;
        EXPECT_EQ(NBXModel::database(&t.model()), old_database);
        EXPECT_EQ(t.bytesWithoutIdCounter(), before) << kind;
        ASSERT_TRUE(old_database->remove_observer(&refuser));
    }
}

// The test models made for a family go through the user's change of
// database: afterwards they hold only that database and its catalog's
// built-in Types, whatever kind they were made with.
TEST(DatabaseChange, TheFixturesModelForAFamilyIsTheRealChange) {
    for (const std::uint32_t kind : {306u, 216u, meta_type::logical, 228u}) {
        SCOPED_TRACE(kind);
        const nbx_test::models_of_kind making(62);
        object_test_model t;
        ASSERT_EQ(NBXModel::databaseType(&t.model()), 62u);
        opf::object* database = t.useDatabase(kind);
        ASSERT_NE(database, nullptr);
        t.commit();
        EXPECT_EQ(NBXModel::database(&t.model()), database);
        EXPECT_EQ(databaseObjects(t.root()), 1u);
        EXPECT_EQ(builtinTypeNames(t.root()), catalogNames(database));
        expectOnlyWhatTheKindHolds(t.model(), kind);
    }
}

TEST(DatabaseChange, TheFirstDatabaseOfAModelOnlySetsUpItsScripts) {
    object_test_model t;
    ASSERT_TRUE(t.dropDatabase());
    t.commit();
    const std::size_t types_before = builtinTypeNames(t.root()).size();
    opf::object* logical = t.useDatabase(meta_type::logical);
    ASSERT_NE(logical, nullptr);
    t.commit();
    // Nothing is converted, nothing is replaced: the first database only
    // decides whether names may hold special characters.
    EXPECT_EQ(builtinTypeNames(t.root()).size(), types_before);
    EXPECT_TRUE(opf::value_of<bool>(*t.root(), allow_special_chars, false));
}

// The user's script texts: kept without an answer, deleted after a yes.
TEST(DatabaseChange, ScriptTextsOfAnotherFamilyGoOnlyWhenTheUserAgrees) {
    namespace ex = NBXException;
    constexpr std::uint32_t pre_script = 320;  // a script-text property of tables
    struct case_row {
        bool handler;
        std::int32_t answer;
        bool kept;
    };
    for (const case_row c : {case_row{false, 0, true}, case_row{true, 3, true}, case_row{true, 1, false}}) {
        object_test_model t;
        opf::object* table = t.create(meta_type::table, t.root(), "T");
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(t.set(table, pre_script, opf::string_property("PRINT 'before'")));
        int asked = 0;
        if (c.handler) {
            ex::setExceptionHandler(ex::YesNoCancel, [&asked, &c](ex::exception_data& data) {
                ++asked;
                EXPECT_NE(dynamic_cast<ex::NBXMessageBoxException*>(&data), nullptr);
                return c.answer;
            });
        }
        // SQL Server and Oracle scripts are of different families.
        const change_outcome outcome = changeKind(t, 62);
        ex::setExceptionHandler(ex::YesNoCancel, {});
        ASSERT_TRUE(outcome.changed);
        EXPECT_EQ(asked, c.handler ? 1 : 0);
        EXPECT_EQ(table->has_local_property(pre_script), c.kept) << c.handler << " " << c.answer;
    }
}

}  // namespace
}  // namespace nbx
