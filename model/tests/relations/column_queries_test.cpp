// What a column answers besides its lineage: primary-key membership through
// object-type attributes, the relations that start or end at it, its REF
// relation and the text of its datatype or template.

#include <gtest/gtest.h>

#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
namespace ex = nbx::NBXException;
using nbx::NBXModel;

class ColumnQueries : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("P");
        id = keyColumn(parent, "ID");
        code = keyColumn(parent, "Code");
        note = column(parent, "Note");
        child = table("C");
        r = relation(parent, child);
        m.commit();
    }

    // A built-in scalar Type of the model (227 Type 1).
    opf::object* scalarDatatype() const {
        const std::uint32_t count = m.root()->num_children_of_type(type::type);
        for (std::uint32_t i = 0; i < count; ++i) {
            opf::object* datatype = m.root()->child_at(type::type, i);
            if (opf::value_of<std::int32_t>(*datatype, 227, 0) == 1) return datatype;
        }
        return nullptr;
    }

    opf::object *parent = nullptr, *id = nullptr, *code = nullptr, *note = nullptr, *child = nullptr, *r = nullptr;
};

TEST_F(ColumnQueries, IsOrHasPKColOfPlainColumnsWithAndWithoutAKey) {
    opf::object* unique = m.create(type::key_constraint, parent);
    ASSERT_TRUE(m.set(unique, prop::key_type, opf::short_property(0)));
    ASSERT_TRUE(unique->append_vecprop_element(prop::key_columns, opf::reference_property(note)));
    m.commit();
    struct pk_case {
        const char* what;
        opf::object* column;
        opf::object* key;
        bool is_or_has_pk;
    };
    const pk_case cases[] = {
        {"a primary-key column", id, nullptr, true},
        {"an ordinary column", note, nullptr, false},
        {"a column of the key given", note, unique, true},
        {"a primary-key column outside the key given", id, unique, false},
    };
    // A new column takes the default template's datatype: the first pass
    // takes it away to see the answers of columns without one.
    for (opf::object* column : {id, note}) ASSERT_TRUE(m.set(column, prop::datatype, opf::reference_property(nullptr)));
    m.commit();
    for (const bool with_datatype : {false, true}) {
        SCOPED_TRACE(with_datatype ? "scalar datatype" : "no datatype");
        if (with_datatype) {
            ASSERT_NE(scalarDatatype(), nullptr);
            for (opf::object* column : {id, note})
                ASSERT_TRUE(m.set(column, prop::datatype, opf::reference_property(scalarDatatype())));
            m.commit();
        }
        for (const pk_case& c : cases) {
            SCOPED_TRACE(c.what);
            // Without a datatype only primary-key membership counts.
            const bool expected = with_datatype ? c.is_or_has_pk : NBXTableOrViewColumn::isPK(c.column);
            EXPECT_EQ(NBXTableOrViewColumn::isOrHasPKCol(c.column, c.key), expected);
            EXPECT_EQ(NBXTableOrViewColumn::isOrHasNonPKCol(c.column, c.key), !expected);
        }
    }
}

// A column that holds a nested table never must be NOT NULL, not even as a
// primary-key column. Such a column cannot be an index member: a key column
// given that datatype leaves its keys when the user agrees, while a model
// being read from a database keeps what it reads.
TEST_F(ColumnQueries, ANestedTableColumnNeverMustBeNotNull) {
    opf::object* nested = m.create(type::type, nullptr, "Lines");
    ASSERT_TRUE(m.set(nested, 227, opf::int_property(4)));
    m.commit();
    ASSERT_TRUE(NBXTableOrViewColumn::mustBeNotNull(id));
    ex::setExceptionHandler(ex::YesNoAskAgain, [](ex::exception_data&) { return 1; });  // yes
    struct nested_case {
        const char* what;
        NBXModel::MODEL_STATE state;
        bool stays_in_key;
    };
    const nested_case cases[] = {
        {"the user agrees to take it out of its keys", NBXModel::Normal, false},
        {"read from a database", NBXModel::ReverseEngineering, true},
    };
    for (const nested_case& c : cases) {
        SCOPED_TRACE(c.what);
        NBXModel::setModelState(&m.model(), c.state);
        ASSERT_TRUE(m.set(id, prop::datatype, opf::reference_property(nested)));
        m.commit();
        NBXModel::setModelState(&m.model(), NBXModel::Normal);
        EXPECT_EQ(NBXTableOrViewColumn::isPK(id), c.stays_in_key);
        EXPECT_FALSE(NBXTableOrViewColumn::mustBeNotNull(id));
        m.model().undo();
        EXPECT_TRUE(NBXTableOrViewColumn::isPK(id));
    }
    ex::setExceptionHandler(ex::YesNoAskAgain, {});
}

TEST_F(ColumnQueries, FirstColumnsViaRelations) {
    std::vector<opf::object*> from_parent;
    NBXTableOrViewColumn::firstParentColumnViaRelations(id, from_parent);
    EXPECT_EQ(from_parent, std::vector<opf::object*>{r});
    from_parent.clear();
    NBXTableOrViewColumn::firstParentColumnViaRelations(code, from_parent);
    EXPECT_TRUE(from_parent.empty()) << "only the first pair counts";

    const std::vector<opf::object*> fks = childColumns(r);
    ASSERT_EQ(fks.size(), 2u);
    for (std::size_t i = 0; i < fks.size(); ++i) {
        std::vector<opf::object*> into_child;
        NBXTableOrViewColumn::firstChildColumnViaRelations(fks[i], into_child);
        EXPECT_EQ(into_child.size(), i == 0 ? 1u : 0u);
    }
}

TEST_F(ColumnQueries, RefRelationIsSetAndCleared) {
    EXPECT_EQ(NBXTableOrViewColumn::refRelation(note), nullptr);
    m.begin();
    ASSERT_TRUE(NBXTableOrViewColumn::setRefRelation(note, r));
    EXPECT_EQ(NBXTableOrViewColumn::refRelation(note), r);
    ASSERT_TRUE(NBXTableOrViewColumn::setRefRelation(note, nullptr));
    EXPECT_EQ(NBXTableOrViewColumn::refRelation(note), nullptr);
    m.commit();
}

TEST_F(ColumnQueries, DatatypeDomainNamesTheDatatypeOrTheTemplateItComesFrom) {
    EXPECT_EQ(NBXTableOrViewColumn::datatypeDomain(nullptr), "<none>");
    EXPECT_EQ(NBXTableOrViewColumn::datatypeDomainObj(nullptr), nullptr);

    opf::object* fk = childColumns(r).front();
    opf::object* column_template = m.create(type::column_template, nullptr, "Money");
    m.begin();
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(note, column_template));
    m.commit();
    EXPECT_EQ(NBXTableOrViewColumn::datatypeDomain(note), "Money");
    EXPECT_EQ(NBXTableOrViewColumn::datatypeDomainObj(note), column_template);

    ASSERT_TRUE(m.set(id, prop::datatype, opf::reference_property(anyDatatype())));
    m.commit();
    const std::string shown = NBXTableOrViewColumn::datatypeDomain(id);
    EXPECT_NE(shown, "<none>");
    EXPECT_NE(shown, "Money");
    EXPECT_EQ(NBXTableOrViewColumn::datatypeDomain(fk), shown) << "an FK column shows its parent column's datatype";
    EXPECT_EQ(NBXTableOrViewColumn::datatypeDomainObj(fk), anyDatatype());
}

}  // namespace
