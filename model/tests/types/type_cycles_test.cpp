// A model file may hold circles the edits never make: supertypes that extend
// each other, alias Types that name each other. Every walk over them ends
// with an answer.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "catalog/object_queries.h"
#include "damaged_model.h"
#include "hooks/columns/attribute.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "type_fixture.h"

namespace {

using nbx::database_objects::NBXType;
using nbx::database_objects::NBXTypeUser;
using nbx::database_objects::NBXTypeUserProperties;
using nbx_test::type_model;
namespace ids = nbx_test::type_ids;
namespace type = nbx::meta_type;

// Points the first value of the property that references `from` at `to`.
void retarget(std::string& xml, std::uint32_t property_id, std::uint32_t from, std::uint32_t to) {
    if (nbx_test::replaceReference(xml, property_id, from, to)) return;
    ADD_FAILURE() << "no property " << property_id << " references " << from;
}

struct circles {
    circles() {
        opf::object* a = t.userType("A", 2);
        opf::object* b = t.userType("B", 2);
        opf::object* z = t.userType("Z", 2);
        for (opf::object* o : {a, b, z}) {
            EXPECT_NE(t.attribute(o, "X"), nullptr);
            EXPECT_TRUE(t.m.set(o, ids::final_type, opf::bool_property(false)));
        }
        EXPECT_TRUE(t.m.set(b, ids::extends_type, opf::reference_property(a)));
        EXPECT_TRUE(t.m.set(a, ids::extends_type, opf::reference_property(z)));
        opf::object* x = t.alias("X_ALIAS", t.typeNamed("VARCHAR2"));
        opf::object* q = t.alias("Q", x);
        opf::object* p = t.alias("P", q);
        opf::object* c = t.column(t.table("T"), "C");
        EXPECT_TRUE(t.use(c, p));
        t.m.commit();
        const std::uint32_t b_id = b->id(), z_id = z->id(), p_id = p->id(), x_id = x->id();
        loaded = std::make_unique<nbx_test::damaged_model>(t.m.model(), [&](std::string& xml) {
            retarget(xml, ids::extends_type, z_id, b_id);  // A extends B extends A
            retarget(xml, ids::datatype, x_id, p_id);      // P names Q names P
        });
    }
    opf::object* named(const char* name, std::uint32_t meta) const {
        return opf::child_by_name(loaded->get()->as_object(), name, meta, false);
    }

    type_model t{type::oracle_11g};
    std::unique_ptr<nbx_test::damaged_model> loaded;
};

TEST(TypeCycles, WalksOverSupertypesThatExtendEachOtherEnd) {
    circles c;
    ASSERT_NE(c.loaded->get(), nullptr);
    opf::object* a = c.named("A", type::type);
    opf::object* b = c.named("B", type::type);
    opf::object* z = c.named("Z", type::type);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(NBXType::extends(a), b);
    ASSERT_EQ(NBXType::extends(b), a);
    EXPECT_TRUE(NBXType::extendsType(a, b));
    EXPECT_TRUE(NBXType::extendsType(a, a));
    EXPECT_FALSE(NBXType::extendsType(a, z));
    EXPECT_FALSE(NBXType::usesType(b, z));
    EXPECT_EQ(nbx::columns::NBXAttribute::findInExtendedTypes("MISSING", a), nullptr);
    std::string reasons;
    EXPECT_TRUE(NBXType::isComplete(a, &reasons)) << reasons;
    // Naming a third Type as supertype of one on the circle is refused, not looped over.
    c.loaded->get()->begin_transaction("Extend");
    EXPECT_FALSE(z->set_property(ids::extends_type, opf::reference_property(a)) && NBXType::extendsType(a, z));
    if (c.loaded->get()->in_transaction()) c.loaded->get()->rollback_all_transactions();
}

TEST(TypeCycles, ReadsThroughAliasesThatNameEachOtherEnd) {
    circles c;
    ASSERT_NE(c.loaded->get(), nullptr);
    opf::object* p = c.named("P", type::type);
    ASSERT_NE(p, nullptr);
    opf::object* table = c.loaded->table("T");
    ASSERT_NE(table, nullptr);
    opf::object* column = opf::child_by_name(table, "C", type::column, false);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(NBXType::resolveBuiltinType(p), nullptr);
    EXPECT_EQ(NBXType::resolveAliases(p), nullptr);
    EXPECT_FALSE(NBXType::resolvesToTableType(p));
    EXPECT_FALSE(NBXType::requiresValidValues(p));
    EXPECT_EQ(NBXTypeUser::builtinType(column), nullptr);
    EXPECT_FALSE(NBXTypeUser::isLob(column));
    EXPECT_FALSE(NBXTypeUser::canBePartitionKeyColumn(column));
    EXPECT_FALSE(NBXTypeUserProperties::isRef(column));
    EXPECT_EQ(NBXTypeUserProperties::datatypeLength(column), 0);
    EXPECT_EQ(NBXTypeUserProperties::datatypePrecis(column), 0);
    std::string text;
    column->get_property_as_string(ids::length, text);
    column->get_property_as_string(ids::precision, text);
    column->get_property_as_string(ids::datatype, text);
    bool semantics = true;
    EXPECT_FALSE(NBXTypeUserProperties::charSemantics(column, semantics));
    std::string reasons;
    (void)NBXTypeUser::isDatatypeComplete(column, &reasons);
    (void)NBXType::isComplete(p, &reasons);
    (void)NBXTypeUser::allowsPropToBeSet(column, ids::length);
}

}  // namespace
