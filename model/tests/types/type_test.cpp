// User-defined Types: kinds and the properties each kind allows, supertypes,
// enumeration values, completeness sentences and the question asked before
// an object Type takes another kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/type.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/user_types.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "type_fixture.h"
#include "validate_invariant.h"

namespace {

using nbx::database_objects::NBXType;
using nbx_test::type_model;
namespace ids = nbx_test::type_ids;
namespace type = nbx::meta_type;

// Registers a handler for the time of a test, and forgets it afterwards.
struct handler_scope {
    handler_scope(nbx::NBXException::ExceptionType kind, nbx::NBXException::handler h) : kind_(kind) {
        nbx::NBXException::setExceptionHandler(kind, std::move(h));
    }
    ~handler_scope() { nbx::NBXException::setExceptionHandler(kind_, {}); }
    nbx::NBXException::ExceptionType kind_;
};

TEST(Type, ANewTypeIsAnAliasOfTheDefaultColumnTemplatesDatatype) {
    type_model t(type::oracle_11g);
    opf::object* fresh = t.m.create(type::type, nullptr, "T");
    EXPECT_EQ(NBXType::typeType(fresh), NBXType::Alias);
    EXPECT_TRUE(NBXType::allowsPropToBeSet(fresh, ids::datatype));
    EXPECT_TRUE(NBXType::allowsPropToBeSet(fresh, ids::generate_as));
    const opf::object* domain = nbx::NBXModel::defaultDomain(&t.m.model(), type::column_template);
    ASSERT_NE(domain, nullptr);
    opf::object* expected = nbx::NBXObject::referenceProp(domain, ids::datatype);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(nbx::NBXObject::referenceProp(fresh, ids::datatype), expected);
    EXPECT_EQ(NBXType::resolveBuiltinType(fresh), expected);
    EXPECT_TRUE(NBXType::final(fresh));
    EXPECT_TRUE(NBXType::instantiable(fresh));
}

// What the Type page reads (nbx/user_types.h): a supertype never offered
// to a Type below it, flags read as the page shows them.
TEST(Type, ThePublicReadsFollowTheKindSupertypeAndFlags) {
    type_model t(type::oracle_11g);
    opf::object* base = t.userType("BASE", 2);
    opf::object* derived = t.userType("DERIVED", 2);
    ASSERT_TRUE(base != nullptr && derived != nullptr);
    ASSERT_TRUE(t.m.set(derived, ids::extends_type, opf::reference_property(base)));
    using nbx::NBXUserTypes;
    EXPECT_TRUE(NBXUserTypes::isType(base));
    EXPECT_EQ(NBXUserTypes::kind(base), NBXUserTypes::object);
    EXPECT_EQ(NBXUserTypes::supertype(derived), base);
    EXPECT_EQ(NBXUserTypes::supertype(base), nullptr);
    // DERIVED uses BASE (it extends it), so BASE may not be placed under DERIVED.
    EXPECT_TRUE(NBXUserTypes::usesType(derived, base));
    EXPECT_FALSE(NBXUserTypes::usesType(base, derived));
    EXPECT_TRUE(NBXUserTypes::usesType(base, base));
    EXPECT_TRUE(NBXUserTypes::isFinal(base)) << "unset reads as final";
    EXPECT_TRUE(NBXUserTypes::isInstantiable(base));
    ASSERT_TRUE(t.m.set(base, ids::final_type, opf::bool_property(false)));
    ASSERT_TRUE(t.m.set(base, 228, opf::bool_property(true)));
    EXPECT_FALSE(NBXUserTypes::isFinal(base));
    EXPECT_FALSE(NBXUserTypes::isInstantiable(base));
    EXPECT_FALSE(NBXUserTypes::isInternal(base));
    EXPECT_EQ(NBXUserTypes::kind(t.m.create(type::type, nullptr, "FRESH")), NBXUserTypes::alias);
}

TEST(Type, EachKindAllowsItsOwnProperties) {
    struct row {
        std::int32_t kind;
        std::uint32_t property;
        bool allowed;
    };
    const row rows[] = {
        {2, ids::extends_type, true},   {3, ids::extends_type, false},   {3, ids::varray_length, true},
        {4, ids::varray_length, false}, {3, ids::datatype, true},        {4, ids::datatype, true},
        {5, ids::datatype, true},       {2, ids::datatype, false},       {6, ids::datatype, false},
        {5, ids::generate_as, true},    {2, ids::generate_as, false},    {6, ids::enum_values, true},
        {5, ids::enum_values, false},   {7, ids::assembly, true},        {2, ids::assembly, false},
        {7, ids::input_function, true}, {6, ids::input_function, false}, {2, 39 /* Comment */, true},
    };
    type_model t(type::oracle_11g);
    for (const row& r : rows) {
        opf::object* u = t.userType(("T" + std::to_string(r.kind) + "_" + std::to_string(r.property)).c_str(), r.kind);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(NBXType::allowsPropToBeSet(u, r.property), r.allowed) << r.kind << " " << r.property;
        EXPECT_EQ(nbx::NBXObject::allowsPropToBeSet(u, r.property), r.allowed) << r.kind << " " << r.property;
    }
}

// A kind change takes away the values only the old kind may have.
TEST(Type, AKindChangeRemovesWhatTheNewKindDoesNotAllow) {
    type_model t(type::oracle_11g);
    opf::object* base = t.userType("BASE", 2);
    opf::object* object_type = t.userType("O", 2);
    ASSERT_TRUE(t.m.set(object_type, ids::extends_type, opf::reference_property(base)));
    ASSERT_TRUE(t.setEnum(t.userType("E", 6), {"a"}));
    ASSERT_TRUE(t.m.set(object_type, ids::type_kind, opf::int_property(3)));
    EXPECT_FALSE(object_type->has_local_property(ids::extends_type));
    EXPECT_TRUE(object_type->is_not_inheritable(ids::extends_type));
    opf::object* e = opf::child_by_name(t.m.root(), "E", type::type, false);
    ASSERT_TRUE(t.m.set(e, ids::type_kind, opf::int_property(5)));
    EXPECT_FALSE(e->has_local_property(ids::enum_values));
    t.m.commit();
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model()));
}

TEST(Type, SettingAnyKindDeletesTheChildrenAndATableTypeGetsATypeTable) {
    type_model t(type::oracle_11g);
    opf::object* o = t.userType("O", 2);
    ASSERT_NE(t.attribute(o, "A"), nullptr);
    ASSERT_NE(t.attribute(o, "B"), nullptr);
    ASSERT_TRUE(t.m.set(o, ids::type_kind, opf::int_property(2)));  // the same kind
    EXPECT_EQ(o->num_children_of_type(type::type_attribute), 0u);
    ASSERT_TRUE(t.m.set(o, ids::type_kind, opf::int_property(4)));
    ASSERT_EQ(o->num_children_of_type(type::type_table), 1u);
    EXPECT_EQ(opf::object_name(o->child_at(type::type_table, 0)), "Type_Table");
    ASSERT_TRUE(t.m.set(o, ids::type_kind, opf::int_property(5)));
    EXPECT_EQ(o->num_children_of_type(type::type_table), 0u);
}

TEST(Type, NoTypeTableIsMadeWhileAMergeOrPasteRuns) {
    for (const auto state : {nbx::NBXModel::Merging, nbx::NBXModel::DragDropOrPaste}) {
        type_model t(type::oracle_11g);
        opf::object* o = t.userType("O", 5);
        t.m.begin();
        (void)nbx::NBXModel::setModelState(&t.m.model(), state);
        ASSERT_TRUE(t.m.set(o, ids::type_kind, opf::int_property(4)));
        EXPECT_EQ(o->num_children_of_type(type::type_table), 0u) << state;
        (void)nbx::NBXModel::setModelState(&t.m.model(), nbx::NBXModel::Normal);
    }
}

// Two typed top-level tables depend on the object Type: one question lists
// both, and No keeps the kind and the attributes.
TEST(Type, AnObjectTypeThatTablesUseAsksBeforeItTakesAnotherKind) {
    type_model t(type::oracle_11g);
    opf::object* o = t.userType("ADDRESS_T", 2);
    ASSERT_NE(t.attribute(o, "STREET"), nullptr);
    ASSERT_TRUE(t.use(t.table("HOMES"), o));
    ASSERT_TRUE(t.use(t.table("OFFICES"), o));
    t.m.commit();
    std::vector<std::string> asked;
    std::int32_t answer = 3;
    handler_scope scope(nbx::NBXException::ObjectTypeChanged, [&](nbx::NBXException::exception_data& data) {
        asked.push_back(dynamic_cast<nbx::NBXException::NBXObjectTypeChangedException&>(data).text());
        return answer;
    });
    EXPECT_FALSE(t.m.set(o, ids::type_kind, opf::int_property(5)));
    t.m.commit();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(
        asked[0],
        "Changing the type of Type ADDRESS_T:\r\nThe following object(s) depend on it being of type Object:\r\n\r\n"
        "Column : HOMES\r\nColumn : OFFICES\r\n\r\nWould you like to make the changes anyway?");
    EXPECT_EQ(NBXType::typeType(o), NBXType::Object);
    EXPECT_EQ(o->num_children_of_type(type::type_attribute), 1u);
    answer = 1;
    EXPECT_TRUE(t.m.set(o, ids::type_kind, opf::int_property(5)));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(NBXType::typeType(o), NBXType::Alias);
}

TEST(Type, ASupertypeThatWouldCloseACircleIsRefused) {
    type_model t(type::oracle_11g);
    opf::object* a = t.userType("A", 2);
    opf::object* b = t.userType("B", 2);
    opf::object* c = t.userType("C", 2);
    ASSERT_TRUE(t.m.set(b, ids::extends_type, opf::reference_property(a)));
    ASSERT_TRUE(t.m.set(c, ids::extends_type, opf::reference_property(b)));
    t.m.commit();
    EXPECT_TRUE(NBXType::extendsType(c, a));
    EXPECT_FALSE(NBXType::extendsType(a, c));
    EXPECT_FALSE(t.m.set(a, ids::extends_type, opf::reference_property(c)));
    EXPECT_FALSE(t.m.set(a, ids::extends_type, opf::reference_property(a)));
    t.m.commit();
    EXPECT_EQ(NBXType::extends(a), nullptr);
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model()));
}

TEST(Type, ASubtypeFollowsWhatHappensToItsSupertype) {
    type_model t(type::oracle_11g);
    opf::object* top = t.userType("TOP", 2);
    opf::object* middle = t.userType("MIDDLE", 2);
    opf::object* leaf = t.userType("LEAF", 2);
    ASSERT_TRUE(t.m.set(top, ids::final_type, opf::bool_property(false)));
    ASSERT_TRUE(t.m.set(middle, ids::final_type, opf::bool_property(false)));
    ASSERT_TRUE(t.m.set(middle, ids::extends_type, opf::reference_property(top)));
    ASSERT_TRUE(t.m.set(leaf, ids::extends_type, opf::reference_property(middle)));
    t.m.commit();
    // Deleted: the subtype takes the supertype's supertype.
    t.m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(middle));
    t.m.commit();
    EXPECT_EQ(NBXType::extends(leaf), top);
    // Final: the link goes.
    ASSERT_TRUE(t.m.set(top, ids::final_type, opf::bool_property(true)));
    t.m.commit();
    EXPECT_EQ(NBXType::extends(leaf), nullptr);
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model()));
}

TEST(Type, ASupertypeThatStopsBeingAnObjectTypeHandsOnItsOwnSupertype) {
    type_model t(type::oracle_11g);
    opf::object* top = t.userType("TOP", 2);
    opf::object* middle = t.userType("MIDDLE", 2);
    opf::object* leaf = t.userType("LEAF", 2);
    ASSERT_TRUE(t.m.set(middle, ids::extends_type, opf::reference_property(top)));
    ASSERT_TRUE(t.m.set(leaf, ids::extends_type, opf::reference_property(middle)));
    ASSERT_TRUE(t.m.set(middle, ids::type_kind, opf::int_property(5)));
    t.m.commit();
    EXPECT_EQ(NBXType::extends(leaf), top);
    ASSERT_TRUE(t.m.set(top, ids::type_kind, opf::int_property(5)));
    EXPECT_EQ(NBXType::extends(leaf), nullptr);
}

TEST(Type, EnumValuesKeepTheirOrderAndSettingThemMakesAnEnum) {
    type_model t(type::mysql_5_5);
    opf::object* u = t.userType("COLOUR", 5);
    std::vector<std::string> values;
    EXPECT_FALSE(NBXType::enumValues(u, values));
    t.m.begin();
    ASSERT_TRUE(NBXType::setEnumValues(u, {"red", "green", "blue"}));
    EXPECT_EQ(NBXType::typeType(u), NBXType::Enum);
    ASSERT_TRUE(NBXType::enumValues(u, values));
    EXPECT_EQ(values, (std::vector<std::string>{"red", "green", "blue"}));
}

TEST(Type, CompletenessSentencesPerKind) {
    struct row {
        std::uint32_t kind_of_model;
        std::int32_t kind;
        const char* name;
        std::vector<std::string> enum_values;
        bool with_attribute;
        const char* expected;  // empty: complete
    };
    const row rows[] = {
        {type::oracle_11g, 0, "K0", {}, false, "Type K0 has not been assigned a type."},
        {type::oracle_11g, 2, "OBJ", {}, false, "Object Type OBJ does not have any attributes."},
        {type::oracle_11g, 2, "OBJ", {}, true, ""},
        {type::oracle_11g, 2, "XMLTYPE", {}, false, ""},
        {type::oracle_11g, 2, "XmlType", {}, false, "Object Type XmlType does not have any attributes."},
        {type::oracle_11g, 6, "E", {}, false, "Enum Type E has no enum values."},
        {type::oracle_11g, 6, "E", {"a", "A"}, false, ""},
        {type::oracle_11g, 6, "E", {"a", "b", "a"}, false, "Enum Type E has duplicate enum values."},
        {type::oracle_11g, 7, "X", {}, false, "X has not been assigned an assembly."},
        {type::postgresql_9_3, 7, "X", {}, false, "X doesn't have an input or output function."},
        {type::db2_luw_9_7, 3, "V", {}, false, "Type V has not been assigned a datatype."},
    };
    for (const row& r : rows) {
        type_model t(r.kind_of_model);
        opf::object* u = t.userType(r.name, r.kind);
        ASSERT_NE(u, nullptr) << r.name;
        if (!r.enum_values.empty()) {
            ASSERT_TRUE(t.setEnum(u, r.enum_values));
        }
        if (r.with_attribute) {
            ASSERT_NE(t.attribute(u, "A"), nullptr);
        }
        t.m.commit();
        std::string reasons;
        const bool complete = NBXType::isComplete(u, &reasons);
        EXPECT_EQ(reasons, r.expected) << r.name << " kind " << r.kind;
        EXPECT_EQ(complete, std::string(r.expected).empty()) << r.name;
        EXPECT_EQ(NBXType::isComplete(u, nullptr), complete) << r.name;
    }
}

// A varray without a length in Oracle gets both sentences, one per line; the
// DB2 default length counts as a length.
TEST(Type, ReasonsAreSeparatedByLineFeedsAndTheDb2VarrayLengthCounts) {
    type_model oracle(type::oracle_11g);
    opf::object* v = oracle.userType("V", 3);
    oracle.m.commit();
    std::string reasons = "earlier";
    EXPECT_FALSE(NBXType::isComplete(v, &reasons));
    EXPECT_EQ(reasons,
              "earlier\nVarray Type V has not been assigned a length.\nType V has not been assigned a datatype.");
    std::string through_dispatch;
    EXPECT_FALSE(nbx::NBXObject::isComplete(v, &through_dispatch, false));
    EXPECT_EQ(through_dispatch,
              "Varray Type V has not been assigned a length.\nType V has not been assigned a datatype.");

    type_model db2(type::db2_luw_9_7);
    opf::object* d = db2.userType("V", 3);
    ASSERT_TRUE(db2.use(d, db2.typeNamed("INTEGER")));
    db2.m.commit();
    std::string none;
    EXPECT_TRUE(NBXType::isComplete(d, &none)) << none;
    EXPECT_EQ(NBXType::varrayLength(d), "2147483647");
}

TEST(Type, ValidValuesAreRequiredOfMySqlSetAndEnumAndTheirAliases) {
    type_model mysql(type::mysql_5_5);
    opf::object* set = mysql.userType("set", 1);
    EXPECT_TRUE(NBXType::requiresValidValues(set));
    EXPECT_TRUE(NBXType::requiresValidValues(mysql.alias("MY_SET", set)));
    EXPECT_FALSE(NBXType::requiresValidValues(mysql.typeNamed("int")));
    EXPECT_FALSE(NBXType::requiresValidValues(nullptr));
    type_model oracle(type::oracle_11g);
    EXPECT_FALSE(NBXType::requiresValidValues(oracle.userType("SET", 1)));
}

TEST(Type, FiltersKeepTypesOfOneKindOrThoseNotBuiltIn) {
    type_model t(type::oracle_11g);
    opf::object* o = t.userType("O", 2);
    opf::object* table = t.table("T");
    const NBXType::type_type_filter_type objects_only(NBXType::Object);
    const NBXType::not_builtin_filter user_defined;
    EXPECT_FALSE(objects_only.do_it(o));
    EXPECT_TRUE(objects_only.do_it(t.typeNamed("NUMBER")));
    EXPECT_TRUE(objects_only.do_it(table));
    EXPECT_FALSE(user_defined.do_it(o));
    EXPECT_TRUE(user_defined.do_it(t.typeNamed("NUMBER")));
    EXPECT_TRUE(user_defined.do_it(table));
}

TEST(Type, AKindChangeIsUndoneByteForByte) {
    type_model t(type::oracle_11g);
    opf::object* o = t.userType("O", 2);
    ASSERT_NE(t.attribute(o, "A"), nullptr);
    t.m.commit();
    const std::string before = t.m.bytesWithoutIdCounter();
    ASSERT_TRUE(t.m.set(o, ids::type_kind, opf::int_property(4)));
    t.m.commit();
    t.m.model().undo();
    EXPECT_EQ(t.m.bytesWithoutIdCounter(), before);
}

// The built-in Type a datatype resolves to, its aliases followed: none at
// the end of a walk that meets no Type, a Type of another kind or a circle.
TEST(Type, ADatatypeResolvesThroughItsAliasesToABuiltinTypeOrNone) {
    type_model t(type::oracle_11g);
    opf::object* number = t.typeNamed("NUMBER");
    ASSERT_NE(number, nullptr);
    opf::object* rows = t.userType("ROWS_T", NBXType::Table);
    opf::object* point = t.userType("POINT_T", NBXType::Object);
    opf::object* first = t.alias("FIRST_T", nullptr);
    opf::object* second = t.alias("SECOND_T", first);
    ASSERT_TRUE(t.use(first, second));
    struct row {
        const char* what;
        const opf::object* datatype;
        const opf::object* builtin;
    };
    const row cases[] = {
        {"no datatype", nullptr, nullptr},
        {"an object that is no Type", t.table("T"), nullptr},
        {"a built-in Type", number, number},
        {"aliases of a built-in Type", t.alias("AMOUNT_T", t.alias("MONEY_T", number)), number},
        {"a table Type", rows, nullptr},
        {"an alias of an object Type", t.alias("PLACE_T", point), nullptr},
        {"an alias of an alias of a table Type", t.alias("MORE_T", t.alias("SOME_T", rows)), nullptr},
        {"aliases naming each other", second, nullptr},
    };
    for (const row& r : cases) EXPECT_EQ(NBXType::resolveBuiltinType(r.datatype), r.builtin) << r.what;
}

}  // namespace

