// Leaf columns: which columns are generated as columns of their own in
// databases with and without composite types, how the leaf order lists
// follow Generate and the datatype, and what a column is besides that
// (attribute, nested, key and index questions).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hooks/columns/column_owner.h"
#include "nbx/database.h"
#include "opf/framework.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::columns::NBXColumnOwner;

constexpr std::uint32_t generate = 76;
constexpr std::uint32_t auto_created = 370;
constexpr std::uint32_t column_leaves_test_oracle = 62;  // has composite types
constexpr std::uint32_t sql_server = 306;                // has none

class ColumnLeaves : public ::testing::Test, protected relation_model {
protected:
    opf::object* makeType(const std::string& name, std::int32_t kind) {
        opf::object* t = m.create(type::type, nullptr, name);
        EXPECT_TRUE(m.set(t, 227, opf::int_property(kind)));
        return t;
    }
    // In a database with composite types: an object type that is not
    // generated, so that a column of it is no leaf.
    opf::object* objectTypeNotGenerated() {
        EXPECT_NE(m.useDatabase(column_leaves_test_oracle), nullptr);
        opf::object* kept_object = makeType("POINT_T", 2);
        EXPECT_TRUE(m.set(kept_object, generate, opf::bool_property(false)));
        return kept_object;
    }
    opf::object* typed(opf::object* owner, const std::string& name, opf::object* datatype) {
        opf::object* c = m.create(type::column, owner, name);
        EXPECT_TRUE(m.set(c, prop::datatype, opf::reference_property(datatype)));
        return c;
    }
    static bool listed(const opf::object* table, const opf::object* column, std::uint32_t order_id) {
        return opf::vector_prop_object_position(table, column, order_id) != opf::not_found;
    }
    static std::vector<opf::object*> listedColumns(const opf::object* table, std::uint32_t order_id) {
        std::vector<opf::object*> out;
        const opf::value_ref list = table->read_property(order_id);
        if (const opf::vector_property* elements = list.as_vector())
            for (const opf::abstract_property* e : elements->elements())
                out.push_back(static_cast<const opf::reference_property*>(e)->value());
        return out;
    }
    static bool inBothOrders(const opf::object* table, const opf::object* column) {
        return listed(table, column, NBXColumnOwner::generation_order) &&
               listed(table, column, NBXColumnOwner::logical_leaf_order);
    }
    static bool inNoOrder(const opf::object* table, const opf::object* column) {
        return !listed(table, column, NBXColumnOwner::generation_order) &&
               !listed(table, column, NBXColumnOwner::logical_leaf_order);
    }
};

// One column tree under a table, asked in a database with composite types
// and in one without.
TEST_F(ColumnLeaves, LeavesFollowCompositeTypesOfTheDatabase) {
    opf::object* scalar = makeType("SCALAR_T", 1);
    opf::object* generated_object = makeType("ADDRESS_T", 2);
    opf::object* kept_object = makeType("POINT_T", 2);
    ASSERT_TRUE(m.set(kept_object, generate, opf::bool_property(false)));
    opf::object* t = table("T");
    opf::object* plain = typed(t, "Plain", scalar);
    opf::object* address = typed(t, "Address", generated_object);
    opf::object* street = typed(address, "Street", scalar);
    opf::object* point = typed(t, "Point", kept_object);
    opf::object* x = typed(point, "X", scalar);
    opf::object* holder = typed(t, "Holder", scalar);
    opf::object* held = typed(holder, "Held", scalar);
    opf::object* untyped = column(t, "Untyped");
    ASSERT_TRUE(m.set(untyped, prop::datatype, opf::reference_property(nullptr)));
    m.commit();

    struct leaf_case {
        const char* what;
        opf::object* column;
        bool inside_composite;  // with composite types
        bool leaf_with;         // with composite types
        bool leaf_without;      // without
    };
    const leaf_case cases[] = {
        {"a scalar column of the table", plain, false, true, true},
        {"a column of a generated object type", address, false, true, false},
        {"an attribute inside the generated object", street, true, false, true},
        {"a column of an object type that is not generated", point, false, false, false},
        {"an attribute of the object type that is not generated", x, false, true, true},
        {"a scalar column holding columns", holder, false, false, false},
        {"a column inside a scalar holder", held, false, true, true},
        {"a column without a datatype", untyped, false, true, true},
    };
    for (const std::uint32_t kind : {column_leaves_test_oracle, sql_server}) {
        ASSERT_NE(m.useDatabase(kind), nullptr);
        m.commit();
        const bool composites = kind == column_leaves_test_oracle;
        for (const leaf_case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (composites ? " (composite types)" : " (no composite types)"));
            EXPECT_EQ(NBXTableOrViewColumn::isInsideGeneratedComposite(c.column, kind),
                      composites && c.inside_composite);
            const bool leaf = composites ? c.leaf_with : c.leaf_without;
            EXPECT_EQ(NBXTableOrViewColumn::isLeafColumn(c.column), leaf);
            EXPECT_EQ(NBXTableOrViewColumn::isGeneratedLeaf(c.column), leaf);
            // Generate reads false wherever the column is no leaf.
            EXPECT_EQ(opf::value_of<bool>(*c.column, generate, true), leaf);
        }
    }
}

// The leaf before a column, as the walk over earlier siblings finds it asking
// each sibling whether it is a generated leaf on its own.
opf::object* lastGeneratedLeafAskingEach(const opf::object* o) {
    if (o == nullptr) return nullptr;
    if (o->type() == type::column && NBXTableOrViewColumn::isGeneratedLeaf(o)) return const_cast<opf::object*>(o);
    std::vector<opf::object*> children;
    opf::children_by_type(o, children, type::column);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (opf::object* leaf = lastGeneratedLeafAskingEach(*it)) return leaf;
    return nullptr;
}

opf::object* precedingGeneratedLeafAskingEach(const opf::object* column) {
    for (const opf::object* current = column; current->owner() != nullptr; current = current->owner()) {
        const opf::object* owner = current->owner();
        const std::int32_t position = current->type() == type::column ? owner->child_position(current) : -1;
        for (std::int32_t i = position; i > 0; --i)
            if (opf::object* leaf =
                    lastGeneratedLeafAskingEach(owner->child_at(type::column, static_cast<std::uint32_t>(i - 1))))
                return leaf;
        if (!NBXColumnOwner::isColumnOwner(owner->owner())) return nullptr;
    }
    return nullptr;
}

// The walk asks what a column's owners and model say once for all siblings
// of one level: every layout of siblings (inside a generated composite, a
// composite not generated, holders, columns left out or made by the system,
// a nested table) finds the leaf asking each sibling finds.
TEST_F(ColumnLeaves, ThePrecedingGeneratedLeafIsTheOneAskingEachSiblingFinds) {
    opf::object* scalar = makeType("SCALAR_T", 1);
    opf::object* generated_object = makeType("ADDRESS_T", 2);
    opf::object* kept_object = makeType("POINT_T", 2);
    ASSERT_TRUE(m.set(kept_object, generate, opf::bool_property(false)));
    opf::object* t = table("T");
    opf::object* first = typed(t, "First", scalar);
    opf::object* address = typed(t, "Address", generated_object);
    opf::object* street = typed(address, "Street", scalar);
    opf::object* city = typed(address, "City", scalar);
    opf::object* left_out = typed(t, "LeftOut", generated_object);
    opf::object* left_out_part = typed(left_out, "LeftOutPart", scalar);
    opf::object* point = typed(t, "Point", kept_object);
    opf::object* x = typed(point, "X", scalar);
    opf::object* made = typed(t, "Made", scalar);
    ASSERT_TRUE(m.set(made, auto_created, opf::bool_property(true)));
    opf::object* nest = column(t, "Nest");
    opf::object* nested = m.create(type::table, nest, "Nested");
    opf::object* inner = column(nested, "Inner");
    opf::object* holder = typed(t, "Holder", scalar);
    opf::object* held = typed(holder, "Held", scalar);
    opf::object* held_skipped = typed(holder, "HeldSkipped", scalar);
    opf::object* last = typed(t, "Last", scalar);
    m.commit();
    // Both lists took each leaf after the same preceding leaf (the walk for
    // the second list is the first one's, kept): they list the same columns
    // in the same order, every generated leaf among them.
    EXPECT_EQ(listedColumns(t, NBXColumnOwner::logical_leaf_order), listedColumns(t, NBXColumnOwner::generation_order));
    for (opf::object* c : {first, address, street, city, left_out, left_out_part, point, x, made, nest, inner, holder,
                           held, held_skipped, last})
        EXPECT_TRUE(!NBXTableOrViewColumn::isGeneratedLeaf(c) || inBothOrders(t, c)) << opf::object_name(c);
    // Left out after the change of database, which sets Generate again.
    const auto use_database = [&](std::uint32_t kind) {
        ASSERT_NE(m.useDatabase(kind), nullptr);
        for (opf::object* c : {left_out, held_skipped}) ASSERT_TRUE(m.set(c, generate, opf::bool_property(false)));
        m.commit();
        ASSERT_FALSE(opf::value_of<bool>(*held_skipped, generate, true));
    };
    ASSERT_NE(inner, nullptr);

    const std::vector<opf::object*> columns = {first, address, street, city,   left_out, left_out_part, point, x,
                                               made,  nest,    inner,  holder, held,     held_skipped,  last};
    for (const std::uint32_t kind : {column_leaves_test_oracle, sql_server}) {
        use_database(kind);
        for (const opf::object* c : columns) {
            SCOPED_TRACE(opf::object_name(c) + (kind == column_leaves_test_oracle ? " (composite types)" : ""));
            EXPECT_EQ(NBXColumnOwner::precedingGeneratedLeaf(c, type::column), precedingGeneratedLeafAskingEach(c));
            EXPECT_EQ(NBXColumnOwner::lastGeneratedLeaf(c, type::column), lastGeneratedLeafAskingEach(c));
        }
    }
    // The layouts lead to different leaves: inside a generated composite
    // the walk goes past the composite's parts to the composite itself,
    // without composite types to its last part.
    use_database(column_leaves_test_oracle);
    EXPECT_EQ(opf::object_name(NBXColumnOwner::precedingGeneratedLeaf(city, type::column)), opf::object_name(first));
    EXPECT_EQ(opf::object_name(NBXColumnOwner::precedingGeneratedLeaf(point, type::column)), opf::object_name(address));
    EXPECT_EQ(opf::object_name(NBXColumnOwner::precedingGeneratedLeaf(nest, type::column)), opf::object_name(x));
    use_database(sql_server);
    EXPECT_EQ(opf::object_name(NBXColumnOwner::precedingGeneratedLeaf(city, type::column)), opf::object_name(street));
    EXPECT_EQ(opf::object_name(NBXColumnOwner::precedingGeneratedLeaf(point, type::column)),
              opf::object_name(left_out_part));
    EXPECT_EQ(opf::object_name(NBXColumnOwner::precedingGeneratedLeaf(last, type::column)), opf::object_name(held));
}

// A column added after columns whose Generate reads false (set on the
// column, or shaped by a read hook) or that the system made, and one
// moved into the middle: the walk goes back past each of them to the leaf
// asking each sibling finds, and both lists take the column right after it.
TEST_F(ColumnLeaves, ANewColumnFollowsThePrecedingGeneratedLeafPastColumnsThatAreNot) {
    struct layout {
        const char* what;
        std::function<void(opf::object* t)> before_new;  // what stands after the first column
        bool move_to_the_middle;                         // the new column then moves before the last one
    };
    opf::object* scalar = makeType("SCALAR_T", 1);
    const layout layouts[] = {
        {"the last column is generated", [&](opf::object* t) { typed(t, "Second", scalar); }, false},
        {"the last column's Generate is false",
         [&](opf::object* t) { ASSERT_TRUE(m.set(typed(t, "Skipped", scalar), generate, opf::bool_property(false))); },
         false},
        {"the last column's object type is not generated, so Generate reads false",
         [&](opf::object* t) {
             opf::object* kept_object = makeType("POINT_" + opf::object_name(t), 2);
             ASSERT_TRUE(m.set(kept_object, generate, opf::bool_property(false)));
             ASSERT_FALSE(opf::value_of<bool>(*typed(t, "Point", kept_object), generate, true));
         },
         false},
        {"the last column holds columns, so Generate reads false",
         [&](opf::object* t) { typed(typed(t, "Holder", scalar), "Held", scalar); }, false},
        {"the last two columns are not generated",
         [&](opf::object* t) {
             ASSERT_TRUE(m.set(typed(t, "SkippedA", scalar), generate, opf::bool_property(false)));
             ASSERT_TRUE(m.set(typed(t, "SkippedB", scalar), auto_created, opf::bool_property(true)));
         },
         false},
        {"the new column moves before the last one", [&](opf::object* t) { typed(t, "Second", scalar); }, true},
        {"the new column moves before a column not generated",
         [&](opf::object* t) {
             typed(t, "Second", scalar);
             ASSERT_TRUE(m.set(typed(t, "Skipped", scalar), generate, opf::bool_property(false)));
         },
         true},
    };
    int n = 0;
    for (const layout& l : layouts) {
        SCOPED_TRACE(l.what);
        opf::object* t = table("T" + std::to_string(++n));
        typed(t, "First", scalar);
        l.before_new(t);
        m.commit();
        opf::object* added = typed(t, "Added", scalar);
        m.commit();
        if (l.move_to_the_middle) {
            const std::int32_t position = t->child_position(added);
            ASSERT_TRUE(t->set_child_order(added, static_cast<std::uint32_t>(position - 1)));
            m.commit();
        }
        EXPECT_EQ(NBXColumnOwner::precedingGeneratedLeaf(added, type::column), precedingGeneratedLeafAskingEach(added));
        // Both lists take the new column right after the preceding leaf
        // (a column the system made stays listed until the lists are
        // brought up to date: the lists are no answer to which column is a
        // generated leaf).
        const opf::object* preceding = NBXColumnOwner::precedingGeneratedLeaf(added, type::column);
        for (const std::uint32_t order : {NBXColumnOwner::generation_order, NBXColumnOwner::logical_leaf_order}) {
            const std::vector<opf::object*> listed_columns = listedColumns(t, order);
            const auto at = std::find(listed_columns.begin(), listed_columns.end(), added);
            ASSERT_NE(at, listed_columns.end());
            EXPECT_EQ(at == listed_columns.begin() ? nullptr : *(at - 1), preceding);
        }
    }
}

TEST_F(ColumnLeaves, ATableNestedInAnObjectIsInsideAGeneratedComposite) {
    ASSERT_NE(m.useDatabase(column_leaves_test_oracle), nullptr);
    opf::object* outer = table("Outer");
    opf::object* holder = column(outer, "Holder");
    opf::object* nested = m.create(type::table, holder, "Nested");
    opf::object* inner = column(nested, "Inner");
    opf::object* top = column(table("Top"), "TopColumn");
    m.commit();
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(NBXTableOrViewColumn::isInsideGeneratedComposite(inner, column_leaves_test_oracle));
    EXPECT_FALSE(NBXTableOrViewColumn::isLeafColumn(inner));
    EXPECT_FALSE(NBXTableOrViewColumn::isInsideGeneratedComposite(top, column_leaves_test_oracle));
    EXPECT_FALSE(NBXTableOrViewColumn::isInsideGeneratedComposite(inner, sql_server));
    EXPECT_FALSE(NBXTableOrViewColumn::isInsideGeneratedComposite(nullptr, column_leaves_test_oracle));
}

// A column asked again after a change, and after its neighbours were asked,
// answers from what it is then: whether it is a generated leaf is what its
// Generate, its auto-created flag and its leaf question say, whatever was
// answered before, and the change undone gives the first answer back.
TEST_F(ColumnLeaves, AskedAgainTheColumnAnswersFromWhatItIsNow) {
    opf::object* object_type = objectTypeNotGenerated();
    opf::object* t = table("T");
    opf::object* holder = column(t, "Holder");
    ASSERT_NE(column(holder, "Held"), nullptr);
    opf::object* x = column(t, "X");
    opf::object* y = column(t, "Y");
    m.commit();
    struct change_case {
        const char* what;
        bool (*change)(nbx_test::object_test_model&, opf::object* x, opf::object* object_type);
        bool leaf_after;
        bool lists_follow;  // an auto-created flag waits for the lists to be brought up to date
    };
    constexpr std::uint32_t comment = 39;
    const change_case cases[] = {
        {"the comment",
         [](nbx_test::object_test_model& tm, opf::object* column, opf::object*) {
             return tm.set(column, comment, opf::string_property("kept"));
         },
         true, true},
        {"a nested column",
         [](nbx_test::object_test_model& tm, opf::object* column, opf::object*) {
             return tm.create(type::column, column, "Nested") != nullptr;
         },
         false, true},
        {"Generate off",
         [](nbx_test::object_test_model& tm, opf::object* column, opf::object*) {
             return tm.set(column, generate, opf::bool_property(false));
         },
         false, true},
        {"auto-created",
         [](nbx_test::object_test_model& tm, opf::object* column, opf::object*) {
             return tm.set(column, auto_created, opf::bool_property(true));
         },
         false, false},
        {"an object type that is not generated",
         [](nbx_test::object_test_model& tm, opf::object* column, opf::object* type) {
             return tm.set(column, prop::datatype, opf::reference_property(type));
         },
         false, true},
    };
    const auto definition = [](const opf::object* column) {
        return opf::value_of<bool>(*column, generate, true) && !opf::value_of<bool>(*column, auto_created, false) &&
               NBXTableOrViewColumn::isLeafColumn(column);
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(NBXTableOrViewColumn::isGeneratedLeaf(holder));
        EXPECT_TRUE(NBXTableOrViewColumn::isGeneratedLeaf(x));
        m.begin();
        ASSERT_TRUE(c.change(m, x, object_type));
        m.commit();
        for (opf::object* asked_first : {holder, y, x}) {
            (void)NBXTableOrViewColumn::isGeneratedLeaf(asked_first);
            EXPECT_EQ(NBXTableOrViewColumn::isGeneratedLeaf(x), c.leaf_after);
            EXPECT_EQ(NBXTableOrViewColumn::isGeneratedLeaf(x), definition(x));
        }
        if (c.lists_follow) {
            EXPECT_EQ(inBothOrders(t, x), c.leaf_after);
            EXPECT_EQ(inNoOrder(t, x), !c.leaf_after);
        }
        m.model().undo();
        EXPECT_TRUE(NBXTableOrViewColumn::isGeneratedLeaf(x));
        EXPECT_TRUE(inBothOrders(t, x));
        m.model().redo();
        EXPECT_EQ(NBXTableOrViewColumn::isGeneratedLeaf(x), c.leaf_after);
        m.model().undo();
    }
}

// Generate takes a column out of the leaf order lists and puts it back;
// each change is one undo entry that gives the file back.
TEST_F(ColumnLeaves, GenerateMovesAColumnOutOfTheOrderListsAndBack) {
    opf::object* t = table("T");
    opf::object* a = column(t, "A");
    opf::object* b = column(t, "B");
    m.commit();
    ASSERT_TRUE(inBothOrders(t, a));
    ASSERT_TRUE(inBothOrders(t, b));
    const std::string before = fileBytes();
    ASSERT_TRUE(m.set(a, generate, opf::bool_property(false)));
    m.commit();
    EXPECT_TRUE(inNoOrder(t, a));
    EXPECT_FALSE(NBXTableOrViewColumn::isGeneratedLeaf(a));
    EXPECT_TRUE(inBothOrders(t, b));
    EXPECT_TRUE(valid()) << last_report;
    m.model().undo();
    EXPECT_EQ(fileBytes(), before);
    m.model().redo();
    EXPECT_TRUE(inNoOrder(t, a));
    // Without the value the column is a generated leaf again, back at its place before B.
    m.begin();
    ASSERT_TRUE(a->delete_property(generate));
    m.commit();
    EXPECT_TRUE(inBothOrders(t, a));
    EXPECT_EQ(opf::vector_prop_object_position(t, a, NBXColumnOwner::generation_order), 0u);
}

// A column the system created is no generated leaf: bringing its orders up
// to date takes it out; a column not in the normal state is left alone.
TEST_F(ColumnLeaves, AnAutoCreatedColumnLeavesTheOrderListsWhenTheyAreBroughtUpToDate) {
    opf::object* t = table("T");
    opf::object* a = column(t, "A");
    ASSERT_TRUE(m.set(a, auto_created, opf::bool_property(true)));
    m.commit();
    EXPECT_FALSE(NBXTableOrViewColumn::isGeneratedLeaf(a));
    m.begin();
    ASSERT_TRUE(NBXTableOrViewColumn::updateColumnOrders(a));
    m.commit();
    EXPECT_TRUE(inNoOrder(t, a));
    EXPECT_TRUE(NBXTableOrViewColumn::updateColumnOrders(nullptr));
}

// A column that takes an object type in a database with composite types
// stops being a leaf: setting the datatype takes it out of the lists.
TEST_F(ColumnLeaves, ADatatypeChangeMovesTheColumnInOrOutOfTheOrderLists) {
    opf::object* kept_object = objectTypeNotGenerated();
    opf::object* t = table("T");
    opf::object* c = column(t, "C");
    m.commit();
    ASSERT_TRUE(inBothOrders(t, c));
    const std::string before = fileBytes();
    ASSERT_TRUE(m.set(c, prop::datatype, opf::reference_property(kept_object)));
    m.commit();
    EXPECT_TRUE(inNoOrder(t, c));
    m.model().undo();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(inBothOrders(t, c));
}

// The column observes its datatype (the datatype-user semantics make it
// do so); a datatype that stops being generated takes its columns out.
TEST_F(ColumnLeaves, AnObservedDatatypeThatStopsBeingGeneratedTakesItsColumnsOut) {
    ASSERT_NE(m.useDatabase(column_leaves_test_oracle), nullptr);
    opf::object* object_type = makeType("ADDRESS_T", 2);
    opf::object* t = table("T");
    opf::object* c = typed(t, "Address", object_type);
    // A column observes the user-defined Type it uses.
    ASSERT_TRUE(object_type->is_attached(static_cast<const opf::observer*>(c)));
    m.commit();
    ASSERT_TRUE(inBothOrders(t, c));
    ASSERT_TRUE(m.set(object_type, generate, opf::bool_property(false)));
    m.commit();
    EXPECT_TRUE(inNoOrder(t, c));
    m.begin();
    ASSERT_TRUE(object_type->delete_property(generate));
    m.commit();
    EXPECT_TRUE(inBothOrders(t, c));
    // Undo replays the changes without answering them again.
    m.model().undo();
    EXPECT_TRUE(inNoOrder(t, c));
    m.model().redo();
    EXPECT_TRUE(inBothOrders(t, c));
}

TEST_F(ColumnLeaves, AColumnInheritingFromATypeAttributeGoesWithTheAttribute) {
    opf::object* object_type = makeType("ADDRESS_T", 2);
    opf::object* attribute = m.create(type::type_attribute, object_type, "STREET");
    opf::object* t = table("T");
    opf::object* c = column(t, "STREET");
    opf::object* other = column(t, "Other");
    m.begin();
    ASSERT_TRUE(c->add_inherits_from(attribute));
    // A column observes the template it inherits from.
    ASSERT_TRUE(attribute->is_attached(static_cast<const opf::observer*>(c)));
    ASSERT_TRUE(attribute->add_observer(other));
    m.commit();
    EXPECT_TRUE(NBXTableOrViewColumn::isAttributeColumn(c));
    EXPECT_TRUE(NBXTableOrViewColumn::isExistenceDependent(c));
    EXPECT_FALSE(NBXTableOrViewColumn::isAttributeColumn(other));
    const std::string before = fileBytes();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(attribute));
    m.commit();
    EXPECT_EQ(columnsOf(t), std::vector<opf::object*>{other});
    m.model().undo();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(ColumnLeaves, NestedColumnsTypesAndSelections) {
    opf::object* t = table("T");
    opf::object* outer = column(t, "Outer");
    opf::object* middle = column(outer, "Middle");
    opf::object* inner = column(middle, "Inner");
    opf::object* template_column = m.create(type::column, m.create(type::table_template), "InTemplate");
    m.commit();
    EXPECT_EQ(NBXTableOrViewColumn::topLevelColumn(inner), outer);
    EXPECT_EQ(NBXTableOrViewColumn::topLevelColumn(outer), outer);
    EXPECT_EQ(NBXTableOrViewColumn::topLevelColumn(nullptr), nullptr);

    const std::pair<std::uint32_t, std::uint32_t> table_types[] = {{type::column, type::table},
                                                                   {type::view_column, type::view},
                                                                   {type::mview_column, type::materialized_view},
                                                                   {type::table, 0}};
    for (const auto& [column_type, table_type] : table_types)
        EXPECT_EQ(NBXTableOrViewColumn::tableType(column_type), table_type) << column_type;
    const std::pair<std::uint32_t, std::uint32_t> template_types[] = {{type::column, type::column_template},
                                                                      {type::column_template, type::column_template},
                                                                      {type::type, type::column_template},
                                                                      {type::view_column, type::view_column_template},
                                                                      {type::mview_column, type::mview_column_template},
                                                                      {type::table, 0}};
    for (const auto& [column_type, template_type] : template_types)
        EXPECT_EQ(NBXTableOrViewColumn::domainType(column_type), template_type) << column_type;

    EXPECT_TRUE(NBXTableOrViewColumn::ownerIsTable({outer}));
    EXPECT_FALSE(NBXTableOrViewColumn::ownerIsTable({outer, middle}));
    EXPECT_FALSE(NBXTableOrViewColumn::ownerIsTable({template_column}));
    EXPECT_FALSE(NBXTableOrViewColumn::ownerIsTable({}));
}

TEST_F(ColumnLeaves, APrimaryKeyColumnKeepsItsNotNull) {
    opf::object* t = table("T");
    opf::object* id = keyColumn(t, "ID");
    opf::object* note = column(t, "Note");
    m.commit();
    EXPECT_FALSE(NBXTableOrViewColumn::userCanDeleteProperty(id, prop::not_null));
    EXPECT_TRUE(NBXTableOrViewColumn::userCanDeleteProperty(id, prop::name));
    EXPECT_TRUE(NBXTableOrViewColumn::userCanDeleteProperty(note, prop::not_null));
}

// SQL Server takes any typed column as an included column; elsewhere only
// what may be an index member; never a column already in the index.
TEST_F(ColumnLeaves, IncludedIndexColumnsPerDatabase) {
    opf::object* t = table("T");
    opf::object* a = column(t, "A");
    opf::object* b = column(t, "B");
    opf::object* untyped = column(t, "Untyped");
    ASSERT_TRUE(m.set(untyped, prop::datatype, opf::reference_property(nullptr)));
    opf::object* index = m.create(type::index, t);
    opf::object* member = m.create(type::index_member, index);
    ASSERT_TRUE(m.set(member, prop::index_member_column, opf::reference_property(a)));
    m.commit();
    EXPECT_FALSE(NBXTableOrViewColumn::canBeIncludedInIndexNonKeyIncludedColumns(a, index));
    EXPECT_TRUE(NBXTableOrViewColumn::canBeIncludedInIndexNonKeyIncludedColumns(b, index));
    EXPECT_FALSE(NBXTableOrViewColumn::canBeIncludedInIndexNonKeyIncludedColumns(untyped, index));
    EXPECT_EQ(NBXTableOrViewColumn::canBeFulltextIndexMember(b),
              nbx::NBXDatabase::canBeFulltextIndexMember(sql_server, b));
    EXPECT_FALSE(NBXTableOrViewColumn::canBeFulltextIndexMember(nullptr));
}

}  // namespace
