// The read hooks tell the framework which properties they shape
// (post_prop_get_semantic::reads); a read that no hook asks for hands out the
// stored value without calling them. That is only sound when a hook that
// says no would indeed have left the value as it was: checked here for every
// read hook of every object of small models of several database kinds, for
// every property of the object's type, with no value and with the value the
// property reads as. A read hook declared to only shape values
// (opf/shaping_read_hooks.h), or to only shape those of some properties
// (post_prop_get_semantic::only_shapes), spares marks of the properties it reads the
// read of the value before: checked here, on the same models, to change
// nothing in the model when it reads.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/shaping_read_hooks.h"

namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t index_member_column = 62;
constexpr std::uint32_t datatype_length = 874;
constexpr std::uint32_t key_type = 311;
constexpr std::uint32_t auto_increment = 599;
constexpr std::uint32_t default_expression = 808;
constexpr std::uint32_t computed_value = 815;

constexpr std::uint32_t sql_server_2012 = 306;
constexpr std::uint32_t db2_luw = 252;
constexpr std::uint32_t mysql = 166;
constexpr std::uint32_t oracle_11g = 62;

struct kind_case {
    std::uint32_t kind;
    const char* integer;
    const char* text;
};

// Two related tables: a key, its index, an index of one member, a relation
// migrating the key, and columns that are not null, identity, computed, of
// a text type with a length and with a default.
void build(nbx_test::kind_model& k, const kind_case& c) {
    nbx_test::object_test_model& m = k.m;
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* id = m.create(type::column, parent, "ID");
    (void)k.setType(id, c.integer);
    (void)m.set(id, not_null, opf::bool_property(true));
    (void)m.set(id, auto_increment, opf::bool_property(true));
    opf::object* label = m.create(type::column, parent, "LABEL");
    (void)k.setType(label, c.text);
    (void)m.set(label, datatype_length, opf::long_long_property(20));
    (void)m.set(label, default_expression, opf::string_property("x"));
    opf::object* total = m.create(type::column, parent, "TOTAL");
    (void)k.setType(total, c.integer);
    (void)m.set(total, computed_value, opf::string_property("ID + 1"));
    opf::object* key = m.create(type::key_constraint, parent, "PK_P");
    if (key != nullptr) (void)m.set(key, key_type, opf::short_property(1));
    opf::object* index = m.create(type::index, parent, "IX_P");
    if (index != nullptr) {
        opf::object* member = m.create(type::index_member, index);
        if (member != nullptr) (void)m.set(member, index_member_column, opf::reference_property(label));
    }
    opf::object* child = m.create(type::table, nullptr, "C");
    (void)m.create(type::column, child, "VALUE");
    opf::object* relation = m.create(type::relation, child, "R");
    if (relation != nullptr) (void)m.set(relation, parent_table, opf::reference_property(parent));
    m.commit();
}

void collect(opf::object* o, std::vector<opf::object*>& out) {
    out.push_back(o);
    for (opf::object* child : o->children()) collect(child, out);
}

std::string describe(const opf::object* o, const opf::semantic& hook, std::uint32_t property_id, bool with_value) {
    std::ostringstream text;
    text << "type " << o->type() << ", hook " << hook.id() << ", property " << property_id
         << (with_value ? ", with its value" : ", without a value");
    return text.str();
}

// Calls `check(kind, every object of the kind's model)` for a model of each
// database kind, built alike.
template <typename Check>
void forEachKindModel(Check check) {
    for (const kind_case& c : {kind_case{sql_server_2012, "int", "varchar"}, kind_case{db2_luw, "INTEGER", "VARCHAR"},
                               kind_case{mysql, "INT", "VARCHAR"}, kind_case{oracle_11g, "NUMBER", "VARCHAR2"}}) {
        nbx_test::kind_model k(c.kind);
        build(k, c);
        std::vector<opf::object*> objects;
        collect(k.m.root(), objects);
        check(c.kind, objects);
    }
}

// Calls `visit` for every read hook of the object's type, every property of
// the type, and a read with and without the property's present value.
template <typename Visit>
void forEachHookRead(opf::object* o, Visit visit) {
    const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
    std::vector<opf::semantic_ptr> hooks;
    if (meta == nullptr || !meta->semantics(opf::semantic_kind::post_prop_get, hooks)) return;
    for (const opf::meta_property* property : meta->all_properties()) {
        const std::uint32_t id = property->id();
        const std::shared_ptr<opf::abstract_property> read = o->get_property(id);
        for (const bool with_value : {false, true}) {
            if (with_value && read == nullptr) continue;
            for (const opf::semantic_ptr& semantic : hooks) {
                auto* hook = dynamic_cast<opf::post_prop_get_semantic*>(semantic.get());
                if (hook != nullptr) visit(*semantic, *hook, id, with_value ? read.get() : nullptr, with_value);
            }
        }
    }
}

// Every hook that does not ask for the read leaves the candidate alone.
void expectHooksThatPassLeaveTheValue(opf::object* o, std::vector<std::string>& faults) {
    forEachHookRead(o, [&](const opf::semantic& semantic, opf::post_prop_get_semantic& hook, std::uint32_t id,
                           const opf::abstract_property* read, bool with_value) {
        if (hook.reads(id, with_value)) return;
        std::unique_ptr<opf::abstract_property> candidate(with_value ? read->clone() : nullptr);
        const opf::abstract_property* before = candidate.get();
        const bool answered = hook.do_it(o, id, candidate);
        const bool unchanged = candidate.get() == before && (before == nullptr || candidate->equals(read));
        if (!answered || !unchanged) faults.push_back(describe(o, semantic, id, with_value));
    });
}

TEST(ReadHookFilter, AHookThatDoesNotAskForAReadWouldHaveLeftItsValueAlone) {
    forEachKindModel([](auto kind, const std::vector<opf::object*>& objects) {
        std::vector<std::string> faults;
        for (opf::object* o : objects) expectHooksThatPassLeaveTheValue(o, faults);
        EXPECT_TRUE(faults.empty()) << "kind " << kind << ": " << faults.size() << " reads, the first "
                                    << (faults.empty() ? std::string() : faults.front());
    });
}

// Every hook declared to only shape values, as a whole or for the property,
// records no change when it reads a property it asks for; `asked` counts the
// reads tried.
void expectShapingHooksChangeNothing(opf::object* o, std::vector<std::string>& faults, int& asked) {
    forEachHookRead(o, [&](const opf::semantic& semantic, opf::post_prop_get_semantic& hook, std::uint32_t id,
                           const opf::abstract_property* read, bool with_value) {
        if ((!opf::is_shaping_read_hook(hook.id()) && !hook.only_shapes(id)) || !hook.reads(id, with_value)) return;
        ++asked;
        std::unique_ptr<opf::abstract_property> candidate(with_value ? read->clone() : nullptr);
        const std::uint64_t stamp = o->model()->change_stamp();
        const bool answered = hook.do_it(o, id, candidate);
        if (!answered || o->model()->change_stamp() != stamp) faults.push_back(describe(o, semantic, id, with_value));
    });
}

TEST(ReadHookFilter, AHookDeclaredToOnlyShapeValuesChangesNothingWhenItReads) {
    forEachKindModel([](auto kind, const std::vector<opf::object*>& objects) {
        std::vector<std::string> faults;
        int asked = 0;
        for (opf::object* o : objects) expectShapingHooksChangeNothing(o, faults, asked);
        EXPECT_GT(asked, 0) << "kind " << kind << ": no declared hook was asked";
        EXPECT_TRUE(faults.empty()) << "kind " << kind << ": " << faults.size() << " reads, the first "
                                    << (faults.empty() ? std::string() : faults.front());
    });
}

}  // namespace
