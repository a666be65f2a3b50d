#pragma once
// NBXModelView: a diagram and its drawables: the paint order ("Z Order") in
// three layers, back to front (notes and shapes, relation lines, table
// symbols), finding, adding and removing the drawable of a model object,
// the perspectives a diagram shows through, the settings that follow the
// model's notation, and the relation routing that follows the line style.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Diagram (5).
class NBXModelView {
public:
    NBXModelView() = delete;

    class ns_post_add_child;
    class ns_pre_remove_child;
    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set;
    class ns_validate;
    class ns_update;
    class ns_obj_create;

    // The drawable that shows the object in a diagram (or inside a
    // drawable); null when none. With the owner route a nested object is
    // looked for only inside its owner's drawable (a column in its table's
    // box) and relations directly; without it, the drawable children are
    // searched in child order and groups through.
    static opf::object* findObjectDrawable(const opf::object* container, const opf::object* o, bool use_owner_route);

    static constexpr std::uint32_t z_order = 528;
    static constexpr std::uint32_t displayed_contents = 1180;

    static bool isModelView(const opf::object* o);
    // The diagram's model subset.
    static opf::object* subset(const opf::object* diagram);

    // Finds the object's drawable, or creates it through the current
    // perspective; `created` tells which. Null when there is no current
    // perspective, the framework refuses, or (a subtype relation under
    // Barker notation in a logical model) the subtype is listed inside its
    // supertype's symbol instead of drawn as a line.
    static opf::object* addObjectDrawable(opf::object* diagram, opf::object* o, bool* created);
    // Deletes the object's drawable; false when there is none or the
    // framework refuses.
    [[nodiscard]] static bool removeObjectDrawable(opf::object* diagram, const opf::object* o);
    // The drawable of an object below a displayed object, created inside its
    // owner's drawable when the perspective shows its type there.
    static opf::object* addChildDrawableViaOwner(opf::object* diagram, opf::object* o);
    // The inheritance line from the inheriting table to the inherited one:
    // found, or made; null when the framework refuses.
    static opf::object* findOrCreateInheritsDrawable(opf::object* diagram, opf::object* inheriting,
                                                     opf::object* inherited);
    static opf::object* findInheritsDrawable(const opf::object* diagram, const opf::object* inheriting,
                                             const opf::object* inherited);

    // --- the paint order ----------------------------------------------------
    // Index in "Z Order"; -1 (all bits set) when absent.
    static std::uint32_t drawablePosition(const opf::object* diagram, const opf::object* drawable);
    static bool canMoveDrawableForward(const opf::object* diagram, const opf::object* drawable);
    static bool canMoveDrawableBackward(const opf::object* diagram, const opf::object* drawable);
    // The front-most and back-most index of the drawable's layer.
    static std::uint32_t drawableFrontPosition(const opf::object* diagram, const opf::object* drawable);
    static std::uint32_t drawableBackPosition(const opf::object* diagram, const opf::object* drawable);
    [[nodiscard]] static bool insertIntoZOrder(opf::object* diagram, opf::object* drawable);
    // The three layers are in order and every drawable child is listed;
    // otherwise false with the reason.
    static bool zOrderIsConsistent(const opf::object* diagram, std::string* reason);

    // --- drawables ------------------------------------------------------------
    static void modelObjectDrawables(const opf::object* diagram, std::vector<opf::object*>& out);
    static void relationDrawables(const opf::object* diagram, std::vector<opf::object*>& out);
    // Appends the drawables of the table's relations: those it is parent
    // of, those it owns, and for a view those of its selects.
    static void tableRelationsDrawables(const opf::object* diagram, const opf::object* table,
                                        std::vector<opf::object*>& out);
    // Copies the symbol positions of the other diagram's drawables.
    [[nodiscard]] static bool copyTablePositions(opf::object* diagram, const opf::object* other);

    // --- perspectives -----------------------------------------------------------
    static opf::object* currentDisplayOptions(const opf::object* diagram);
    // The current perspective's entry for columns inside tables.
    static opf::object* columnDisplayOptions(const opf::object* diagram);
    static std::int16_t displayColumnsOrder(const opf::object* diagram, std::uint32_t property_id);
    static bool logicalColumnSort(const opf::object* diagram);
    static bool displayAlphabetically(const opf::object* diagram);
    static bool displayLeafOrder(const opf::object* diagram);
    static bool displayObject(const opf::object* diagram, std::uint32_t type);
    // Makes each remaining perspective current in turn, skipping the one
    // being removed, so that the last in child order stays current.
    [[nodiscard]] static bool selectNextPerspective(opf::object* diagram, const opf::object* removed);
    // Every drawable shows what the perspective's entry for its object's
    // type describes.
    [[nodiscard]] static bool switchPerspective(opf::object* diagram, opf::object* perspective);

    // --- graphics themes -----------------------------------------------------------
    static constexpr std::uint32_t graphics_theme = 610;
    // The diagram follows the new theme: it observes it (and no longer the
    // old one), inherits from its diagram template, and every drawable that
    // took the old theme's template takes the new theme's; drawables with a
    // template of their own choosing stay as they are.
    [[nodiscard]] static bool switchTheme(opf::object* diagram, opf::object* new_theme, opf::object* old_theme);
    // In the object's own template list: the new template in place of the
    // old one, or added, or the old one removed when there is no new one.
    [[nodiscard]] static bool replaceTemplate(opf::object* o, opf::object* new_template, opf::object* old_template);
    // The drawables of one kind (and their column and child figures) move
    // from the old theme's templates to the new theme's.
    [[nodiscard]] static bool switchThemeTemplates(opf::object* diagram, const opf::object* new_theme,
                                                   const opf::object* old_theme, std::uint32_t drawable_kind);
    // The current theme names another template for a drawable type: the
    // drawables that took the old one take the new one.
    [[nodiscard]] static bool applyThemeTemplateChange(opf::object* diagram, std::uint32_t drawable_type,
                                                       opf::object* old_template, opf::object* new_template);

    // --- notation and line style ------------------------------------------------
    [[nodiscard]] static bool applyNotationDisplayOptions(opf::object* diagram);
    // In a logical model: the subtype relations of the subset's tables are
    // drawn again as the notation shows them (lines with a category symbol,
    // or subtypes listed inside their supertype's symbol under Barker).
    [[nodiscard]] static bool updateCategoryDrawables(opf::object* diagram);
    // Relation drawables lose their routing when the line style changes.
    [[nodiscard]] static bool resetRelationRouting(opf::object* diagram);
};

class NBXModelView::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 12603> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXModelView::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 12604> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXModelView::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12605> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXModelView::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 12606> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXModelView::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12607> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXModelView::ns_validate final : public domain_hook<opf::validate_semantic, 12608> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXModelView::ns_update final : public domain_hook<opf::update_semantic, 12609> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXModelView::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 12610> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
