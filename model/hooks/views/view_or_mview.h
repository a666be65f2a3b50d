#pragma once
// NBXViewOrMView: a view (or materialized view, or common table expression)
// is an ordered list of selects joined by set operators; its first (core)
// select cannot be deleted, and its columns show the core select's items one
// to one. A view may instead hold the user's own SQL text.

#include <string>
#include <vector>

#include "hooks/domain_hook.h"
#include "opf/semantic.h"

namespace nbx::views {

// Hooks of View Or MView (120) and View (14).
class NBXViewOrMView {
public:
    NBXViewOrMView() = delete;

    // 14, 75, 222, 246.
    static bool isViewOrMView(std::uint32_t type);
    static bool isViewOrMView(const opf::object* o);
    // The first select (the core select), or null.
    static opf::object* select(const opf::object* view);
    static void selects(const opf::object* view, std::vector<opf::object*>& out);
    // The user's text, or the selects' texts each followed by a line feed and
    // the operator to the next one. Appends to `text`.
    static bool viewSQL(const opf::object* view, std::string& text);
    static bool isEmptyView(const opf::object* view);
    // Pairs the view's columns with the core select's items in order.
    static void associate_view_columns_with_view_selects(opf::object* view);
    // The first column of the view's column type that shows the item.
    static opf::object* columnOfExpression(const opf::object* view, const opf::object* expression);
    static opf::object* viewColumnOfExpression(const opf::object* view, const opf::object* expression);
    // The column showing the item, made (without a name of its own) when
    // there is none; null when refused.
    static opf::object* findOrCreateViewColumn(opf::object* view, opf::object* expression);
    // The last select has no operator, every other one has one (UNION when
    // it had none).
    [[nodiscard]] static bool normalizeSelectOperators(opf::object* view);
    static bool isUserDefinedView(const opf::object* view);
    static std::string userDefinedViewSQL(const opf::object* view);
    // Turns a view written as the user's own SQL into selects, select-froms
    // and items, in one transaction that is rolled back whole when the text
    // cannot be held. True when the view is not the user's SQL or was turned.
    static bool parseUserDefinedViewSQL(opf::object* view);
    // The first object of the model of exactly `type` whose "schema.name"
    // equals `text` (letters compared ignoring case), or null.
    static opf::object* retrieveParentObject(const opf::model* m, std::uint32_t type, const std::string& text);
    // The table or view a synonym named `text` stands for, or null.
    static opf::object* retriveTableOrViewFromSynonym(const opf::model* m, const std::string& text);

    class ns_obj_create;
    class ns_post_add_child;
    class ns_pre_prop_set;
    class ns_update;
    class ns_validate;
    class ns_post_remove_child;
    class ns_post_set_child_order;
    class ns_post_prop_delete;
};

class NBXViewOrMView::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 14101> {
public:
    bool do_it(opf::object* o) override;
};

class NBXViewOrMView::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 14102> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXViewOrMView::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14103> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXViewOrMView::ns_update final : public domain_hook<opf::update_semantic, 14104> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

// A view that is not the user's own SQL has its core select first, one
// column per item of the core select (unless it is an object view), and an
// operator after every select but the last.
class NBXViewOrMView::ns_validate final : public domain_hook<opf::validate_semantic, 14105> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXViewOrMView::ns_post_remove_child final : public domain_hook<opf::post_remove_child_semantic, 14106> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXViewOrMView::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 14107> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXViewOrMView::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 14108> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

}  // namespace nbx::views
