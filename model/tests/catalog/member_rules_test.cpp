// Which objects may be index, full-text or key members by their datatype,
// which objects a kind generates, and the PostgreSQL check constraint that
// stands for its inheritance chain. Alias chains and inheritance chains that
// come back to themselves are answered, never followed for ever.

#include <gtest/gtest.h>

#include <string>

#include "catalog_model.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;

struct member_model : catalog_model {
    explicit member_model(std::uint32_t kind) : catalog_model(kind), table(make(meta_type::table)) {
        // The Types are named like the catalog's ("LONG VARCHAR"), blanks included.
        set<bool>(root(), 43, true);
    }

    opf::object* type(const std::string& name, std::int32_t kind, bool indexable = true) {
        opf::object* t = make(meta_type::type, nullptr, name);
        set<std::int32_t>(t, 227, kind);
        if (kind == 1) {
            NBXMetaDatatype d(nullptr, name, "", true, false, 0, 0, 0, false, false, 0, 0, false, false, 0, 0, false);
            d.setCanBeUsedForIndex(indexable);
            setValue(t, 235, meta_datatype_property(d));
        }
        return t;
    }
    opf::object* alias(const std::string& name, opf::object* base) {
        opf::object* a = type(name, 5);
        if (base) setRef(a, 236, base);
        return a;
    }
    opf::object* column(opf::object* datatype) {
        opf::object* c = make(meta_type::column, table);
        if (datatype) setRef(c, 236, datatype);
        if (!datatype) {
            // No datatype at all: not even the one of the model's default column template.
            opf::transaction_object t(model(), "No Datatype");
            EXPECT_TRUE(c->set_not_inheritable(236, true));
            EXPECT_TRUE(t.commit());
        }
        return c;
    }
    opf::object* table;
};

TEST(MemberRules, CommonIndexRuleByTypeKind) {
    member_model m(168);
    struct case_row {
        opf::object* datatype;
        bool indexable;
    };
    opf::object* clob = m.type("CLOB", 1, false);
    // One Type of a name: the model's one schema holds one.
    opf::object* integer = m.type("INTEGER", 1);
    const case_row cases[] = {
        {nullptr, false},
        {integer, true},
        {clob, false},
        {m.type("MOOD", 6), true},
        {m.type("JSONB", 7), true},
        {m.type("ADDRESS_T", 2), false},
        {m.type("LIST_T", 3), false},
        {m.type("ROWS_T", 4), false},
        {m.alias("BIG_TEXT", m.alias("TEXT_T", clob)), false},
        {m.alias("COUNTER", integer), true},
    };
    for (const case_row& c : cases) {
        opf::object* column = m.column(c.datatype);
        EXPECT_EQ(NBXDatabase::canBeIndexMember(168, column), c.indexable);
        EXPECT_EQ(NBXDatabase::canBeKeyMember(168, column), c.indexable);
        EXPECT_EQ(NBXDatabase::canBeFulltextIndexMember(168, column), c.indexable);
    }
}

TEST(MemberRules, AnAliasOfItselfIsNoMemberInAnyKind) {
    for (std::uint32_t kind : {168u, 62u, 351u, 252u, 230u}) {
        member_model m(kind);
        opf::object* first = m.alias("FIRST", nullptr);
        opf::object* second = m.alias("SECOND", first);
        m.setRef(first, 236, second);
        opf::object* column = m.column(first);
        EXPECT_FALSE(NBXDatabase::canBeIndexMember(kind, column)) << kind;
        EXPECT_FALSE(NBXDatabase::canBeKeyMember(kind, column)) << kind;
        EXPECT_FALSE(NBXDatabase::canBeFulltextIndexMember(kind, column)) << kind;
        EXPECT_EQ(NBXDatabase::canBeVarrayElementType(kind, first), !NBXDatabaseDB2::isDB2Database(kind)) << kind;
    }
}

TEST(MemberRules, OracleRefColumnsNeedAScopeToBeIndexed) {
    member_model m(62);
    opf::object* ref = m.type("REF", 1);
    opf::object* scope = m.make(meta_type::table);
    struct case_row {
        int constraint;  // -1: none
        bool with_scope;
        bool indexable;
    };
    const case_row cases[] = {{0, true, true}, {2, true, true}, {1, true, false}, {0, false, false}, {-1, true, false}};
    for (const case_row& c : cases) {
        opf::object* column = m.column(ref);
        if (c.constraint >= 0) m.set<std::int16_t>(column, 302, static_cast<std::int16_t>(c.constraint));
        if (c.with_scope) m.setRef(column, 303, scope);
        EXPECT_EQ(NBXDatabase::canBeIndexMember(62, column), c.indexable) << c.constraint << c.with_scope;
        EXPECT_FALSE(NBXDatabase::canBeKeyMember(62, column));
    }
    EXPECT_FALSE(NBXDatabase::canBeKeyMember(62, m.column(nullptr)));
}

TEST(MemberRules, SqlServerKeysRefuseMaxLengthsSparseColumnsAndColumnSets) {
    member_model m(351);
    opf::object* nvarchar = m.type("NVARCHAR", 1);
    opf::object* max = m.column(nvarchar);
    m.set<std::int64_t>(max, 874, -1);
    EXPECT_FALSE(NBXDatabase::canBeKeyMember(351, max));
    EXPECT_FALSE(NBXDatabase::canBeIndexMember(351, max));
    EXPECT_TRUE(NBXDatabase::canBeFulltextIndexMember(351, max));
    opf::object* sized = m.column(m.type("varchar", 1));
    m.set<std::int64_t>(sized, 874, 8000);
    EXPECT_TRUE(NBXDatabase::canBeKeyMember(351, sized));
    opf::object* sparse = m.column(m.type("int", 1));
    EXPECT_TRUE(NBXDatabase::canBeKeyMember(351, sparse));
    EXPECT_FALSE(NBXDatabase::canBeFulltextIndexMember(351, sparse));
    m.set<bool>(sparse, 1238, true);
    EXPECT_FALSE(NBXDatabase::canBeKeyMember(351, sparse));
    opf::object* set_column = m.column(m.type("xml", 1));
    m.set<bool>(set_column, 1237, true);
    EXPECT_FALSE(NBXDatabase::canBeKeyMember(351, set_column));

    // An alias is judged by its own length, not the column's.
    opf::object* phone = m.alias("Phone", nvarchar);
    m.set<std::int64_t>(phone, 874, -1);
    opf::object* short_column = m.column(phone);
    m.set<std::int64_t>(short_column, 874, 20);
    EXPECT_FALSE(NBXDatabase::canBeKeyMember(351, short_column));
    m.set<std::int64_t>(phone, 874, 20);
    EXPECT_TRUE(NBXDatabase::canBeKeyMember(351, short_column));
}

TEST(MemberRules, DB2KeysRefuseRowChangeTimestampsAndCollections) {
    for (std::uint32_t kind : {252u, 229u}) {
        member_model m(kind);
        opf::object* timestamp = m.column(m.type("TIMESTAMP", 1));
        EXPECT_TRUE(NBXDatabase::canBeKeyMember(kind, timestamp));
        m.set<bool>(timestamp, 854, true);
        EXPECT_FALSE(NBXDatabase::canBeKeyMember(kind, timestamp));
        EXPECT_FALSE(NBXDatabase::canBeKeyMember(kind, m.column(m.alias("A", m.alias("B", m.type("CLOB", 1, false))))));
        EXPECT_TRUE(NBXDatabase::canBeKeyMember(kind, m.column(m.type("EXT", 7))));
        EXPECT_TRUE(NBXDatabase::canBeKeyMember(kind, m.column(m.type("PERSON_T", 2))));
        EXPECT_FALSE(NBXDatabase::canBeKeyMember(kind, m.column(m.type("LIST", 3))));
    }
}

TEST(MemberRules, DB2LUWVarraysRefuseSomeBuiltInTypes) {
    struct case_row {
        const char* name;
        bool accepted;
    };
    for (const case_row& c : {case_row{"XML", false}, case_row{"LONG VARCHAR", false}, case_row{"REF", false},
                              case_row{"xml", true}, case_row{"INTEGER", true}}) {
        // A model of its own each: the model's one schema holds one Type of
        // a name in any letter case.
        member_model m(252);
        opf::object* t = m.type(c.name, 1);
        EXPECT_EQ(NBXDatabase::canBeVarrayElementType(252, m.alias("A", t)), c.accepted) << c.name;
        EXPECT_TRUE(NBXDatabase::canBeVarrayElementType(62, t));
    }
    member_model m(252);
    EXPECT_FALSE(NBXDatabase::canBeVarrayElementType(252, m.type("PERSON_T", 2)));
}

TEST(GenerationRules, TypesByKindAndFamily) {
    struct case_row {
        std::uint32_t kind;
        std::int32_t type_kind;
        std::int16_t generate_as;
        bool generated;
    };
    const case_row cases[] = {
        {62, 1, 0, true},   {62, 2, 0, true},   {210, 2, 0, false}, {212, 2, 0, true},  {212, 3, 0, false},
        {213, 3, 0, true},  {275, 4, 0, true},  {250, 4, 0, false}, {252, 5, 1, true},  {252, 5, 0, false},
        {62, 5, 2, false},  {361, 6, 0, true},  {62, 6, 0, false},  {361, 7, 0, true},  {252, 7, 0, false},
        {169, 4, 0, false}, {170, 4, 0, true},  {351, 5, 2, true},  {351, 5, 3, false}, {351, 7, 0, true},
        {351, 2, 0, false}, {168, 9, 0, false},
    };
    for (const case_row& c : cases) {
        catalog_model m(c.kind);
        opf::object* t = m.make(meta_type::type, nullptr, "T");
        m.set<std::int32_t>(t, 227, c.type_kind);
        if (c.generate_as != 0) m.set<std::int16_t>(t, 711, c.generate_as);
        EXPECT_EQ(NBXDatabase::canGenerateType(c.kind, t), c.generated) << c.kind << " " << c.type_kind;
        // PostgreSQL generates every Type the user marks for generation.
        const bool object_generated = NBXDatabasePSQL::isPSQLDatabase(c.kind) || c.generated;
        EXPECT_EQ(NBXDatabase::canGenerateObject(c.kind, t), object_generated) << c.kind << " " << c.type_kind;
        m.set<bool>(t, 76, false);
        EXPECT_FALSE(NBXDatabase::canGenerateObject(c.kind, t)) << c.kind << " " << c.type_kind;
    }
}

TEST(GenerationRules, SqlServerDefaultsAndRulesAndPostgreSQLColumnTemplates) {
    catalog_model sql(351);
    opf::object* default_template = sql.make(meta_type::default_template);
    EXPECT_FALSE(NBXDatabase::canGenerateObject(351, default_template));
    sql.set<bool>(default_template, 723, true);
    EXPECT_TRUE(NBXDatabase::canGenerateObject(351, default_template));
    opf::object* rule = sql.make(meta_type::column_check_constraint_template);
    EXPECT_FALSE(NBXDatabase::canGenerateObject(351, rule));
    sql.set<bool>(rule, 722, true);
    EXPECT_TRUE(NBXDatabase::canGenerateObject(351, rule));
    EXPECT_TRUE(NBXDatabase::canGenerateObject(351, sql.make(meta_type::table)));

    catalog_model pg(361);
    opf::object* column_template = pg.make(meta_type::column_template);
    EXPECT_FALSE(NBXDatabase::canGenerateObject(361, column_template));
    pg.set<bool>(column_template, 76, true);
    EXPECT_TRUE(NBXDatabase::canGenerateObject(361, column_template));
}

struct check_model : catalog_model {
    check_model() : catalog_model(361), table(make(meta_type::table)), column(make(meta_type::column, table)) {}
    opf::object* constraint(opf::object* owner = nullptr) {
        return make(meta_type::column_check_constraint, owner ? owner : column);
    }
    void inherit(opf::object* child, std::initializer_list<opf::object*> parents) {
        opf::vector_property list;
        for (opf::object* p : parents) list.push_back(new opf::reference_property(p));
        setValue(child, 1226, list);
    }
    opf::object* table;
    opf::object* column;
};

TEST(GenerationRules, PostgreSQLGeneratesOneConstraintOfAnInheritanceChain) {
    check_model m;
    opf::object* parent = m.constraint();
    opf::object* child = m.constraint();
    m.inherit(child, {parent});
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(child), parent);
    EXPECT_FALSE(NBXDatabase::objectIsGeneratedToDb(361, child));
    EXPECT_TRUE(NBXDatabase::objectIsGeneratedToDb(361, parent));
    EXPECT_TRUE(NBXDatabase::objectIsGeneratedToDb(62, child));  // only PostgreSQL picks one

    m.set<bool>(m.table, 76, false);
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(parent), nullptr);
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(child), child);  // no parent is generated: itself
    m.set<bool>(child, 76, false);
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(child), nullptr);
}

TEST(GenerationRules, PostgreSQLCheckConstraintOwners) {
    check_model m;
    opf::object* view_template = m.make(meta_type::materialized_view_template);
    opf::object* template_column = m.make(meta_type::mview_column, view_template);
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(m.constraint(template_column)), nullptr);
    opf::object* on_column = m.constraint();
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(on_column), on_column);
    m.set<bool>(m.column, 76, false);
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(on_column), nullptr);
}

TEST(GenerationRules, ACycleOfInheritedCheckConstraintsEnds) {
    check_model m;
    opf::object* first = m.constraint();
    opf::object* second = m.constraint();
    m.inherit(first, {second});
    m.inherit(second, {first});
    // Neither stands for the other: each is generated, none is lost.
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(first), first);
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(second), second);
    opf::object* self = m.constraint();
    m.inherit(self, {self});
    EXPECT_TRUE(NBXDatabase::objectIsGeneratedToDb(361, self));
    // A chain that leads into a cycle still reaches its generated constraint.
    opf::object* root = m.constraint();
    opf::object* looped = m.constraint();
    m.inherit(looped, {first, root});
    EXPECT_EQ(NBXDatabasePSQL::generatedCheckConstraint(looped), looped);
}

}  // namespace
}  // namespace nbx
