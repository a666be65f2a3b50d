// The hooks every table, view and materialized-view column has: NOT NULL
// refused where keys, relations or the database need it (with the reason
// told to the host), the derived key and lineage properties, the datatype
// dimensions taken from the datatype's catalog entry, the REF relation of a
// REF column and what its validation asks.

#include <gtest/gtest.h>

#include <optional>

#include "hooks/relations/object_lists.h"
#include "hooks/relations/ref_relation.h"
#include "nbx/domain_values.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_datatype.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/transaction_object.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
namespace ex = nbx::NBXException;
using nbx::relations::NBXRefRelation;

constexpr std::uint32_t oracle = 62;
constexpr std::uint32_t db2_luw = 347;
constexpr std::uint32_t mysql = 357;
constexpr std::uint32_t reference_type = 301;
constexpr std::uint32_t ref_constraint_type = 302;
constexpr std::uint32_t ref_scope_table = 303;
constexpr std::uint32_t ref_column = 364;
constexpr std::uint32_t auto_increment = 599;

// Records the warnings handed to the host while it lives.
struct warnings_seen {
    warnings_seen() {
        ex::setExceptionHandler(ex::MessageBox, [this](ex::exception_data& data) {
            if (const auto* box = dynamic_cast<const ex::NBXMessageBoxException*>(&data))
                seen.push_back({box->text(), box->box()});
            return 0;
        });
    }
    ~warnings_seen() { ex::setExceptionHandler(ex::MessageBox, nullptr); }
    warnings_seen(const warnings_seen&) = delete;
    warnings_seen& operator=(const warnings_seen&) = delete;
    std::vector<std::pair<std::string, std::int32_t>> seen;
};

class ColumnHooks : public ::testing::Test, protected relation_model {
protected:
    opf::object* makeType(const std::string& name, std::int32_t kind) {
        opf::object* t = m.create(type::type, nullptr, name);
        EXPECT_TRUE(m.set(t, 227, opf::int_property(kind)));
        return t;
    }
    // A built-in Type with a catalog entry of the given dimension defaults.
    opf::object* builtin(const std::string& name, std::int32_t length, std::int32_t precision, std::int32_t scale) {
        opf::object* t = makeType(name, 1);
        const nbx::NBXMetaDatatype entry(nullptr, name, "", length != 0, false, length, 0, 0, precision != 0, false,
                                         precision, 0, scale != 0, false, scale, 0, false);
        EXPECT_TRUE(m.set(t, 235, nbx::meta_datatype_property(entry)));
        return t;
    }
    opf::object* typed(opf::object* owner, const std::string& name, opf::object* datatype) {
        opf::object* c = m.create(type::column, owner, name);
        EXPECT_TRUE(m.set(c, prop::datatype, opf::reference_property(datatype)));
        return c;
    }
    bool setNotNull(opf::object* c, bool value) {
        const bool done = m.set(c, prop::not_null, opf::bool_property(value));
        if (done) {
            m.commit();
        } else {
            m.model().rollback_all_transactions();
        }
        return done;
    }
    template <class T>
    static std::optional<T> read(const opf::object* o, std::uint32_t property_id) {
        const opf::value_ref value = o->read_property(property_id);
        if (const T* v = value.as<T>()) return *v;
        return std::nullopt;
    }
    static std::vector<opf::object*> readObjects(const opf::object* o, std::uint32_t property_id) {
        return nbx::relations::references(o, property_id);
    }
};

TEST_F(ColumnHooks, NotNullIsRefusedWithTheReasonWhereItIsNeeded) {
    opf::object* parent = table("P");
    opf::object* id = keyColumn(parent, "ID");
    opf::object* child = table("C");
    opf::object* r = relation(parent, child);
    ASSERT_TRUE(m.set(r, prop::parent_optionality, opf::short_property(1)));
    opf::object* note = column(parent, "Note");
    ASSERT_TRUE(m.set(note, prop::not_null, opf::bool_property(true)));
    m.commit();
    const std::vector<opf::object*> fks = childColumns(r);
    ASSERT_EQ(fks.size(), 1u);
    ASSERT_TRUE(notNull(fks[0]));
    const std::string prefix = "Attempting to change NOT NULL column ";
    struct refusal_case {
        const char* what;
        opf::object* column;
        const char* ending;  // of the warning; null when the change goes through
    };
    const refusal_case cases[] = {
        {"a primary-key column", id, "to allow NULLs:\n\nThe column can not allow NULLs because it is a PK Column."},
        {"an FK column of a mandatory relation", fks[0],
         "to allow NULLs:\n\nThe column can not allow NULLs because it is an FK Column of a relation that does not "
         "allow NULLs."},
        {"an ordinary column", note, nullptr},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool with_handler : {true, false}) {
            std::optional<warnings_seen> host;
            if (with_handler) host.emplace();
            const std::string before = fileBytes();
            const bool done = setNotNull(c.column, false);
            EXPECT_EQ(done, c.ending == nullptr);
            if (c.ending == nullptr) {
                EXPECT_FALSE(notNull(c.column));
                m.model().undo();
                EXPECT_EQ(fileBytes(), before);
                continue;
            }
            EXPECT_TRUE(notNull(c.column));
            EXPECT_EQ(fileBytes(), before);
            if (!with_handler) continue;
            ASSERT_EQ(host->seen.size(), 1u);
            const std::string& text = host->seen[0].first;
            EXPECT_EQ(text.rfind(prefix + opf::object_full_path_name(c.column), 0), 0u) << text;
            EXPECT_TRUE(text.ends_with(c.ending)) << text;
            EXPECT_EQ(host->seen[0].second, 14);
        }
    }
    // Setting it true, or to NOT NULL again, is never refused.
    EXPECT_TRUE(setNotNull(id, true));
}

TEST_F(ColumnHooks, AnIdentityColumnInDB2KeepsNotNullWithAWholeSentence) {
    ASSERT_NE(m.useDatabase(db2_luw), nullptr);
    opf::object* c = column(table("T"), "Counter");
    ASSERT_TRUE(m.set(c, prop::not_null, opf::bool_property(true)));
    ASSERT_TRUE(m.set(c, auto_increment, opf::bool_property(true)));
    m.commit();
    warnings_seen host;
    EXPECT_FALSE(setNotNull(c, false));
    ASSERT_EQ(host.seen.size(), 1u);
    EXPECT_TRUE(host.seen[0].first.ends_with(":\n\nIdentity Column is not allowed to have NULLs."))
        << host.seen[0].first;
}

TEST_F(ColumnHooks, DerivedKeyAndLineagePropertiesAreReadFromTheModel) {
    opf::object* parent = table("P");
    opf::object* id = keyColumn(parent, "ID");
    opf::object* code = column(parent, "Code");
    ASSERT_TRUE(NBXTableOrViewColumn::setIsAk(code, true));
    opf::object* note = column(parent, "Note");
    opf::object* child = table("C");
    opf::object* r = relation(parent, child);
    m.commit();
    const std::vector<opf::object*> fks = childColumns(r);
    ASSERT_EQ(fks.size(), 1u);
    struct flags_case {
        const char* what;
        opf::object* column;
        bool pk, fk, ak;
    };
    const flags_case cases[] = {
        {"a primary-key column", id, true, false, false},
        {"a unique-key column", code, false, false, true},
        {"an ordinary column", note, false, false, false},
        {"an FK column", fks[0], false, true, false},
    };
    for (const flags_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read<bool>(c.column, 441).value_or(false), c.pk);
        EXPECT_EQ(read<bool>(c.column, 442).value_or(false), c.fk);
        EXPECT_EQ(read<bool>(c.column, 443).value_or(false), c.ak);
    }
    EXPECT_EQ(readObjects(id, 824), std::vector<opf::object*>{primaryKey(parent)});
    EXPECT_TRUE(readObjects(note, 824).empty());
    EXPECT_EQ(readObjects(id, 1094), std::vector<opf::object*>{r});
    EXPECT_TRUE(readObjects(note, 1094).empty());
    EXPECT_EQ(read<std::string>(id, 1153), NBXTableOrViewColumn::datatypeDomain(id));
}

// Length, precision and scale not set on the column come from the catalog
// entry of its own datatype when the entry has a default above 0.
TEST_F(ColumnHooks, DimensionsComeFromTheCatalogEntryOfTheColumnsOwnDatatype) {
    ASSERT_NE(m.useDatabase(mysql), nullptr);
    opf::object* varchar = builtin("VARCHAR", 30, 0, 0);
    opf::object* decimal = builtin("DECIMAL", 0, 18, 4);
    opf::object* integer = builtin("INT", 0, 11, 0);
    opf::object* t = table("T");
    opf::object* text = typed(t, "Text", varchar);
    opf::object* amount = typed(t, "Amount", decimal);
    opf::object* count = typed(t, "Count", integer);
    opf::object* positive = typed(t, "Positive", integer);
    ASSERT_TRUE(m.set(positive, 600, opf::bool_property(true)));
    opf::object* own = typed(t, "Own", varchar);
    ASSERT_TRUE(m.set(own, prop::datatype_length, opf::long_long_property(12)));
    m.commit();
    // A datatype with a default length gives it to the column when set; the
    // others leave the length to be read from the catalog.
    for (opf::object* c : {amount, count, positive}) ASSERT_FALSE(c->has_local_property(prop::datatype_length));
    EXPECT_EQ(read<std::int64_t>(text, prop::datatype_length), 30);
    EXPECT_EQ(read<std::int64_t>(own, prop::datatype_length), 12);
    EXPECT_EQ(read<opf::long_int>(amount, prop::datatype_precision).value_or(0).v, 18);
    EXPECT_EQ(read<opf::long_int>(amount, prop::datatype_scale).value_or(0).v, 4);
    EXPECT_EQ(read<opf::long_int>(count, prop::datatype_precision).value_or(0).v, 11);
    // An unsigned MySQL INT holds one digit less.
    EXPECT_EQ(read<opf::long_int>(positive, prop::datatype_precision).value_or(0).v, 10);
    // A dimension the entry has no default for stays what it was.
    EXPECT_FALSE(read<opf::long_int>(text, prop::datatype_scale).has_value() &&
                 read<opf::long_int>(text, prop::datatype_scale)->v > 0);
}

TEST_F(ColumnHooks, AViewColumnShowsTheNotNullOfItsSelectColumn) {
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* bound = m.create(type::view_column, view, "Bound");
    opf::object* loose = m.create(type::view_column, view, "Loose");
    opf::object* select = m.create(41, view);
    opf::object* expression = m.create(type::column, m.create(type::table, nullptr, "Source"), "Expr");
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(m.set(expression, prop::not_null, opf::bool_property(true)));
    ASSERT_TRUE(m.set(bound, 192, opf::reference_property(expression)));
    m.commit();
    EXPECT_EQ(read<bool>(bound, prop::not_null), true);
    EXPECT_EQ(read<bool>(loose, prop::not_null), false);
}

// The relations of an FK column hear the parent optionality its Not Null
// gives them: mandatory when none of their FK columns allows NULLs.
TEST_F(ColumnHooks, NotNullOfAnFKColumnTellsItsRelationsTheirParentOptionality) {
    opf::object* parent = table("P");
    keyColumn(parent, "ID");
    opf::object* child = table("C");
    opf::object* r = relation(parent, child);
    ASSERT_TRUE(m.set(r, prop::parent_optionality, opf::short_property(0)));
    m.commit();
    const std::vector<opf::object*> fks = childColumns(r);
    ASSERT_EQ(fks.size(), 1u);
    ASSERT_FALSE(notNull(fks[0]));
    property_listener<std::int16_t> listener(r, prop::parent_optionality, -1);
    ASSERT_TRUE(setNotNull(fks[0], true));
    ASSERT_TRUE(setNotNull(fks[0], false));
    EXPECT_EQ(listener.heard, (std::vector<std::int16_t>{1, 0}));
    // Undo and redo replay what was heard without telling it again.
    m.model().undo();
    m.model().redo();
    EXPECT_EQ(listener.heard.size(), 2u);
    // Outside the normal model state the relations are not told.
    ASSERT_TRUE(m.set(m.root(), prop::model_state, opf::short_property(3)));
    m.commit();
    ASSERT_TRUE(setNotNull(fks[0], true));
    EXPECT_EQ(listener.heard.size(), 2u);
}

class RefColumns : public ColumnHooks {
protected:
    void SetUp() override {
        ASSERT_NE(m.useDatabase(oracle), nullptr);
        ref = makeType("REF", 1);
        person = makeType("PERSON_T", 2);
        // Scope tables are object tables of the REF's type.
        people = table("People");
        others = table("Others");
        ASSERT_TRUE(m.set(people, prop::datatype, opf::reference_property(person)));
        ASSERT_TRUE(m.set(others, prop::datatype, opf::reference_property(person)));
        owner = table("Owner");
        c = typed(owner, "Who", ref);
        ASSERT_TRUE(m.set(c, reference_type, opf::reference_property(person)));
        m.commit();
    }
    std::vector<opf::object*> refRelations() const {
        std::vector<opf::object*> out;
        opf::children_by_type(owner, out, type::ref_relation);
        return out;
    }
    opf::object *ref = nullptr, *person = nullptr, *people = nullptr, *others = nullptr, *owner = nullptr, *c = nullptr;
};

// The REF relation follows the column's REF details step by step; each
// step is one undo entry that gives the file back.
TEST_F(RefColumns, TheRefRelationLivesExactlyWhileTheColumnNeedsIt) {
    struct step {
        const char* what;
        std::uint32_t property_id;
        opf::object* scope;                // for 303
        std::optional<std::int16_t> kind;  // for 302; none deletes it
        opf::object* expected_parent;      // of the REF relation; null: no relation
    };
    const step steps[] = {
        // In Oracle only SCOPE IS and REFERENCES take a scope table; another
        // constraint takes it away.
        {"SCOPE IS", ref_constraint_type, nullptr, std::int16_t{0}, nullptr},
        {"a scope table", ref_scope_table, people, std::nullopt, people},
        {"another scope table", ref_scope_table, others, std::nullopt, others},
        {"REFERENCES", ref_constraint_type, nullptr, std::int16_t{2}, others},
        {"WITH ROWID", ref_constraint_type, nullptr, std::int16_t{1}, nullptr},
        {"REFERENCES again", ref_constraint_type, nullptr, std::int16_t{2}, nullptr},
        {"a scope table again", ref_scope_table, others, std::nullopt, others},
        {"no scope table", ref_scope_table, nullptr, std::nullopt, nullptr},
    };
    opf::object* kept = nullptr;
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        const std::string before = fileBytes();
        m.begin();
        if (s.property_id == ref_scope_table) {
            ASSERT_TRUE(s.scope != nullptr ? c->set_property(ref_scope_table, opf::reference_property(s.scope))
                                           : c->delete_property(ref_scope_table));
        } else {
            ASSERT_TRUE(s.kind ? c->set_property(ref_constraint_type, opf::short_property(*s.kind))
                               : c->delete_property(ref_constraint_type));
        }
        m.commit();
        const std::vector<opf::object*> relations = refRelations();
        if (s.expected_parent == nullptr) {
            EXPECT_TRUE(relations.empty());
            EXPECT_EQ(NBXTableOrViewColumn::refRelation(c), nullptr);
            kept = nullptr;
        } else {
            ASSERT_EQ(relations.size(), 1u);
            EXPECT_EQ(NBXTableOrViewColumn::refRelation(c), relations[0]);
            EXPECT_EQ(NBXRefRelation::refColumn(relations[0]), c);
            EXPECT_EQ(opf::value_of<opf::object*>(*relations[0], prop::parent_table, nullptr), s.expected_parent);
            // A new scope re-points the relation the column has.
            if (kept != nullptr) {
                EXPECT_EQ(relations[0], kept);
            }
            kept = relations[0];
        }
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_EQ(fileBytes(), before);
        m.model().redo();
    }
}

// Deleting the REF column or its scope table leaves no REF relation behind
// that names no column or no parent.
TEST_F(RefColumns, DeletingTheColumnOrTheScopeTableLeavesTheModelValid) {
    ASSERT_TRUE(m.set(c, ref_constraint_type, opf::short_property(0)));
    ASSERT_TRUE(m.set(c, ref_scope_table, opf::reference_property(people)));
    m.commit();
    ASSERT_EQ(refRelations().size(), 1u);
    for (const bool delete_column : {true, false}) {
        SCOPED_TRACE(delete_column ? "the column" : "the scope table");
        const std::string before = fileBytes();
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(delete_column ? c : people));
        m.commit();
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_EQ(fileBytes(), before);
        ASSERT_EQ(refRelations().size(), 1u);
    }
}

// In Oracle a change of the datatype a REF column observes brings its REF
// relation up to date: one lost from a damaged file comes back.
TEST_F(RefColumns, AChangeOfTheObservedDatatypeBringsTheRefRelationBack) {
    ASSERT_TRUE(m.set(c, ref_constraint_type, opf::short_property(0)));
    ASSERT_TRUE(m.set(c, ref_scope_table, opf::reference_property(people)));
    ASSERT_TRUE(ref->add_observer(c));
    m.commit();
    ASSERT_EQ(refRelations().size(), 1u);
    {
        // The damage: the relation and the column's reference to it are gone.
        opf::transaction_object t(&m.model(), "Damage");
        ASSERT_TRUE(opf::framework::instance().delete_object(refRelations()[0]));
        if (c->has_local_property(prop::ref_relation)) {
            ASSERT_TRUE(c->delete_property(prop::ref_relation));
        }
        ASSERT_TRUE(t.commit());
    }
    ASSERT_TRUE(refRelations().empty());
    ASSERT_TRUE(m.set(ref, prop::datatype_length, opf::long_long_property(8)));
    m.commit();
    ASSERT_EQ(refRelations().size(), 1u);
    EXPECT_EQ(NBXTableOrViewColumn::refRelation(c), refRelations()[0]);
    EXPECT_EQ(opf::value_of<opf::object*>(*refRelations()[0], prop::parent_table, nullptr), people);
}

TEST_F(RefColumns, OutsideOracleAScopeTableIsEnoughAndAnotherDatatypeLetsGo) {
    ASSERT_NE(m.useDatabase(db2_luw), nullptr);
    // The change from Oracle took the column's Reference Type away; the DB2 column names it again.
    ASSERT_TRUE(m.set(c, reference_type, opf::reference_property(person)));
    ASSERT_TRUE(m.set(c, ref_scope_table, opf::reference_property(people)));
    m.commit();
    ASSERT_EQ(refRelations().size(), 1u);
    opf::object* other = makeType("NUMBER_T", 1);
    ASSERT_TRUE(m.set(c, prop::datatype, opf::reference_property(other)));
    m.commit();
    EXPECT_TRUE(refRelations().empty());
    EXPECT_EQ(NBXTableOrViewColumn::refRelation(c), nullptr);
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(RefColumns, ValidationAsksForARefColumnToAnObjectTypeAndARefColumnOnTheRelation) {
    ASSERT_TRUE(m.set(c, ref_constraint_type, opf::short_property(2)));
    ASSERT_TRUE(m.set(c, ref_scope_table, opf::reference_property(people)));
    m.commit();
    opf::object* relation = NBXTableOrViewColumn::refRelation(c);
    ASSERT_NE(relation, nullptr);
    nbx::columns::NBXTableOrViewColumn::ns_validate column_check;
    NBXRefRelation::ns_validate relation_check;
    std::string report;
    EXPECT_TRUE(column_check.do_it(c, report));
    EXPECT_TRUE(relation_check.do_it(relation, report));
    EXPECT_TRUE(report.empty());

    // A column that is no REF column, or whose Reference Type is no object
    // type, may not keep a REF relation.
    opf::object* plain = column(owner, "Plain");
    m.commit();
    opf::object* scalar = makeType("SCALAR_T", 1);
    m.commit();
    struct damage {
        const char* what;
        opf::object* column;
        std::uint32_t property_id;
        opf::object* value;
    };
    const damage damages[] = {
        {"no REF column", plain, prop::ref_relation, relation},
        {"a scalar Reference Type", c, reference_type, scalar},
    };
    for (const damage& d : damages) {
        SCOPED_TRACE(d.what);
        opf::transaction_object t(&m.model(), "Damage");
        ASSERT_TRUE(d.column->set_property(d.property_id, opf::reference_property(d.value)));
        std::string why;
        EXPECT_FALSE(column_check.do_it(d.column, why));
        EXPECT_FALSE(why.empty());
        t.rollback();
    }
    // In Oracle a REF constraint WITH ROWID does not go with a REF relation.
    {
        opf::transaction_object t(&m.model(), "Damage");
        ASSERT_TRUE(c->set_property(ref_constraint_type, opf::short_property(1)));
        ASSERT_TRUE(c->set_property(prop::ref_relation, opf::reference_property(relation)));
        std::string why;
        EXPECT_FALSE(column_check.do_it(c, why));
        t.rollback();
    }
    // A REF relation must name its REF column.
    {
        opf::transaction_object t(&m.model(), "Damage");
        ASSERT_TRUE(relation->delete_property(ref_column));
        std::string why;
        EXPECT_FALSE(relation_check.do_it(relation, why));
        EXPECT_FALSE(why.empty());
        t.rollback();
    }
}

}  // namespace
