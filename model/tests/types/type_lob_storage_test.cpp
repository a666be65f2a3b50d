// An Oracle column comes to hold a LOB or a VARRAY without a change of its
// own datatype when the Type it names, or the Type an alias it names stands
// for, becomes a VARRAY or takes a LOB as its base type: the column then has
// its LOB storage, as one whose datatype was set to such a Type has, and
// undo takes the storage back with the change.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "hooks/columns/column.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "type_fixture.h"
#include "validate_invariant.h"

namespace {

using nbx::columns::NBXColumn;
using nbx_test::type_model;
namespace ids = nbx_test::type_ids;
namespace type = nbx::meta_type;

constexpr std::int32_t object_kind = 2;
constexpr std::int32_t varray_kind = 3;

struct lob_case {
    const char* what;
    // Builds the Types and returns the one the column names.
    std::function<opf::object*(type_model&)> build;
    // The change of a Type (never of the column) that makes the column a LOB item.
    std::function<bool(type_model&)> change;
};

opf::object* named(type_model& t, const char* name) {
    for (opf::object* o : t.m.root()->children())
        if (o->type() == type::type && opf::object_name(o) == name) return o;
    return nullptr;
}

bool becomeVarrayOfNumber(type_model& t, const char* name) {
    opf::object* u = named(t, name);
    return u != nullptr && t.m.set(u, ids::type_kind, opf::int_property(varray_kind)) &&
           t.use(u, t.typeNamed("NUMBER"));
}

const lob_case lob_cases[] = {
    {"the column's Type becomes a VARRAY",
     [](type_model& t) { return t.userType("U", object_kind); },
     [](type_model& t) { return becomeVarrayOfNumber(t, "U"); }},
    {"the Type the column's alias stands for becomes a VARRAY",
     [](type_model& t) { return t.alias("A", t.userType("U", object_kind)); },
     [](type_model& t) { return becomeVarrayOfNumber(t, "U"); }},
    {"the Type at the end of two aliases becomes a VARRAY",
     [](type_model& t) { return t.alias("A2", t.alias("A1", t.userType("U", object_kind))); },
     [](type_model& t) { return becomeVarrayOfNumber(t, "U"); }},
    {"the column's alias takes a CLOB as its base type",
     [](type_model& t) { return t.alias("A", t.typeNamed("NUMBER")); },
     [](type_model& t) { return t.use(named(t, "A"), t.typeNamed("CLOB")); }},
    {"an alias the column's alias names takes a CLOB as its base type",
     [](type_model& t) { return t.alias("A2", t.alias("A1", t.typeNamed("NUMBER"))); },
     [](type_model& t) { return t.use(named(t, "A1"), t.typeNamed("CLOB")); }},
};

void PrintTo(const lob_case& c, std::ostream* os) { *os << c.what; }

class TypeChangeMakesALobColumn : public ::testing::TestWithParam<lob_case> {};

TEST_P(TypeChangeMakesALobColumn, TheColumnGetsItsLobStorageAndUndoTakesItBack) {
    const lob_case& c = GetParam();
    type_model t(type::oracle_11g);
    opf::object* column = t.column(t.table("T"), "C");
    opf::object* datatype = c.build(t);
    ASSERT_NE(datatype, nullptr);
    ASSERT_TRUE(t.use(column, datatype));
    t.m.commit();
    ASSERT_FALSE(NBXColumn::isLobItem(column));
    ASSERT_EQ(column->num_children_of_type(type::lob_storage), 0U);
    const std::string before = t.m.bytesWithoutIdCounter();

    ASSERT_TRUE(c.change(t));
    t.m.commit();
    ASSERT_TRUE(NBXColumn::isLobItem(column));
    EXPECT_EQ(column->num_children_of_type(type::lob_storage), 1U);
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report)) << report;

    t.m.model().undo();
    EXPECT_EQ(column->num_children_of_type(type::lob_storage), 0U);
    EXPECT_EQ(t.m.bytesWithoutIdCounter(), before);
    t.m.model().redo();
    EXPECT_EQ(column->num_children_of_type(type::lob_storage), 1U);
}

INSTANTIATE_TEST_SUITE_P(Changes, TypeChangeMakesALobColumn, ::testing::ValuesIn(lob_cases),
                         [](const ::testing::TestParamInfo<lob_case>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p != '\0'; ++p)
                                 if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) name += *p;
                             return name;
                         });

}  // namespace
