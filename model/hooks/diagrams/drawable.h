#pragma once
// NBXDrawable: the model objects that stand for one figure of one diagram
// (a table box, a column row, a relation line, a note, a free shape): their
// type tests, the model object a figure shows, which drawable type shows
// which object type, looking a figure up in a diagram, creating one, the
// drawable filters, and the handler through which the program reports the
// size a figure is drawn at; the rules by which figures follow their model
// objects, templates and display entries (drawable_changes.cpp, and for the
// foreign- and primary-key fonts of column rows drawable_fonts.cpp), and
// "Make Same In Other Diagrams".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"
#include "nbx/drawables.h"
#include "nbx/geometry.h"
#include "opf/filter.h"

namespace nbx::diagrams {

// Hooks of Graphics (23); its type tests are public (nbx/drawables.h).
class NBXDrawable : public NBXDrawableTypes {
public:
    NBXDrawable() = delete;

    class ns_post_prop_get;
    class ns_update;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_obj_pre_delete;
    class ns_post_add_child;
    class ns_validate;

    // Properties of every drawable.
    static constexpr std::uint32_t model_object = 36;
    static constexpr std::uint32_t top_left_point = 97;
    static constexpr std::uint32_t width = 98;
    static constexpr std::uint32_t height = 99;
    static constexpr std::uint32_t displayed_type = 1182;

    // The program's answer to "how large is this figure drawn": (width,
    // height) in diagram units, (0, 0) for a figure on no open diagram.
    using DrawableInfoHandler = OPFPoint (*)(opf::object* drawable);
    static bool setDrawableInfoHandler(DrawableInfoHandler handler);
    static DrawableInfoHandler drawableInfoHandler();

    // --- type tests -----------------------------------------------------
    // The drawables that show a model object (property 36).
    static bool isModelObjectDrawable(std::uint32_t type);
    static bool isModelObjectDrawable(const opf::object* o);
    static bool isNoteRelationDrawable(std::uint32_t type);
    static bool isGroup(const opf::object* o);
    static bool containsDrawables(const std::vector<opf::object*>& objects);

    // --- the model object and the displayed type --------------------------
    static opf::object* modelObject(const opf::object* drawable);
    [[nodiscard]] static bool setModelObject(opf::object* drawable, opf::object* o);
    static opf::object* displayedType(const opf::object* drawable);
    [[nodiscard]] static bool setDisplayedType(opf::object* drawable, opf::object* entry);

    // --- type mappings ----------------------------------------------------
    // The object type a drawable or graphics template type shows; 0 for any
    // other type (the materialized-view templates 134 and 136 included).
    static std::uint32_t modelObjectType(std::uint32_t type);
    static std::uint32_t modelObjectType(const opf::object* o);
    // The drawable type that shows objects of the type: a kind of its own,
    // else Object Graphics for an object owned by the model root and Child
    // Graphics for any other (and when no object is given).
    static std::uint32_t drawableTypeFromObjectType(std::uint32_t type, const opf::object* o);
    // Only the kinds of their own: the drawable type of the object type, 0
    // when objects of the type are shown by the generic drawables.
    static std::uint32_t kindDrawableType(std::uint32_t object_type);

    // --- where a drawable stands ---------------------------------------------
    // Whether the drawable takes a place of its own in its diagram's z-order.
    static bool isTopLevelDrawable(const opf::object* drawable);
    // Some owner above the object is a diagram.
    static bool isModelViewDrawable(const opf::object* o);
    static opf::object* tableDrawable(opf::object* drawable);
    static opf::object* tableDrawableOwner(opf::object* drawable);
    static bool isTableDrawable(const opf::object* o);

    // --- lookup and creation ---------------------------------------------
    // The drawable showing the object inside a diagram or drawable, climbing
    // through the drawable of the object's owner (a column inside its
    // table's box); null when there is none.
    static opf::object* findObjectDrawable(const opf::object* container, const opf::object* o);
    // The same among the container's own children, with `deep` also below them.
    static opf::object* findObjectDrawable(const opf::object* container, const opf::object* o, bool deep);
    // A drawable of the object's kind under the owner, with a derived name.
    static opf::object* addTableChildDrawable(opf::object* owner, opf::object* o);
    // Whether the object is the figure addTableChildDrawable is making: it
    // shows no object until it is made, takes no initial name (it reads the
    // name of the object it shows) and leaves the rows' fonts alone.
    static bool isFigureBeingMade(const opf::object* o);
    static void notes(const opf::object* drawable, std::vector<opf::object*>& out);
    // Creates the drawable of a model object inside a diagram or drawable
    // and points it at the displayed type entry (when one is given); null
    // when the framework refuses a step.
    static opf::object* createObjectDrawable(opf::object* container, opf::object* o, opf::object* entry);

    // --- change rules ----------------------------------------------------------
    // The name a figure reads without one of its own: a line's is its
    // relation's owner and name joined by a dot, a figure's in a diagram the
    // object's name, a template figure's "Default <name> Graphics"; without
    // a model object the display name of the drawable's type. None for an
    // empty name.
    static std::optional<std::string> derivedName(const opf::object* drawable, const opf::object* shown,
                                                  const std::string& name);
    // Gives the figures of the same model object in every other diagram the
    // drawable's template and its values (not its place and size), as one
    // transaction "Make Same In Other Diagrams" that is kept only when a
    // value changed; false when the framework refused one.
    [[nodiscard]] static bool makeSameInOtherModelViews(opf::object* drawable);

    // --- filters (true leaves the object out) ------------------------------
    class drawables_filter final : public opf::filter {
    public:
        bool do_it(const opf::object* o) const override;
    };
    class model_object_no_rels_drawables_filter final : public opf::filter {
    public:
        bool do_it(const opf::object* o) const override;
    };
    class table_drawables_filter final : public opf::filter {
    public:
        bool do_it(const opf::object* o) const override;
    };
    class relation_drawables_filter final : public opf::filter {
    public:
        bool do_it(const opf::object* o) const override;
    };
    class drawable_filter_by_model_object_type final : public opf::filter {
    public:
        explicit drawable_filter_by_model_object_type(std::uint32_t type) : type_(type) {}
        bool do_it(const opf::object* o) const override;

    private:
        std::uint32_t type_;
    };
};

class NBXDrawable::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 10801> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXDrawable::ns_update final : public domain_hook<opf::update_semantic, 10802> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXDrawable::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 10803> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXDrawable::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10804> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDrawable::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10805> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXDrawable::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 10806> {
public:
    bool do_it(opf::object* o) override;
};

class NBXDrawable::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 10807> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXDrawable::ns_validate final : public domain_hook<opf::validate_semantic, 10808> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::diagrams
