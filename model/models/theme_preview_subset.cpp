// The internal model subset the program's theme picker draws as its preview:
// two internal tables joined by a relation (the child's key column is its
// foreign key) and, where the model has views, an internal view reading the
// first table, placed on a small diagram without grid or page bounds.
//
// Internal tables and views are types of their own, so no list of the
// user's subsets, explorer or generation ever takes them in.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/views/view_or_mview.h"
#include "models/model_ids.h"
#include "models/new_model.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::new_model {
namespace {

namespace type = meta_type;

constexpr std::uint32_t preview_auto_add_objects = 92;
constexpr std::uint32_t preview_top_left_point = 97;
constexpr std::uint32_t preview_canvas_size = 156;
constexpr std::uint32_t preview_parent_table = 57;
constexpr std::uint32_t preview_sql_ddl = 191;
constexpr std::uint32_t preview_key_type = 311;  // 1 Primary
constexpr std::uint32_t preview_child_column = 324;
constexpr std::uint32_t preview_grid_is_visible = 576;
constexpr std::uint32_t preview_snap_to_grid = 577;
constexpr std::uint32_t preview_page_bounds = 581;

// The preview is decoration: a step the model refuses leaves it smaller,
// never the new model unusable.
opf::object* previewCreate(std::uint32_t object_type, opf::object* owner) {
    return owner != nullptr ? opf::framework::instance().create_object(object_type, owner) : nullptr;
}

void previewSet(opf::object* o, std::uint32_t id, const opf::abstract_property& value) {
    if (o != nullptr) (void)o->set_property(id, value);
}

opf::object* previewPrimaryKey(opf::object* table, opf::object* column) {
    opf::object* key = previewCreate(type::key_constraint, table);
    previewSet(key, preview_key_type, opf::short_property(1));
    if (key != nullptr && column != nullptr) (void)keys::NBXKeyConstraint::addColumn(key, column);
    return key;
}

// The subset's first diagram's n-th figure of the type goes to the point.
void previewPlace(const opf::object* subset, std::uint32_t figure_type, std::size_t n, const OPFPoint& at) {
    const std::vector<opf::object*> diagrams = diagrams::NBXModelSubset::modelViews(subset);
    if (diagrams.empty() || diagrams.front()->num_children_of_type(figure_type) <= n) return;
    previewSet(diagrams.front()->child_at(figure_type, static_cast<std::uint32_t>(n)), preview_top_left_point,
               point_property(at));
}

void previewAttach(opf::object* subset, opf::object* o) {
    if (subset != nullptr && o != nullptr) (void)diagrams::NBXModelSubset::addObject(subset, o);
}

// The relation from the child to the parent's key; its migrated column
// gives way to the child's own key column, which so becomes the foreign key.
void previewRelation(opf::object* child, opf::object* parent, opf::object* parent_key, opf::object* child_column) {
    opf::object* relation = previewCreate(type::relation, child);
    if (relation == nullptr || parent == nullptr) return;
    previewSet(relation, preview_parent_table, opf::reference_property(parent));
    if (parent_key == nullptr || !relations::NBXTableOrViewRelation::setParentKey(relation, parent_key)) return;
    if (relation->num_children_of_type(type::member) == 0 || child_column == nullptr) return;
    opf::object* pair = relation->child_at(type::member, 0);
    opf::object* migrated = opf::value_of<opf::object*>(*pair, preview_child_column, nullptr);
    if (migrated != nullptr && migrated != child_column)
        (void)relations::NBXRelation::replaceChildColumn(relation, migrated, child_column, pair);
}

}  // namespace

void createThemePreviewSubset(opf::object* root) {
    if (root == nullptr) return;
    const std::uint32_t kind = NBXModel::databaseType(root->model());
    const bool logical = kind == type::logical || kind == type::conceptual;
    namespace property = model_ops::property;

    opf::object* subset = previewCreate(type::internal_model_subset, root);
    if (subset == nullptr) return;
    for (const std::uint32_t shown : {type::internal_table, type::internal_view}) {
        opf::object* attached = previewCreate(type::attached_type, subset);
        previewSet(attached, property::object_type, opf::int_property(static_cast<std::int32_t>(shown)));
        previewSet(attached, preview_auto_add_objects, opf::bool_property(false));
    }
    const std::vector<opf::object*> diagrams = diagrams::NBXModelSubset::modelViews(subset);
    if (!diagrams.empty()) {
        opf::object* diagram = diagrams.front();
        for (const std::uint32_t off : {preview_grid_is_visible, preview_snap_to_grid, preview_page_bounds})
            previewSet(diagram, off, opf::bool_property(false));
        previewSet(diagram, preview_canvas_size, point_property(OPFPoint{500, 500}));
    }

    opf::object* first = previewCreate(type::internal_table, root);
    previewSet(first, property::name, opf::string_property(logical ? "Entity 1" : "Table_1"));
    opf::object* first_key_column = previewCreate(type::column, first);
    opf::object* first_key = previewPrimaryKey(first, nullptr);
    (void)previewCreate(type::column, first);
    (void)previewCreate(type::column, first);
    if (first_key != nullptr && first_key_column != nullptr)
        (void)keys::NBXKeyConstraint::addColumn(first_key, first_key_column);
    previewAttach(subset, first);
    previewPlace(subset, type::table_graphics, 0, OPFPoint{10, 10});

    opf::object* second = previewCreate(type::internal_table, root);
    previewSet(second, property::name, opf::string_property(logical ? "Entity 2" : "Table_2"));
    opf::object* second_key = previewPrimaryKey(second, previewCreate(type::column, second));

    previewRelation(first, second, second_key, first_key_column);
    previewAttach(subset, second);
    previewPlace(subset, type::table_graphics, 1, OPFPoint{4, 220});

    if (logical) return;
    opf::object* view = previewCreate(type::internal_view, root);
    previewSet(view, property::name, opf::string_property("View_1"));
    opf::object* select = view != nullptr ? views::NBXViewOrMView::select(view) : nullptr;
    if (select != nullptr) {
        opf::object* from = previewCreate(type::select_from, select);
        previewSet(from, preview_parent_table, opf::reference_property(first));
        opf::object* item = previewCreate(type::expression_column, select);
        previewSet(item, preview_sql_ddl, opf::string_property("Column_1"));
    }
    previewAttach(subset, view);
    previewPlace(subset, type::view_graphics, 0, OPFPoint{180, 180});
}

}  // namespace nbx::new_model
