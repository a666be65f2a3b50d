// What every object's hooks do around a deletion and a constraint's name:
// the question before a used object goes, model subsets, and the Generate
// Name a constraint reads while its name is the default one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;
namespace exc = nbx::NBXException;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t ref_scope_table = 303;
constexpr std::uint32_t generate_name = 117;
constexpr std::uint32_t filter_object_type = 1117;

// Records each question and answers with `answer`.
struct deletion_host {
    std::vector<std::string> asked;
    std::int32_t answer = 0;
    deletion_host() {
        exc::setExceptionHandler(exc::ReferencedObjectBeingDeleted, [this](exc::exception_data& d) {
            asked.push_back(dynamic_cast<exc::NBXReferencedObjectBeingDeletedException&>(d).text());
            return answer;
        });
    }
    ~deletion_host() { exc::setExceptionHandler(exc::ReferencedObjectBeingDeleted, nullptr); }
    deletion_host(const deletion_host&) = delete;
    deletion_host& operator=(const deletion_host&) = delete;
};

class DeletionHooks : public ::testing::Test {
protected:
    bool remove(opf::object* o) {
        m.commit();
        opf::transaction_object t(&m.model(), "Delete");
        return opf::framework::instance().delete_object(o) && t.commit();
    }
    bool alive(const opf::object* o) const { return o->state() == opf::state_normal; }

    nbx_test::object_test_model m;
    deletion_host host;
};

TEST_F(DeletionHooks, ATypeInUseIsDeletedOnlyWhenTheUserSaysYes) {
    struct use_case {
        int users;
        bool asked;
        const char* says;
    };
    const use_case cases[] = {
        {0, false, ""},
        {1, true, "The following object still depends on it:"},
        {2, true, "The following objects still depend on it:"},
    };
    for (const use_case& c : cases) {
        SCOPED_TRACE(c.users);
        host.asked.clear();
        opf::object* user_type = m.create(type::type, nullptr, "ADDRESS_T" + std::to_string(c.users));
        opf::object* table = m.create(type::table, nullptr, "T" + std::to_string(c.users));
        for (int i = 0; i < c.users; ++i) {
            opf::object* column = m.create(type::column, table, "C" + std::to_string(i));
            ASSERT_TRUE(m.set(column, datatype, opf::reference_property(user_type)));
        }
        host.answer = exc::NBXReferencedObjectBeingDeletedException::no;
        EXPECT_EQ(remove(user_type), !c.asked);
        ASSERT_EQ(host.asked.size(), c.asked ? 1u : 0u);
        if (!c.asked) continue;
        const std::string& text = host.asked.front();
        EXPECT_EQ(text.rfind("Deleting ", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("Column: T" + std::to_string(c.users) + ".C0\r\n"), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with("\r\nWould you like to delete it anyway?\r\n")) << text;
        EXPECT_TRUE(alive(user_type));
        host.answer = 0;  // Yes
        EXPECT_TRUE(remove(user_type));
    }
}

TEST_F(DeletionHooks, WithoutAHandlerTheDeletionGoesAhead) {
    exc::setExceptionHandler(exc::ReferencedObjectBeingDeleted, nullptr);
    opf::object* user_type = m.create(type::type, nullptr, "ADDRESS_T");
    opf::object* column = m.create(type::column, m.create(type::table, nullptr, "T"), "C");
    ASSERT_TRUE(m.set(column, datatype, opf::reference_property(user_type)));
    EXPECT_TRUE(remove(user_type));
}

TEST_F(DeletionHooks, ATableNamedByAColumnThatIsNoReferenceIsDeletedWithoutAQuestion) {
    opf::object* target = m.create(type::table, nullptr, "TARGET");
    opf::object* column = m.create(type::column, m.create(type::table, nullptr, "T"), "C");
    ASSERT_TRUE(m.set(column, ref_scope_table, opf::reference_property(target)));
    host.answer = exc::NBXReferencedObjectBeingDeletedException::no;
    EXPECT_TRUE(remove(target));
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(DeletionHooks, ADeletedTableLeavesItsModelSubsetsAndUndoBringsItBack) {
    opf::object* table = m.create(type::table, nullptr, "ORDERS");
    opf::object* subset = m.create(type::model_subset, nullptr, "Sales");
    opf::object* attached = m.create(type::attached_type, subset);
    ASSERT_TRUE(m.set(attached, filter_object_type, opf::int_property(static_cast<std::int32_t>(type::table))));
    ASSERT_TRUE(nbx::diagrams::NBXModelSubset::addObject(subset, table));
    ASSERT_TRUE(nbx::diagrams::NBXModelSubset::containsObject(subset, table));
    EXPECT_EQ(nbx::diagrams::NBXModelSubset::attachedType(subset, type::table), attached);
    EXPECT_EQ(nbx::diagrams::NBXModelSubset::attachedType(subset, type::view), nullptr);
    EXPECT_TRUE(remove(table));
    EXPECT_FALSE(nbx::diagrams::NBXModelSubset::containsObject(subset, table));
    m.model().undo();
    EXPECT_TRUE(nbx::diagrams::NBXModelSubset::containsObject(subset, table));
}

TEST(GenerateNameOfConstraints, ReadsTrueOnlyOnceTheDefaultNameIsGone) {
    nbx_test::object_test_model m;
    opf::object* check = m.create(type::table_check_constraint, m.create(type::table, nullptr, "T"));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(NBXObject::generateName(check)) << "no template: the name counts as the default one";
    opf::object* check_template = m.create(type::table_check_constraint_template, nullptr, "CK_TEMPLATE");
    ASSERT_TRUE(NBXObject::setInheritsFrom(check, check_template));
    EXPECT_FALSE(NBXObject::generateName(check)) << NBXObject::stringProp(check, opf::property_id::name);
    EXPECT_TRUE(NBXObject::nameIsSystemGenerated(check));
    ASSERT_TRUE(m.set(check, opf::property_id::name, opf::string_property("CK_POSITIVE_AMOUNT")));
    EXPECT_TRUE(NBXObject::generateName(check));
    ASSERT_TRUE(m.set(check, generate_name, opf::bool_property(false)));
    EXPECT_FALSE(NBXObject::generateName(check)) << "a value of its own stands";
}

TEST(SingleObjectEdits, ChangeAndDeleteAreOneUndoableEditEach) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    m.commit();
    ASSERT_TRUE(NBXObject::changeProp(table, opf::property_id::name, opf::string_property("ORDERS")));
    EXPECT_EQ(m.model().undo_name(), "Change Table Name");
    ASSERT_TRUE(NBXObject::deleteProp(table, 39));
    ASSERT_TRUE(NBXObject::changeProp(table, 647, opf::string_property("n")));
    ASSERT_TRUE(NBXObject::deleteProp(table, 647));
    EXPECT_EQ(m.model().undo_name(), "Delete Table Note");
    m.model().undo();
    EXPECT_EQ(NBXObject::note(table), "n");
}

}  // namespace
