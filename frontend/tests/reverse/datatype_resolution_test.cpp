// Datatypes read by name: the model's Types found by owner and name and by
// their alternative names, pending datatype references resolved with their
// length, precision and scale (precision 0 only for datetime2), and what a
// user-defined Type receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_reverse_engine.h"
#include "kind_model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace {

using reverse_test::fake_engine;
using reverse_test::fake_re_context;
using type_record = dbf::base_reverse_engineer::dbf_resolve_type_info;

constexpr std::uint32_t length_property = 874;
constexpr std::uint32_t precision_property = 232;
constexpr std::uint32_t scale_property = 233;

class DatatypeResolution : public ::testing::Test {
protected:
    explicit DatatypeResolution(std::uint32_t kind = reverse_test::kind_sql_server) : kinds(kind) {
        kinds.m.commit();
        context.target = &kinds.m.model();
        context.new_model = true;
        context.select_all();
        engine.kind = kind;
    }

    bool run(const fake_engine::read_step& read) {
        engine.read = read;
        engine.set_context(&context);
        return engine.do_reverse_engineer();
    }

    opf::object* type_named(const char* name) const { return opf::child_by_name(kinds.m.root(), name, 55); }

    nbx_test::kind_model kinds;
    fake_re_context context;
    fake_engine engine;
};

TEST_F(DatatypeResolution, TypesAreFoundByOwnerAndNameAndByTheirAlternativeNames) {
    engine.set_context(&context);
    engine.load_types_from_model(kinds.m.root());
    opf::object* nvarchar = type_named("nvarchar");
    ASSERT_NE(nvarchar, nullptr);
    EXPECT_EQ(engine.object_from_map(55, "sys.nvarchar"), nvarchar);
    EXPECT_EQ(engine.object_from_map(55, "SYS.NATIONAL CHAR VARYING"), nvarchar);
    // ntext is a Type of its own: nvarchar's alternative name does not take its key.
    // (Built-in Types of this version belong to sys.)
    EXPECT_EQ(engine.object_from_map(55, "sys.ntext"), type_named("ntext"));
    EXPECT_EQ(engine.object_from_map(55, "sys.datetime2"), type_named("datetime2"));
    EXPECT_EQ(engine.object_from_map(9, "sys"), nbx::NBXObject::referenceProp(type_named("datetime2"), 54));
}

TEST_F(DatatypeResolution, TypesOfTheSameNameInTwoSchemasStayApart) {
    opf::object* sales = kinds.m.create(9, nullptr, "SALES");
    opf::object* hr = kinds.m.create(9, nullptr, "HR");
    opf::object* sales_address = kinds.m.create(55, nullptr, "ADDRESS");
    ASSERT_TRUE(kinds.m.set(sales_address, 54, opf::reference_property(sales)));
    opf::object* hr_address = kinds.m.create(55, nullptr, "ADDRESS_HR");
    ASSERT_TRUE(kinds.m.set(hr_address, 54, opf::reference_property(hr)));
    ASSERT_TRUE(kinds.m.set(hr_address, 1, opf::string_property("ADDRESS")));
    kinds.m.commit();
    engine.set_context(&context);
    engine.load_types_from_model(kinds.m.root());
    EXPECT_EQ(engine.object_from_map(55, "SALES.ADDRESS"), sales_address);
    EXPECT_EQ(engine.object_from_map(55, "HR.ADDRESS"), hr_address);
    EXPECT_EQ(engine.object_from_map(9, "HR"), hr);
}

// Length, precision and scale as read: absent or zero values are not stored,
// except a precision of 0 for datetime2, where it means no fractional seconds.
TEST_F(DatatypeResolution, LengthPrecisionAndScaleFollowTheDatatype) {
    struct dimension_case {
        const char* column;
        const char* schema;
        const char* type;
        type_record numbers;
        bool has_length;
        bool has_precision;
        bool has_scale;
        std::int64_t length;
        std::int32_t precision;
        std::int32_t scale;
    };
    auto numbers = [](long length, bool length_null, long precision, bool precision_null, long scale, bool scale_null) {
        type_record r;
        r.length = length;
        r.length_is_null = length_null;
        r.precision = precision;
        r.precision_is_null = precision_null;
        r.scale = scale;
        r.scale_is_null = scale_null;
        return r;
    };
    const std::vector<dimension_case> cases = {
        {"DT2_0", "sys", "datetime2", numbers(0, true, 0, false, 0, true), false, true, false, 0, 0, 0},
        {"DT2_3", "sys", "datetime2", numbers(0, true, 3, false, 0, true), false, true, false, 0, 3, 0},
        {"DT2_NULL", "sys", "datetime2", numbers(0, true, 0, true, 0, true), false, false, false, 0, 0, 0},
        {"TIME_0", "sys", "time", numbers(0, true, 0, false, 0, true), false, false, false, 0, 0, 0},
        {"TIME_3", "sys", "time", numbers(0, true, 3, false, 0, true), false, true, false, 0, 3, 0},
        {"NV_50", "sys", "nvarchar", numbers(50, false, 0, true, 0, true), true, false, false, 50, 0, 0},
        {"NV_0", "sys", "nvarchar", numbers(0, false, 0, true, 0, true), false, false, false, 0, 0, 0},
        {"NV_NULL", "sys", "nvarchar", numbers(50, true, 0, true, 0, true), false, false, false, 0, 0, 0},
        {"INT_LEN", "sys", "int", numbers(4, false, 10, false, 2, false), false, false, false, 0, 0, 0},
        {"DEC_10_2", "sys", "decimal", numbers(0, true, 10, false, 2, false), false, true, true, 0, 10, 2},
        {"DEC_10_0", "sys", "decimal", numbers(0, true, 10, false, 0, false), false, true, false, 0, 10, 0},
        {"NV_ALT", "sys", "national character varying", numbers(20, false, 0, true, 0, true), true, false, false, 20, 0,
         0},
    };
    // Each column has a twin that gets the same datatype with no numbers: a
    // number not taken from the record leaves the column as its twin is.
    ASSERT_TRUE(run([&cases](fake_engine& e, opf::model* m) {
        e.load_types_from_model(m->as_object());
        std::vector<std::string> names;
        for (const dimension_case& c : cases) {
            names.push_back(c.column);
            names.push_back(std::string(c.column) + "_TWIN");
        }
        opf::object* t = e.table(m, "T", names);
        if (t == nullptr) return false;
        for (const dimension_case& c : cases) {
            type_record r = c.numbers;
            r.object = opf::child_by_name(t, c.column, 7);
            r.schema = c.schema;
            r.type_name = c.type;
            e.datatypes.push_back(r);
            type_record twin;
            twin.object = opf::child_by_name(t, std::string(c.column) + "_TWIN", 7);
            twin.schema = c.schema;
            twin.type_name = c.type;
            e.datatypes.push_back(twin);
        }
        return e.resolve_types(e.datatypes) && e.datatypes.empty();
    }));
    const opf::object* t = opf::child_by_name(kinds.m.root(), "T", 6);
    const auto same = [](const opf::object* a, const opf::object* b, std::uint32_t property) {
        const auto x = a->get_property(property);
        const auto y = b->get_property(property);
        return x == nullptr ? y == nullptr : y != nullptr && x->equals(y.get());
    };
    for (const dimension_case& c : cases) {
        const opf::object* column = opf::child_by_name(t, c.column, 7);
        const opf::object* twin = opf::child_by_name(t, std::string(c.column) + "_TWIN", 7);
        ASSERT_NE(column, nullptr) << c.column;
        ASSERT_NE(twin, nullptr) << c.column;
        const opf::object* datatype = nbx::NBXObject::referenceProp(column, 236);
        ASSERT_NE(datatype, nullptr) << c.column;
        EXPECT_EQ(opf::object_name(datatype), c.type == std::string("national character varying") ? "nvarchar" : c.type)
            << c.column;
        if (c.has_length) {
            EXPECT_EQ(opf::value_of<std::int64_t>(*column, length_property, -1), c.length) << c.column;
        } else {
            EXPECT_TRUE(same(column, twin, length_property)) << c.column;
        }
        if (c.has_precision) {
            EXPECT_EQ(nbx::NBXObject::longProp(column, precision_property), c.precision) << c.column;
        } else {
            EXPECT_TRUE(same(column, twin, precision_property)) << c.column;
        }
        if (c.has_scale) {
            EXPECT_EQ(nbx::NBXObject::longProp(column, scale_property), c.scale) << c.column;
        } else {
            EXPECT_TRUE(same(column, twin, scale_property)) << c.column;
        }
    }
    // datetime2's precision 0 is kept where the catalog's default would stand.
    const opf::object* twin = opf::child_by_name(t, "DT2_0_TWIN", 7);
    EXPECT_NE(nbx::NBXObject::longProp(twin, precision_property), 0);
}

TEST_F(DatatypeResolution, AnUnresolvedDatatypeIsReadOnDemandElseFailsTheStepAfterTheOthers) {
    engine.on_demand[{55, "sys.money_t"}] = [](fake_engine&, opf::object* root) {
        return fake_engine::make(55, root, "money_t");
    };
    bool resolved = true;
    ASSERT_TRUE(run([&resolved](fake_engine& e, opf::model* m) {
        e.load_types_from_model(m->as_object());
        opf::object* t = e.table(m, "T", {"A", "B", "C"});
        if (t == nullptr) return false;
        const char* types[] = {"nosuch", "money_t", "int"};
        for (int i = 0; i < 3; ++i) {
            type_record r;
            r.object = t->child_at(7, static_cast<std::uint32_t>(i));
            r.schema = "sys";
            r.type_name = types[i];
            e.datatypes.push_back(r);
        }
        resolved = e.resolve_types(e.datatypes);
        return e.datatypes.empty();
    }));
    EXPECT_FALSE(resolved);
    EXPECT_EQ(engine.last_error(), "Type T.A unresolvable. Extended type sys.nosuch is not part of the model.");
    EXPECT_TRUE(context.warnings.empty());
    const opf::object* t = opf::child_by_name(kinds.m.root(), "T", 6);
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(t->child_at(7, 1), 236)), "money_t");
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(t->child_at(7, 2), 236)), "int");
}

class UserDefinedTypes : public DatatypeResolution {
protected:
    UserDefinedTypes() : DatatypeResolution(reverse_test::kind_oracle) {}
};

// An object type extends the resolved type; an alias takes it as its datatype.
TEST_F(UserDefinedTypes, AnObjectTypeGetsASupertypeAnAliasADatatype) {
    ASSERT_TRUE(run([](fake_engine& e, opf::model* m) {
        opf::object* base = fake_engine::make(55, m->as_object(), "PERSON_T");
        opf::object* derived = fake_engine::make(55, m->as_object(), "EMPLOYEE_T");
        opf::object* alias = fake_engine::make(55, m->as_object(), "NAME_T");
        if (base == nullptr || derived == nullptr || alias == nullptr ||
            !base->set_property(227, opf::int_property(2)) || !derived->set_property(227, opf::int_property(2)) ||
            !alias->set_property(227, opf::int_property(5)))
            return false;
        e.set_obj_type(derived, base, 0, true, 0, true, 0, true);
        e.set_obj_type(alias, opf::child_by_name(m->as_object(), "VARCHAR2", 55), 30, false, 0, true, 0, true);
        return true;
    }));
    const opf::object* derived = type_named("EMPLOYEE_T");
    const opf::object* alias = type_named("NAME_T");
    EXPECT_EQ(nbx::NBXObject::referenceProp(derived, 239), type_named("PERSON_T"));
    EXPECT_FALSE(derived->has_local_property(236));
    EXPECT_EQ(nbx::NBXObject::referenceProp(alias, 236), type_named("VARCHAR2"));
    EXPECT_EQ(opf::value_of<std::int64_t>(*alias, length_property, -1), 30);
}

}  // namespace
