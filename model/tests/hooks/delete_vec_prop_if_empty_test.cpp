// The delete-if-empty hook on real objects: a listed vector property goes once
// its last element is deleted, on the type whose definition listed it and on
// the types derived from it.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/database_objects/delete_vec_prop_if_empty.h"
#include "meta/definition_protocol.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

// Types with ids the domain leaves free, arranged as Oracle Partitionable
// Object (94), Table Or View (105), Table Or MView (118, bases 94 then 105),
// Table (6) and Materialized View Log (123, base 94), each merging its list
// in the order the builder defines them.
namespace scratch_type {
constexpr std::uint32_t partitionable = 39094;
constexpr std::uint32_t table_or_view = 39105;
constexpr std::uint32_t table_or_mview = 39118;
constexpr std::uint32_t table = 39006;
constexpr std::uint32_t mview_log = 39123;
}  // namespace scratch_type

constexpr std::uint32_t unlisted_vector = 9999;

void ensure_arrangement() {
    opf::meta_model& application = nbx_test::domain_framework().meta_model();
    if (application.meta_object(scratch_type::table)) return;
    auto add = [&](std::uint32_t id, std::vector<std::uint32_t> vectors) {
        opf::meta_object* type = application.add_meta_object(id, "Scratch", "", "");
        for (std::uint32_t property : vectors) type->add_property(property, "List", opf::datatype::vector, "");
        return type;
    };
    opf::meta_object* partitionable = add(scratch_type::partitionable, {389, 390, 391});
    opf::meta_object* table_or_view = add(scratch_type::table_or_view, {225, 100});
    opf::meta_object* table_or_mview = add(scratch_type::table_or_mview, {431, 896, unlisted_vector});
    opf::meta_object* table = add(scratch_type::table, {});
    opf::meta_object* mview_log = add(scratch_type::mview_log, {465});
    table_or_mview->add_base(partitionable);
    table_or_mview->add_base(table_or_view);
    table->add_base(table_or_mview);
    mview_log->add_base(partitionable);

    std::vector<std::uint32_t> ids = {389, 390, 391};
    nbx::addDeleteVecPropIfEmptySemantic(partitionable, ids);
    ids = {225, 100};
    nbx::addDeleteVecPropIfEmptySemantic(table_or_view, ids);
    ids = {431, 896};
    nbx::addDeleteVecPropIfEmptySemantic(table_or_mview, ids);
    ids = {465};
    nbx::addDeleteVecPropIfEmptySemantic(mview_log, ids);
}

struct DeleteVecPropIfEmpty : ::testing::Test {
    void SetUp() override {
        ensure_arrangement();
        root = fw().create_object(opf::meta_type::model, nullptr);
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        if (root) {
            EXPECT_TRUE(fw().delete_object(root));
        }
    }
    static opf::framework& fw() { return opf::framework::instance(); }

    opf::object* create(std::uint32_t type) {
        opf::transaction_object t(root->model(), "Create");
        opf::object* o = fw().create_object(type, root);
        EXPECT_TRUE(t.commit());
        return o;
    }
    // Gives the property a list of that many elements.
    void fill(opf::object* o, std::uint32_t property, int elements) {
        opf::transaction_object t(root->model(), "Fill");
        opf::vector_property list;
        for (int i = 0; i < elements; ++i) list.push_back(new opf::string_property("element"));
        ASSERT_TRUE(o->set_property(property, list));
        ASSERT_TRUE(t.commit());
    }
    void delete_first_element(opf::object* o, std::uint32_t property) {
        opf::transaction_object t(root->model(), "Delete Element");
        ASSERT_TRUE(o->delete_vecprop_element(property, 0));
        ASSERT_TRUE(t.commit());
    }

    opf::object* root = nullptr;
};

TEST_F(DeleteVecPropIfEmpty, EveryListedPropertyGoesWhenEmptied) {
    struct case_row {
        std::uint32_t type;
        std::uint32_t property;
    };
    const case_row listed[] = {
        {scratch_type::table_or_mview, 431}, {scratch_type::table_or_mview, 896}, {scratch_type::table_or_mview, 389},
        {scratch_type::table, 431},          {scratch_type::table, 896},          {scratch_type::table, 391},
        {scratch_type::mview_log, 465},      {scratch_type::mview_log, 390},      {scratch_type::table_or_view, 225},
        {scratch_type::partitionable, 389},
    };
    for (const case_row& c : listed) {
        opf::object* o = create(c.type);
        ASSERT_NE(o, nullptr);
        fill(o, c.property, 1);
        delete_first_element(o, c.property);
        EXPECT_FALSE(o->has_local_property(c.property)) << "type " << c.type << " property " << c.property;
    }
}

TEST_F(DeleteVecPropIfEmpty, UnlistedOrNotYetEmptyListsStay) {
    opf::object* table = create(scratch_type::table);
    ASSERT_NE(table, nullptr);
    fill(table, unlisted_vector, 1);
    delete_first_element(table, unlisted_vector);
    EXPECT_TRUE(table->has_local_property(unlisted_vector));

    fill(table, 431, 2);
    delete_first_element(table, 431);
    EXPECT_TRUE(table->has_local_property(431));
}

// The deletion belongs to the edit that emptied the list: undoing that edit
// brings the element back.
TEST_F(DeleteVecPropIfEmpty, UndoRestoresTheList) {
    opf::object* table = create(scratch_type::table);
    ASSERT_NE(table, nullptr);
    fill(table, 431, 1);
    delete_first_element(table, 431);
    ASSERT_FALSE(table->has_local_property(431));
    ASSERT_TRUE(root->model()->can_undo());
    root->model()->undo();
    const auto list = table->get_property(431);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dynamic_cast<const opf::vector_property&>(*list).size(), 1u);
}

}  // namespace
