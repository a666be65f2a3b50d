// Functions, procedures and parameters: which options their DB2 z/OS type
// and language allow, what goes when those change, the signature texts
// built from the parameters, their defaults and their completeness.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXObject;

constexpr std::uint32_t db2_zos_9 = 230;
constexpr std::uint32_t routine_test_postgres_10 = 355;

constexpr std::uint32_t text = 167;
constexpr std::uint32_t parameters = 629;
constexpr std::uint32_t param_types_list = 939;
constexpr std::uint32_t returns_null = 764;
constexpr std::uint32_t volatility = 933;
constexpr std::uint32_t mode = 938;
constexpr std::uint32_t generate_name = 117;
constexpr std::uint32_t default_expression = 808;
constexpr std::uint32_t function_type = 1051;
constexpr std::uint32_t external_name = 1052;
constexpr std::uint32_t language = 1053;
constexpr std::uint32_t parameter_style = 1054;
constexpr std::uint32_t deterministic = 1055;
constexpr std::uint32_t access_type = 1057;
constexpr std::uint32_t external_action = 1058;
constexpr std::uint32_t scratchpad = 1061;
constexpr std::uint32_t scratchpad_length = 1062;
constexpr std::uint32_t asu_time = 1069;
constexpr std::uint32_t stay_resident = 1071;
constexpr std::uint32_t after_failure = 1074;
constexpr std::uint32_t after_num_failures = 1075;
constexpr std::uint32_t run_options = 1076;
constexpr std::uint32_t procedure_type = 1085;

TEST(RoutineRules, AFunctionSwitchedToSqlScalarLosesItsExternalOptions) {
    nbx_test::kind_model k(db2_zos_9);
    opf::object* f = k.m.create(type::function, nullptr, "F");
    ASSERT_TRUE(k.m.set(f, function_type, opf::short_property(1)));  // External Scalar
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(f, text));
    ASSERT_TRUE(k.m.set(f, external_name, opf::string_property("LIB.F")));
    ASSERT_TRUE(k.m.set(f, language, opf::short_property(2)));
    ASSERT_TRUE(k.m.set(f, parameter_style, opf::short_property(1)));
    ASSERT_TRUE(k.m.set(f, scratchpad, opf::bool_property(true)));
    ASSERT_TRUE(k.m.set(f, scratchpad_length, opf::int_property(200)));
    ASSERT_TRUE(k.m.set(f, deterministic, opf::bool_property(true)));
    ASSERT_TRUE(k.m.set(f, access_type, opf::short_property(3)));
    ASSERT_TRUE(k.m.set(f, external_action, opf::bool_property(false)));
    EXPECT_TRUE(NBXObject::boolProp(f, returns_null, false));

    ASSERT_TRUE(k.m.set(f, function_type, opf::short_property(4)));  // SQL Scalar
    for (const std::uint32_t gone : {external_name, language, parameter_style, scratchpad, scratchpad_length})
        EXPECT_FALSE(f->has_local_property(gone)) << gone;
    for (const std::uint32_t kept : {deterministic, access_type, external_action})
        EXPECT_TRUE(f->has_local_property(kept)) << kept;
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(f, text));
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(f, external_name));
    // Returns Null On Null Input applies to external functions only: the type
    // change takes it away, so the default of SQL functions is never shown.
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(f, returns_null));
    EXPECT_FALSE(f->has_property(returns_null));
}

TEST(RoutineRules, JavaAndFailureSettingsTakeAwayWhatTheyExclude) {
    nbx_test::kind_model k(db2_zos_9);
    opf::object* proc = k.m.create(type::procedure, nullptr, "P");
    ASSERT_TRUE(k.m.set(proc, procedure_type, opf::short_property(1)));  // External
    ASSERT_TRUE(k.m.set(proc, asu_time, opf::bool_property(true)));
    ASSERT_TRUE(k.m.set(proc, stay_resident, opf::bool_property(true)));
    ASSERT_TRUE(k.m.set(proc, run_options, opf::string_property("X")));
    ASSERT_TRUE(k.m.set(proc, language, opf::short_property(4)));  // JAVA
    for (const std::uint32_t gone : {asu_time, stay_resident, run_options}) {
        EXPECT_FALSE(proc->has_local_property(gone)) << gone;
        EXPECT_FALSE(NBXObject::allowsPropToBeSet(proc, gone)) << gone;
    }
    ASSERT_TRUE(k.m.set(proc, after_failure, opf::short_property(2)));
    ASSERT_TRUE(k.m.set(proc, after_num_failures, opf::int_property(3)));
    ASSERT_TRUE(k.m.set(proc, after_failure, opf::short_property(3)));
    EXPECT_FALSE(proc->has_local_property(after_num_failures));
}

TEST(RoutineRules, ProcedureTypeTable) {
    struct row {
        std::int16_t type;
        std::uint32_t property;
        bool allowed;
    };
    const row rows[] = {
        {0, text, false},
        {1, text, false},
        {2, text, true},
        {3, text, true},
        {0, deterministic, false},
        {3, deterministic, true},
        {1, parameter_style, true},
        {2, parameter_style, false},
        {2, external_name, true},
        {3, external_name, false},
        {1, 1084, true},
        {2, 1084, false},
        {3, 1084, true},
    };
    for (const row& r : rows) {
        nbx_test::kind_model k(db2_zos_9);
        opf::object* proc = k.m.create(type::procedure, nullptr, "P");
        if (r.type != 0) {
            ASSERT_TRUE(k.m.set(proc, procedure_type, opf::short_property(r.type)));
        }
        EXPECT_EQ(NBXObject::allowsPropToBeSet(proc, r.property), r.allowed) << r.type << " " << r.property;
    }
}

std::string shown(const opf::object* o, std::uint32_t id) {
    std::string t;
    return o->get_property_as_string(id, t) ? t : "<none>";
}

TEST(RoutineSignature, ParametersTextFollowsTheParameters) {
    nbx_test::kind_model k(routine_test_postgres_10);
    opf::object* f = k.m.create(type::function, nullptr, "F");
    EXPECT_EQ(shown(f, parameters), "<none>");
    opf::object* a = k.m.create(type::param, f, "a");
    opf::object* b = k.m.create(type::param, f, "b");
    ASSERT_TRUE(k.m.set(a, mode, opf::short_property(0)));
    ASSERT_TRUE(k.setType(a, "integer"));
    ASSERT_TRUE(k.m.set(b, mode, opf::short_property(1)));
    ASSERT_TRUE(k.setType(b, "text"));
    ASSERT_TRUE(k.m.set(b, default_expression, opf::string_property("x")));
    const std::string d1 = shown(a, 236);
    const std::string d2 = shown(b, 236);
    EXPECT_EQ(shown(f, parameters), "IN a " + d1 + ", OUT b " + d2 + " = x");
    EXPECT_EQ(shown(f, param_types_list), d1 + ", " + d2);
    ASSERT_TRUE(k.m.set(a, generate_name, opf::bool_property(false)));
    EXPECT_EQ(shown(f, parameters), "IN " + d1 + ", OUT b " + d2 + " = x");
    EXPECT_EQ(NBXObject::intProp(f, volatility), 3);
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(b, default_expression)) << "no default for an OUT parameter";
    k.m.commit();
    EXPECT_FALSE(k.m.set(f, parameters, opf::string_property("typed"))) << "derived in PostgreSQL";
    EXPECT_EQ(shown(f, parameters), "IN " + d1 + ", OUT b " + d2 + " = x");
}

TEST(RoutineCompleteness, ReasonsPerFamilyAndType) {
    {
        nbx_test::kind_model k(db2_zos_9);
        opf::object* sql = k.m.create(type::procedure, nullptr, "P1");
        opf::object* ext = k.m.create(type::procedure, nullptr, "P2");
        ASSERT_TRUE(k.m.set(sql, procedure_type, opf::short_property(2)));
        ASSERT_TRUE(k.m.set(ext, procedure_type, opf::short_property(1)));
        ASSERT_TRUE(k.m.set(ext, language, opf::short_property(2)));
        std::string why = "before";
        EXPECT_FALSE(NBXObject::isComplete(sql, &why, false));
        const std::string name = NBXObject::metaName(sql);
        EXPECT_EQ(why, "before\n" + name + " P1 has no text.\n" + name + " P1 has not been assigned a Language type.");
        EXPECT_TRUE(NBXObject::isComplete(ext, nullptr, false));
        opf::object* untyped = k.m.create(type::function, nullptr, "F");
        std::string reasons;
        EXPECT_FALSE(NBXObject::isComplete(untyped, &reasons, false));
        const std::string fname = NBXObject::metaName(untyped);
        EXPECT_EQ(reasons,
                  fname + " F has not been assigned a type.\n" + fname + " F has not been assigned a Language type.");
    }
    nbx_test::kind_model pg(routine_test_postgres_10);
    opf::object* f = pg.m.create(type::function, nullptr, "F");
    std::string reasons;
    EXPECT_FALSE(NBXObject::isComplete(f, &reasons, false));
    EXPECT_EQ(reasons, NBXObject::metaName(f) + " F has no text.");
    ASSERT_TRUE(pg.m.set(f, text, opf::string_property("BEGIN END")));
    EXPECT_TRUE(NBXObject::isComplete(f, nullptr, false));
}

}  // namespace
