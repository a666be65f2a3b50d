// Columns, tables, subsets and diagrams of older files: generated not-null
// constraint names, column defaults, N values, attached objects of model
// subsets, Z order and the column display filter of perspectives.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view_domain.h"
#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "older_model_files.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_sequence.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;
using nbx_test::storeOldValue;

constexpr std::uint32_t n_value = 805;

opf::object* mainDiagram(const opf::object* root, opf::object** subset_out = nullptr) {
    for (opf::object* subset : root->children()) {
        if (subset->type() != meta_type::model_subset) continue;
        if (opf::object* diagram = subset->child_at(meta_type::diagram, 0)) {
            if (subset_out != nullptr) *subset_out = subset;
            return diagram;
        }
    }
    return nullptr;
}

// Only a constraint named exactly as the generated ones stops having its
// name generated.
TEST(ColumnUpgrade, GeneratedNotNullNamesAreKept) {
    object_test_model t;
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    // NOT NULL columns, each with its not-null constraint.
    const auto notNullColumn = [&](const char* name) -> opf::object* {
        opf::object* column = t.create(meta_type::column, table, name);
        if (column == nullptr || !t.set(column, 38, opf::bool_property(true))) return nullptr;
        return column->child_at(meta_type::not_null_constraint, 0);
    };
    opf::object* exact = notNullColumn("A");
    opf::object* other_case = notNullColumn("B");
    ASSERT_TRUE(exact != nullptr && other_case != nullptr);
    t.commit();
    storeOldValue(exact, 1, opf::string_property("Not_Null_Constraint"));
    storeOldValue(other_case, 1, opf::string_property("NOT_NULL_CONSTRAINT"));
    storeOldValue(other_case, 117, opf::bool_property(true));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 3, 13, false);
    ASSERT_NE(read.model, nullptr);
    EXPECT_FALSE(opf::value_of<bool>(*nbx_test::counterpart(read, exact), 117, true));
    EXPECT_TRUE(opf::value_of<bool>(*nbx_test::counterpart(read, other_case), 117, false));
}

// A column check constraint of type 4 meant NOT NULL: it becomes a
// not-null constraint with the same name and text.
TEST(ColumnUpgrade, NotNullChecksBecomeNotNullConstraints) {
    object_test_model t;
    opf::object* column = t.create(meta_type::column, t.create(meta_type::table, nullptr, "ORDERS"), "QTY");
    opf::object* check = t.create(meta_type::column_check_constraint, column, "QTY_NN");
    ASSERT_NE(check, nullptr);
    t.commit();
    storeOldValue(check, 567, opf::int_property(4));
    storeOldValue(check, 321, opf::string_property("QTY IS NOT NULL"));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 5, 0, false);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(nbx_test::counterpart(read, check), nullptr);
    const opf::object* read_column = nbx_test::counterpart(read, column);
    std::vector<const opf::object*> not_nulls;
    for (const opf::object* child : read_column->children())
        if (child->type() == meta_type::not_null_constraint) not_nulls.push_back(child);
    ASSERT_FALSE(not_nulls.empty()) << nbx_test::describe_tree(*read_column);
    const opf::object* made = not_nulls.back();
    EXPECT_EQ(opf::value_of<std::string>(*made, 1, ""), "QTY_NN");
    EXPECT_EQ(opf::value_of<std::string>(*made, 321, ""), "QTY IS NOT NULL");
}

// Columns without an N value get the next ones after the largest held.
TEST(ColumnUpgrade, TableChildrenGetTheirNValues) {
    object_test_model t;
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    std::vector<opf::object*> columns;
    for (const char* name : {"A", "B", "C"}) columns.push_back(t.create(meta_type::column, table, name));
    t.commit();
    storeOldValue(columns[0], n_value, opf::int_property(5));
    for (opf::object* column : {columns[1], columns[2]})
        if (column->has_local_property(n_value)) nbx_test::removeValue(column, n_value);
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 3, 27, true);
    ASSERT_NE(read.model, nullptr);
    std::vector<std::int32_t> values;
    for (const opf::object* column : columns)
        values.push_back(opf::value_of<std::int32_t>(*nbx_test::counterpart(read, column), n_value, -1));
    EXPECT_EQ(values, (std::vector<std::int32_t>{5, 6, 7}));
}

// The default template is made the model's; a column's old default value
// moves to its computed default (the column's Default object). The meta
// model keeps the old value out of files, so the model is upgraded as read.
TEST(ColumnUpgrade, ColumnDefaultsMove) {
    constexpr std::uint32_t default_default_template = 812;
    object_test_model t;
    opf::object* column = t.create(meta_type::column, t.create(meta_type::table, nullptr, "ORDERS"), "QTY");
    ASSERT_NE(column, nullptr);
    t.commit();
    nbx_test::removeLaterDefaults(t.model(), 3, 20);
    storeOldValue(column, 55, opf::string_property("0"));
    t.begin();
    ASSERT_TRUE(NBXModel::upgradeModel(&t.model(), 3, 20)) << upgrades::takeUpgradeFailure();
    t.commit();
    EXPECT_TRUE(upgrades::takeUpgradeNotes().empty());
    EXPECT_EQ(opf::value_of<std::string>(*column, 811, ""), "0") << nbx_test::describe_tree(*column);
    EXPECT_FALSE(column->has_local_property(55));
    const opf::object* made = opf::value_of<opf::object*>(*t.root(), default_default_template, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(opf::value_of<bool>(*made, 471, false));
}

// Old subsets list their objects and an auto-attach flag; the objects are
// added, the tables and views get attached types carrying the flag.
TEST(DisplayUpgrade, SubsetsAttachTheirObjects) {
    object_test_model t;
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    t.commit();
    opf::object* subset = nullptr;
    ASSERT_NE(mainDiagram(t.root(), &subset), nullptr);
    if (diagrams::NBXModelSubset::containsObject(subset, table)) {
        t.begin();
        ASSERT_TRUE(diagrams::NBXModelSubset::removeObject(subset, table));
        t.commit();
    }
    opf::vector_property attached;
    attached.push_back(new opf::reference_property(table));
    storeOldValue(subset, 75, attached);
    storeOldValue(subset, 92, opf::bool_property(true));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 4, 12, true);
    ASSERT_NE(read.model, nullptr);
    const opf::object* read_subset = nbx_test::counterpart(read, subset);
    EXPECT_TRUE(diagrams::NBXModelSubset::containsObject(read_subset, nbx_test::counterpart(read, table)));
    EXPECT_FALSE(read_subset->has_local_property(75));
    for (const std::uint32_t type : {meta_type::table, meta_type::view}) {
        const opf::object* attached_type = diagrams::NBXModelSubset::attachedType(read_subset, type);
        ASSERT_NE(attached_type, nullptr) << type;
        EXPECT_TRUE(opf::value_of<bool>(*attached_type, 92, false)) << type;
    }
}

// The Z order keeps the diagram's own figures, each once.
TEST(DisplayUpgrade, ZOrderKeepsTheDiagramsOwnFiguresOnce) {
    object_test_model t;
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    t.commit();
    opf::object* diagram = mainDiagram(t.root());
    ASSERT_NE(diagram, nullptr);
    opf::object* figure = diagrams::NBXDrawable::findObjectDrawable(diagram, table, false);
    if (figure == nullptr) {
        t.begin();
        figure = diagrams::NBXDrawable::createObjectDrawable(diagram, table, nullptr);
        t.commit();
    }
    ASSERT_NE(figure, nullptr);
    opf::vector_property order;
    for (opf::object* entry : {figure, table, figure}) order.push_back(new opf::reference_property(entry));
    storeOldValue(diagram, 528, order);
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 5, 8, false);
    ASSERT_NE(read.model, nullptr);
    const opf::value_ref cleaned = nbx_test::counterpart(read, diagram)->read_property(528);
    ASSERT_NE(cleaned.as_vector(), nullptr);
    ASSERT_EQ(cleaned.as_vector()->size(), 1u);
    const auto* kept = dynamic_cast<const opf::reference_property*>(cleaned.as_vector()->element_at(0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->value(), nbx_test::counterpart(read, figure));
}

// A displayed type whose column order said "filtered" gets the filter.
TEST(DisplayUpgrade, ColumnOrderTwoBecomesTheColumnFilter) {
    object_test_model t;
    t.commit();
    opf::object* diagram = mainDiagram(t.root());
    ASSERT_NE(diagram, nullptr);
    opf::object* perspective = diagram->child_at(meta_type::perspective, 0);
    ASSERT_NE(perspective, nullptr);
    opf::object* entry = perspective->child_at(meta_type::displayed_child_type, 0);
    ASSERT_NE(entry, nullptr);
    storeOldValue(entry, 201, opf::short_property(2));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 7, 15, true);
    ASSERT_NE(read.model, nullptr);
    const opf::object* read_entry = nbx_test::counterpart(read, entry);
    EXPECT_EQ(opf::value_of<std::int16_t>(*read_entry, 201, -1), 0);
    EXPECT_EQ(opf::value_of<std::int16_t>(*read_entry, 1381, -1), 1);
}

std::size_t orderPosition(const opf::object* owner, const opf::object* entry) {
    const opf::value_ref list = owner->read_property(1178);
    const opf::vector_property* entries = list.as_vector();
    for (std::size_t k = 0; entries != nullptr && k < entries->size(); ++k) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(entries->element_at(k));
        if (reference != nullptr && reference->value() == entry) return k;
    }
    return static_cast<std::size_t>(-1);
}

// The column entries a converted perspective shows, from the diagram's old
// flags: the not-null entry follows the datatype, unless the Barker null
// option puts it right after the key icon.
TEST(DisplayUpgrade, OldColumnFlagsBecomePerspectiveEntries) {
    using diagrams::NBXModelViewDomain;
    const std::uint32_t null_option = NBXModelViewDomain::columnNullOptionDisplayPropFromTableType(meta_type::table);
    const std::uint32_t datatype = NBXModelViewDomain::columnDatatypeDisplayPropFromTableType(meta_type::table);
    const std::uint32_t key_icon = NBXModelViewDomain::columnKeyIconDisplayPropFromTableType(meta_type::table);
    ASSERT_TRUE(null_option != 0 && datatype != 0 && key_icon != 0);
    for (const bool barker : {false, true}) {
        object_test_model t;
        t.commit();
        opf::object* diagram = mainDiagram(t.root());
        ASSERT_NE(diagram, nullptr);
        storeOldValue(diagram, 79, opf::short_property(0));
        storeOldValue(diagram, 159, opf::vector_property());
        storeOldValue(diagram, null_option, opf::bool_property(true));
        storeOldValue(diagram, datatype, opf::bool_property(true));
        storeOldValue(diagram, key_icon, opf::bool_property(true));
        storeOldValue(diagram, 60, opf::bool_property(barker));
        storeOldValue(diagram, 532, opf::short_property(2));
        const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 4, 20, false);
        ASSERT_NE(read.model, nullptr) << barker;
        const opf::object* read_diagram = nbx_test::counterpart(read, diagram);
        const opf::object* perspective = opf::value_of<opf::object*>(*read_diagram, 1180, nullptr);
        ASSERT_NE(perspective, nullptr);
        const opf::object* tables = diagrams::NBXDisplayedTypeOwner::displayedType(perspective, meta_type::table);
        ASSERT_NE(tables, nullptr);
        const opf::object* columns = diagrams::NBXDisplayedTypeOwner::displayedType(tables, meta_type::column);
        ASSERT_NE(columns, nullptr);
        const opf::object* not_null = diagrams::NBXDisplayedType::displayedProp(columns, 38);
        const opf::object* shown_datatype = diagrams::NBXDisplayedType::displayedProp(columns, 236);
        const opf::object* icon = diagrams::NBXDisplayedType::displayedOption(columns, 1);
        ASSERT_TRUE(not_null != nullptr && shown_datatype != nullptr && icon != nullptr) << barker;
        if (barker) {
            EXPECT_EQ(orderPosition(columns, not_null), orderPosition(columns, icon) + 1);
            EXPECT_TRUE(opf::value_of<bool>(*not_null, 1149, false));
        } else {
            EXPECT_GT(orderPosition(columns, not_null), orderPosition(columns, shown_datatype));
        }
        EXPECT_EQ(opf::value_of<std::int16_t>(*read.model->as_object(), 1197, -1), 2) << "the model's notation";
        EXPECT_FALSE(read_diagram->has_local_property(532));
    }
}

// A diagram that showed names only shows the perspective of that name.
TEST(DisplayUpgrade, ANameOnlyDiagramShowsTheNameOnlyPerspective) {
    object_test_model t;
    t.commit();
    opf::object* diagram = mainDiagram(t.root());
    ASSERT_NE(diagram, nullptr);
    storeOldValue(diagram, 79, opf::short_property(1));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 4, 0, true);
    ASSERT_NE(read.model, nullptr);
    const opf::object* perspective = opf::value_of<opf::object*>(*nbx_test::counterpart(read, diagram), 1180, nullptr);
    ASSERT_NE(perspective, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*perspective, 1, ""), "Name Only");
}

// A diagram that showed names only but has no such perspective cannot be
// converted: the file is refused and says which diagram and why.
TEST(DisplayUpgrade, ADiagramWithoutItsPerspectiveRefusesTheFile) {
    object_test_model t;
    t.commit();
    opf::object* diagram = mainDiagram(t.root());
    ASSERT_NE(diagram, nullptr);
    storeOldValue(diagram, 79, opf::short_property(1));
    std::vector<opf::object*> name_only;
    for (opf::object* child : diagram->children())
        if (child->type() == meta_type::perspective && opf::value_of<std::string>(*child, 1, "") == "Name Only")
            name_only.push_back(child);
    for (opf::object* perspective : name_only) nbx_test::deleteOldObject(perspective);
    const nbx_test::older_file_read read = nbx_test::readAsOlderFile(t.model(), 4, 0, true);
    EXPECT_EQ(read.model, nullptr);
    EXPECT_EQ(read.reason,
              "The model could not be upgraded from meta model version 4.0: turning the display options "
              "of diagrams into perspectives failed: " +
                  nbx_test::describeForTest(diagram) + ": it has no perspective \"Name Only\".");
}

}  // namespace
}  // namespace nbx
