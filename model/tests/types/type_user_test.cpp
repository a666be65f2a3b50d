// Datatype users: the defaults a new datatype brings, which datatype
// properties they may set, observation of user-defined Types, what happens
// when a used Type goes, completeness and the datatype classes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_datatype.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/rule_run_memo.h"
#include "type_fixture.h"
#include "validate_invariant.h"

namespace {

using nbx::database_objects::NBXType;
using nbx::database_objects::NBXTypeUser;
using nbx_test::type_model;
namespace ids = nbx_test::type_ids;
namespace type = nbx::meta_type;

// A built-in Type with a catalog entry made for the test.
opf::object* builtin(type_model& t, const char* name, bool allows_length, std::int32_t default_length,
                     bool allows_precision, std::int32_t default_precision, bool allows_scale,
                     std::int32_t default_scale) {
    opf::object* b = t.userType(name, 1);
    const nbx::NBXMetaDatatype entry(nullptr, name, "", allows_length, false, default_length, 0, 100, allows_precision,
                                     false, default_precision, 38, allows_scale, false, default_scale, 10, false);
    if (b == nullptr || !t.m.set(b, ids::meta_datatype, *nbx::newMetaDatatypeProperty(entry))) return nullptr;
    return b;
}

struct warnings {
    warnings() {
        nbx::NBXException::setExceptionHandler(
            nbx::NBXException::MessageBox, [this](nbx::NBXException::exception_data& data) {
                texts.push_back(dynamic_cast<nbx::NBXException::NBXMessageBoxException&>(data).text());
                return 0;
            });
    }
    ~warnings() { nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, {}); }
    std::vector<std::string> texts;
};

TEST(TypeUser, ANewBuiltinDatatypeBringsOneDefaultAndTakesWhatItDoesNotAllow) {
    type_model t(type::generic_database);
    opf::object* precise = builtin(t, "PRECISE", false, 0, true, 10, true, 0);
    opf::object* plain = builtin(t, "PLAIN", false, 0, false, 0, false, 0);
    opf::object* sized = builtin(t, "SIZED", true, 20, true, 5, false, 0);
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, precise));
    EXPECT_EQ(nbx::NBXObject::intProp(c, ids::precision), 10);
    EXPECT_FALSE(c->has_local_property(ids::length));
    ASSERT_TRUE(t.use(c, plain));
    EXPECT_FALSE(c->has_local_property(ids::precision));
    ASSERT_TRUE(t.use(c, sized));
    EXPECT_EQ(nbx::NBXObject::longlongProp(c, ids::length, nullptr), 20);
    EXPECT_FALSE(c->has_local_property(ids::precision)) << "only the first default is set";
    t.m.commit();
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model()));
}

// While rules run (a column taking its template), the defaults come from the
// catalog entry the run has learnt: the same as outside a run, for every
// built-in datatype, also right after another datatype's.
TEST(TypeUser, ADatatypeSetWhileRulesRunBringsTheDefaultsItBringsOutsideOne) {
    const auto dimensions = [](const opf::object* c) {
        std::string text;
        for (const std::uint32_t id : {ids::length, ids::precision, ids::scale}) {
            std::string shown = "-";
            if (c->has_local_property(id)) c->get_property_as_string(id, shown);
            text += shown + " ";
        }
        return text;
    };
    for (const std::uint32_t kind : {type::oracle_11g, type::sql_server_2008, type::postgresql_9_3}) {
        type_model t(kind);
        std::string expected;
        const int compared = nbx_test::takeEachTypeInAndOutsideARun(
            t, [&](const opf::object* outside, const opf::object*) { expected = dimensions(outside); },
            [&](const opf::object* inside, const opf::object* datatype) {
                EXPECT_EQ(dimensions(inside), expected) << kind << " " << opf::object_name(datatype);
            });
        EXPECT_GT(compared, 5) << kind;
    }
}

TEST(TypeUser, AnAliasDatatypeTakesTheLocalDimensionsAndSetsNone) {
    type_model t(type::oracle_11g);
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, t.typeNamed("NUMBER")));
    ASSERT_TRUE(t.m.set(c, ids::precision, opf::long_property(12)));
    ASSERT_TRUE(t.m.set(c, ids::scale, opf::long_property(2)));
    opf::object* money = t.alias("MONEY", t.typeNamed("NUMBER"));
    ASSERT_TRUE(t.use(c, money));
    EXPECT_FALSE(c->has_local_property(ids::precision));
    EXPECT_FALSE(c->has_local_property(ids::scale));
    EXPECT_FALSE(c->has_local_property(ids::length));
    t.m.commit();
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model()));
}

TEST(TypeUser, WhichDatatypePropertiesAUserMaySet) {
    struct row {
        const char* datatype;
        std::uint32_t property;
        bool allowed;
    };
    const row rows[] = {
        {"VARCHAR2", ids::length, true},      {"DATE", ids::length, false},
        {"NUMBER", ids::precision, true},     {"NUMBER", ids::scale, true},
        {"DATE", ids::precision, false},      {"VARCHAR2", ids::reference_type, false},
        {"VARCHAR2", ids::dimensions, false}, {"VARCHAR2", 39 /* Comment */, true},
    };
    for (const row& r : rows) {
        type_model t(type::oracle_11g);
        opf::object* c = t.column(t.table("T"), "C");
        ASSERT_TRUE(t.use(c, t.typeNamed(r.datatype))) << r.datatype;
        EXPECT_EQ(NBXTypeUser::allowsPropToBeSet(c, r.property), r.allowed) << r.datatype << " " << r.property;
    }
    type_model pg(type::postgresql_9_3);
    opf::object* c = pg.column(pg.table("T"), "C");
    EXPECT_TRUE(NBXTypeUser::allowsPropToBeSet(c, ids::dimensions));
}

// A column's rules ask about the datatype user's properties only where it
// may refuse one: every property it does not decide is allowed, of a column
// or a column template of whichever built-in datatype, and every property
// refused somewhere is one it decides.
TEST(TypeUser, APropertyItDoesNotDecideIsAllowedOfEveryUser) {
    constexpr std::uint32_t last_property = 3000;
    int refused = 0;
    for (const std::uint32_t kind :
         {type::oracle_11g, type::postgresql_9_3, type::sql_server_2008, type::db2_luw_9, type::mysql_5_7}) {
        type_model t(kind);
        std::vector<opf::object*> users = {t.column(t.table("T"), "C"),
                                           t.m.create(type::column_template, nullptr, "D")};
        std::vector<opf::object*> types;
        opf::children_by_type(t.m.root(), types, type::type);
        ASSERT_FALSE(types.empty()) << kind;
        for (opf::object* datatype : types) {
            for (opf::object* user : users) {
                if (!t.use(user, datatype)) continue;
                for (std::uint32_t id = 0; id <= last_property; ++id) {
                    const bool allowed = NBXTypeUser::allowsPropToBeSet(user, id);
                    if (!NBXTypeUser::decides(id)) {
                        EXPECT_TRUE(allowed) << kind << " " << opf::object_name(datatype) << " " << id;
                    } else if (!allowed) {
                        ++refused;
                    }
                }
            }
        }
    }
    EXPECT_GT(refused, 0) << "some datatype refuses some of the properties it decides";
}

TEST(TypeUser, AnAttributeCannotTakeTheTypeItBelongsTo) {
    type_model t(type::oracle_11g);
    opf::object* o = t.userType("PERSON_T", 2);
    opf::object* a = t.attribute(o, "FRIEND");
    warnings shown;
    EXPECT_FALSE(t.use(a, o));
    const std::string meta = nbx::NBXObject::metaName(a);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0],
              "Attempting to assign Type PERSON_T to " + meta +
                  " PERSON_T.FRIEND:\n\nOperation disallowed since the type is defined in terms of the " + meta + ".");
}

TEST(TypeUser, AUserOfADeletedTypeTakesItsSupertype) {
    type_model t(type::oracle_11g);
    opf::object* top = t.userType("TOP", 2);
    ASSERT_NE(t.attribute(top, "A"), nullptr);
    ASSERT_TRUE(t.m.set(top, ids::final_type, opf::bool_property(false)));
    opf::object* sub = t.userType("SUB", 2);
    ASSERT_TRUE(t.m.set(sub, ids::extends_type, opf::reference_property(top)));
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, sub));
    t.m.commit();
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model()));
    t.m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(sub));
    t.m.commit();
    EXPECT_EQ(nbx::NBXObject::referenceProp(c, ids::datatype), top);
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report)) << report;
}

TEST(TypeUser, RefCompletenessInOracleDependsOnTheConstraintType) {
    struct row {
        std::int16_t constraint;  // -1: none set
        const char* expected;
    };
    const row rows[] = {{-1, ""}, {1, ""}, {2, "REF "}, {0, "REF "}};
    for (const row& r : rows) {
        type_model t(type::oracle_11g);
        opf::object* ref = t.typeNamed("REF");
        if (ref == nullptr) ref = t.userType("REF", 1);
        opf::object* target = t.userType("PERSON_T", 2);
        ASSERT_NE(t.attribute(target, "A"), nullptr);
        opf::object* c = t.column(t.table("T"), "C");
        ASSERT_TRUE(t.use(c, ref));
        std::string reasons;
        EXPECT_FALSE(NBXTypeUser::isDatatypeComplete(c, &reasons));
        EXPECT_EQ(reasons, "REF " + nbx::NBXObject::metaName(c) + " T.C has not been assigned a REF type.");
        ASSERT_TRUE(t.m.set(c, ids::reference_type, opf::reference_property(target)));
        if (r.constraint >= 0) {
            ASSERT_TRUE(t.m.set(c, ids::ref_constraint, opf::short_property(r.constraint)));
        }
        reasons.clear();
        const bool complete = NBXTypeUser::isDatatypeComplete(c, &reasons);
        if (std::string(r.expected).empty()) {
            EXPECT_TRUE(complete) << r.constraint << ": " << reasons;
        } else {
            EXPECT_FALSE(complete) << r.constraint;
            EXPECT_EQ(reasons, "REF " + nbx::NBXObject::metaName(c) + " T.C has not been assigned an object table.");
        }
    }
}

TEST(TypeUser, ADatatypeWithoutARequiredLengthIsIncomplete) {
    type_model t(type::generic_database);
    opf::object* needs = t.userType("NEEDS", 1);
    const nbx::NBXMetaDatatype entry(nullptr, "NEEDS", "", true, true, 0, 0, 100, true, true, 0, 38, true, true, 0, 10,
                                     false);
    ASSERT_TRUE(t.m.set(needs, ids::meta_datatype, *nbx::newMetaDatatypeProperty(entry)));
    // An alias Type takes no dimensions from a template or the catalog.
    opf::object* c = t.alias("V", needs);
    std::string reasons;
    EXPECT_FALSE(NBXTypeUser::isDatatypeComplete(c, &reasons));
    const std::string head = nbx::NBXObject::metaName(c) + " V";
    EXPECT_EQ(reasons, head + " requires a value for datatype length.\n" + head +
                           " requires a value for datatype precision.\n" + head +
                           " requires a value for datatype scale.");
    EXPECT_FALSE(NBXTypeUser::isDatatypeComplete(c, nullptr));
    opf::object* none = t.column(t.table("U"), "D");
    ASSERT_TRUE(none->delete_property(ids::datatype));
    if (nbx::NBXObject::referenceProp(none, ids::datatype) == nullptr) {
        reasons.clear();
        EXPECT_FALSE(NBXTypeUser::isDatatypeComplete(none, &reasons));
        EXPECT_EQ(reasons, nbx::NBXObject::metaName(none) + " U.D has not been assigned a datatype.");
    }
}

TEST(TypeUser, PartitionKeyColumnsNeedAPlainBuiltinDatatype) {
    struct row {
        const char* datatype;
        int aliases;
        bool expected;
    };
    const row rows[] = {{"NUMBER", 0, true}, {"NUMBER", 2, true}, {"CLOB", 0, false},
                        {"ROWID", 0, false}, {"LONG", 0, false},  {"VARCHAR2", 1, true}};
    for (const row& r : rows) {
        type_model t(type::oracle_11g);
        opf::object* datatype = t.typeNamed(r.datatype);
        ASSERT_NE(datatype, nullptr) << r.datatype;
        for (int i = 0; i < r.aliases; ++i) datatype = t.alias(i == 0 ? "A1" : "A2", datatype);
        opf::object* c = t.column(t.table("T"), "C");
        ASSERT_TRUE(t.use(c, datatype));
        EXPECT_EQ(NBXTypeUser::canBePartitionKeyColumn(c), r.expected) << r.datatype << " " << r.aliases;
    }
    type_model t(type::oracle_11g);
    opf::object* o = t.userType("O", 2);
    ASSERT_NE(t.attribute(o, "A"), nullptr);
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, o));
    EXPECT_FALSE(NBXTypeUser::canBePartitionKeyColumn(c));
}

TEST(TypeUser, AnObjectTableIsOfferedObjectTypesOnlySortedIgnoringCase) {
    type_model t(type::oracle_11g);
    opf::object* b = t.userType("b_obj", 2);
    opf::object* a = t.userType("A_OBJ", 2);
    opf::object* hidden = t.userType("C_OBJ", 2);
    ASSERT_TRUE(t.m.set(hidden, ids::internal, opf::bool_property(true)));
    ASSERT_NE(t.userType("ALIAS_T", 5), nullptr);
    opf::object* table = t.table("T");
    ASSERT_TRUE(t.use(table, b));
    std::vector<opf::object*> offered;
    NBXTypeUser::fillContainerWithTypes(offered, table, &t.m.model());
    EXPECT_EQ(offered, (std::vector<opf::object*>{a, b}));
    std::vector<opf::object*> all;
    NBXTypeUser::fillContainerWithTypes(all, nullptr, &t.m.model());
    EXPECT_GT(all.size(), 3u);
    EXPECT_EQ(std::find(all.begin(), all.end(), hidden), all.end());
}

TEST(TypeUser, DatatypeClassesLookThroughAliases) {
    type_model t(type::sql_server_2012);
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, t.alias("D2", t.alias("D1", t.typeNamed("int")))));
    EXPECT_TRUE(NBXTypeUser::isIntegralType(c));
    EXPECT_TRUE(NBXTypeUser::isNumericType(c));
    EXPECT_FALSE(NBXTypeUser::isCharacterType(c));
    EXPECT_EQ(opf::object_name(NBXTypeUser::builtinType(c)), "int");
    opf::object* d = t.column(t.table("U"), "D");
    ASSERT_TRUE(t.use(d, t.typeNamed("varchar")));
    bool differ = true;
    EXPECT_TRUE(NBXTypeUser::isNumericType(std::vector<opf::object*>{c, d}, &differ));
    EXPECT_TRUE(differ);
    EXPECT_FALSE(NBXTypeUser::isNumericType(std::vector<opf::object*>{}, &differ));
    EXPECT_FALSE(differ);
}

// A column observes the alias Type it uses, so that the Type's changes
// reach it; it lets go when it takes another datatype.
TEST(TypeUser, AColumnObservesItsAliasTypeWhileItUsesIt) {
    type_model t(type::sql_server_2012);
    opf::object* alias = t.alias("NAME_T", t.typeNamed("varchar"));
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, alias));
    EXPECT_TRUE(alias->is_attached(static_cast<const opf::observer*>(c)));
    ASSERT_TRUE(t.use(c, t.typeNamed("int")));
    EXPECT_FALSE(alias->is_attached(static_cast<const opf::observer*>(c)));
    ASSERT_TRUE(t.use(c, alias));
    t.m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report)) << report;
}

}  // namespace

namespace {

// A datatype typed as text: each step starts from what the one before left.
TEST(TypeUser, ADatatypeTypedAsTextSetsTheTypeAndItsNumbers) {
    type_model t(type::oracle_11g);
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, t.typeNamed("NUMBER")));
    struct step {
        const char* text;
        bool accepted;
        const char* type;  // the column's Type afterwards
        std::int64_t length;
        std::int32_t precision, scale;
        bool local_precision;
    };
    for (const step& s : {
             step{"VARCHAR2(20)", true, "VARCHAR2", 20, 0, 0, false},
             step{"VARCHAR2(30)", true, "VARCHAR2", 30, 0, 0, false},
             step{"NUMBER(10,2)", true, "NUMBER", 0, 10, 2, true},
             step{"NO_SUCH_TYPE(5)", false, "NUMBER", 0, 10, 2, true},  // the column keeps what it had
             step{"NUMBER(12)", true, "NUMBER", 0, 12, 0, true},
         }) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(NBXTypeUser::setDatatypeFromString(c, s.text, type::oracle_11g), s.accepted);
        t.m.commit();
        opf::object* now = nullptr;
        ASSERT_TRUE(nbx::getObjectPropValue(c, ids::datatype, now));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(opf::object_name(now), s.type);
        if (s.length != 0) {
            EXPECT_EQ(nbx::NBXObject::longlongProp(c, ids::length, nullptr), s.length);
        }
        EXPECT_EQ(c->has_local_property(ids::precision), s.local_precision);
        if (s.local_precision) {
            EXPECT_EQ(nbx::NBXObject::intProp(c, ids::precision), s.precision);
        }
        EXPECT_EQ(c->has_local_property(ids::scale), s.scale != 0);
        if (s.scale != 0) {
            EXPECT_EQ(nbx::NBXObject::intProp(c, ids::scale), s.scale);
        }
    }
}

}  // namespace
