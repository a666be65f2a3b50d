// Navigation of a live object: children by a type name that is no child
// type, the name orders, finding a child by name and by position, moving a
// child, and the inherits-from list, with the kind and model checks of the
// object arguments.

#include <gtest/gtest.h>

#include "answer_text.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_collection.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "script_test_model.h"

namespace tpx {
namespace {

namespace type = nbx::meta_type;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::answerText;
using tpx_test::ask;
using tpx_test::object_test_model;

Variant wrapperOf(const opf::object* object) { return Variant::ofObject(TPXObject::CreateForObject(object)); }

// A table T with a column C and a trigger Tr, committed.
opf::object* tableWithAColumnAndATrigger(object_test_model& m) {
    opf::object* table = m.create(type::table, nullptr, "T");
    m.create(type::column, table, "C");
    m.create(type::trigger, table, "Tr");
    m.commit();
    return table;
}

TEST(ObjectChildren, AMisspeltChildTypeListsTheChildrenOfEveryType) {
    object_test_model m;
    auto wrapper = TPXObject::CreateForObject(tableWithAColumnAndATrigger(m));

    const std::string columns = answerText(ask(*wrapper, "Children", {Variant::ofString("Column")}));
    EXPECT_EQ(columns, "[C]");
    const std::string misspelt = answerText(ask(*wrapper, "Children", {Variant::ofString("Colunm")}));
    EXPECT_EQ(misspelt, answerText(ask(*wrapper, "AllChildren")));
    EXPECT_NE(misspelt.find("C"), std::string::npos);
    EXPECT_NE(misspelt.find("Tr"), std::string::npos);
}

// The child type's name is read in place when the script passed a string,
// directly or through a variable, and converted from anything else; the
// owner is the object the wrapper's own look-up found, after each change.
TEST(ObjectChildren, TheChildTypeIsNamedByAnyFormOfTheArgument) {
    object_test_model m;
    opf::object* table = tableWithAColumnAndATrigger(m);
    auto wrapper = TPXObject::CreateForObject(table);
    const std::string everything = answerText(ask(*wrapper, "AllChildren"));
    Variant held = Variant::ofString("Column");
    Variant heldLower = Variant::ofString("column");
    const struct {
        const char* what;
        Variant name;
        std::string listed;
    } cases[] = {
        {"a string", Variant::ofString("Column"), "[C]"},
        {"a variable holding it", Variant::referenceTo(held), "[C]"},
        {"another case, held", Variant::referenceTo(heldLower), everything},
        {"a number", Variant::ofLong(static_cast<std::int32_t>(type::column)), everything},
        {"an empty text", Variant::ofString(""), everything},
    };
    for (const auto& c : cases) EXPECT_EQ(answerText(ask(*wrapper, "Children", {c.name})), c.listed) << c.what;

    m.create(type::column, table, "D");
    m.commit();
    EXPECT_EQ(answerText(ask(*wrapper, "Children", {Variant::referenceTo(held)})), "[C,D]");
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(table));
    m.commit();
    EXPECT_EQ(answerText(ask(*wrapper, "AllChildren")), "[]");
    m.model().undo();
    EXPECT_EQ(answerText(ask(*wrapper, "Children", {Variant::ofString("Column")})), "[C,D]");
}

TEST(ObjectChildren, SortsByNameCaseSensitively) {
    object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    for (const char* name : {"alpha", "Zeta", "beta", "Yak"}) m.create(type::column, table, name);
    m.commit();
    auto wrapper = TPXObject::CreateForObject(table);
    EXPECT_EQ(answerText(ask(*wrapper, "ChildrenSortedByName", {Variant::ofString("Column")})),
              "[Yak,Zeta,alpha,beta]");
    EXPECT_EQ(answerText(ask(*wrapper, "ChildrenByIdSortedByName", {Variant::ofLong(type::column)})),
              "[Yak,Zeta,alpha,beta]");
    // Children keep the child order.
    EXPECT_EQ(answerText(ask(*wrapper, "Children", {Variant::ofString("Column")})), "[alpha,Zeta,beta,Yak]");
}

TEST(ObjectChildren, FindsAChildByNameIgnoringCaseAndByPosition) {
    object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* first = m.create(type::column, table, "amount");
    opf::object* second = m.create(type::column, table, "Note");
    m.commit();
    auto wrapper = TPXObject::CreateForObject(table);
    const Variant column = Variant::ofString("Column");

    const auto found = ask(*wrapper, "ChildByName", {column, Variant::ofString("AMOUNT")});
    ASSERT_EQ(found.status, S_OK);
    EXPECT_EQ(TPXObject::fromVariant(found.value)->LiveObject(), first);
    EXPECT_EQ(answerText(ask(*wrapper, "ChildByName", {column, Variant::ofString("Missing")})), "~Nothing");
    EXPECT_EQ(answerText(ask(*wrapper, "ChildByName", {Variant::ofString("column"), Variant::ofString("Note")})),
              "~Nothing");

    EXPECT_EQ(TPXObject::fromVariant(ask(*wrapper, "ChildByOrder", {column, Variant::ofLong(1)}).value)->LiveObject(),
              second);
    for (std::int32_t outside : {2, -1}) {
        EXPECT_EQ(answerText(ask(*wrapper, "ChildByOrder", {column, Variant::ofLong(outside)})), "~Nothing");
    }
}

TEST(ObjectChildren, TellsAChildsPositionAndMinusOneForAnyOtherObject) {
    object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    m.create(type::column, table, "A");
    opf::object* b = m.create(type::column, table, "B");
    opf::object* elsewhere = m.create(type::column, m.create(type::table, nullptr, "U"), "X");
    m.commit();
    auto wrapper = TPXObject::CreateForObject(table);

    EXPECT_EQ(answerText(ask(*wrapper, "ChildOrder", {wrapperOf(b)})), "1");
    EXPECT_EQ(answerText(ask(*wrapper, "ChildOrder", {wrapperOf(elsewhere)})), "-1");
    // Not a wrapper, or a wrapper of nothing: a failure, still -1.
    EXPECT_EQ(answerText(ask(*wrapper, "ChildOrder", {Variant::ofLong(3)})), "~-1");
    EXPECT_EQ(answerText(ask(*wrapper, "ChildOrder", {Variant::ofObject(TPXObject::CreateUnbound())})), "~-1");
    EXPECT_EQ(answerText(ask(*TPXObject::CreateUnbound(), "ChildOrder", {wrapperOf(b)})), "~-1");
}

TEST(ObjectChildren, MovesAChildOnlyInsideATransactionAndOnlyItsOwnChild) {
    object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* a = m.create(type::column, table, "A");
    opf::object* b = m.create(type::column, table, "B");
    opf::object* elsewhere = m.create(type::column, m.create(type::table, nullptr, "U"), "X");
    m.commit();
    auto wrapper = TPXObject::CreateForObject(table);

    EXPECT_EQ(answerText(ask(*wrapper, "SetChildOrder", {wrapperOf(b), Variant::ofLong(0)})), "~false");
    EXPECT_EQ(table->child_position(b), 1);

    m.model().begin_transaction("Move");
    opf::object* c = m.create(type::column, table, "C");
    // Another table's column is no child: refused, and the transaction with
    // what it holds stays open.
    EXPECT_EQ(answerText(ask(*wrapper, "SetChildOrder", {wrapperOf(elsewhere), Variant::ofLong(0)})), "~false");
    EXPECT_EQ(answerText(ask(*wrapper, "SetChildOrder", {Variant::ofString("B"), Variant::ofLong(0)})), "~false");
    EXPECT_TRUE(m.model().in_transaction());
    ASSERT_EQ(table->child_position(c), 2);

    EXPECT_EQ(answerText(ask(*wrapper, "SetChildOrder", {wrapperOf(b), Variant::ofLong(0)})), "true");
    EXPECT_EQ(table->child_position(b), 0);
    EXPECT_EQ(table->child_position(a), 1);
    m.model().end_transaction();
}

TEST(ObjectChildren, InheritsOnlyFromALiveWrapperOfTheSameModel) {
    object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* first = m.create(type::table, nullptr, "First");
    opf::object* second = m.create(type::table, nullptr, "Second");
    m.commit();
    object_test_model other;
    opf::object* foreign = other.create(type::table, nullptr, "Foreign");
    other.commit();
    auto wrapper = TPXObject::CreateForObject(table);

    m.model().begin_transaction("Inherit");
    for (const Variant& refused : {Variant::ofString("First"), Variant::nothing(), wrapperOf(foreign),
                                   Variant::ofObject(qm::automation::makeDispatch<TPXObjectCollection>())}) {
        EXPECT_EQ(ask(*wrapper, "AddInheritsFrom", {refused}).status, S_FALSE);
        EXPECT_EQ(ask(*wrapper, "SetInheritsFrom", {refused}).status, S_FALSE);
    }
    EXPECT_EQ(table->inherits_from_index(foreign), -1);

    EXPECT_EQ(ask(*wrapper, "SetInheritsFrom", {wrapperOf(first)}).status, S_OK);
    EXPECT_EQ(answerText(ask(*wrapper, "InheritsFrom")), "[First]");
    EXPECT_EQ(ask(*wrapper, "AddInheritsFrom", {wrapperOf(second)}).status, S_OK);
    EXPECT_EQ(answerText(ask(*wrapper, "InheritsFrom")), "[First,Second]");
    // SetInheritsFrom replaces the whole list by the one template.
    EXPECT_EQ(ask(*wrapper, "SetInheritsFrom", {wrapperOf(second)}).status, S_OK);
    EXPECT_EQ(answerText(ask(*wrapper, "InheritsFrom")), "[Second]");
    // A cycle is refused by the model.
    EXPECT_EQ(ask(*TPXObject::CreateForObject(second), "AddInheritsFrom", {wrapperOf(table)}).status, S_FALSE);
    m.model().end_transaction();
}

TEST(ObjectChildren, ACollectionIsASnapshotAndEmptyOnceTheModelIsGone) {
    qm::automation::Ref<TPXObject> wrapper;
    Variant before;
    {
        object_test_model m;
        opf::object* table = m.create(type::table, nullptr, "T");
        m.create(type::column, table, "A");
        m.commit();
        wrapper = TPXObject::CreateForObject(table);
        before = ask(*wrapper, "Children", {Variant::ofString("Column")}).value;
        m.create(type::column, table, "B");
        m.commit();
        EXPECT_EQ(tpx_test::valueText(before), "[A]");
    }
    // The model is closed: no meta object to resolve the type by.
    EXPECT_EQ(answerText(ask(*wrapper, "Children", {Variant::ofString("Column")})), "~Nothing");
    EXPECT_EQ(answerText(ask(*wrapper, "AllChildren")), "[]");
    EXPECT_EQ(TPXObjectCollection::ofChildren(wrapper->target(), wrapper->modelId(), 0)->count(), 0);
}

}  // namespace
}  // namespace tpx
