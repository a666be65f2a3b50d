#pragma once
// NBXDisplayedContentsDomain: perspective templates (264), the named sets of
// display entries a diagram shows through: the default template a model
// starts with, the standard ones ("Name Only", "Comment Only" or
// "Definition Only", "Schema"), how they follow a change of database, and
// the hooks that give every diagram a perspective of a template added to
// all diagrams and take them away with the template.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Perspective Template (264).
class NBXDisplayedContentsDomain {
public:
    NBXDisplayedContentsDomain() = delete;

    class ns_post_prop_set;
    class ns_obj_pre_delete;

    static constexpr std::uint32_t auto_add_to_diagrams = 1150;

    // 264 Perspective Template and 265 Perspective.
    static bool isDisplayedContentsDomain(std::uint32_t type);
    static bool isDisplayedContentsDomain(const opf::object* o);
    // Fills the model's default template: tables with their columns (key
    // icon, datatype, "NN" or "Req", comment or definition) and comment or
    // definition, views with their columns in a physical model, internal
    // tables and views.
    static void initializeDefaultDisplayedTypes(opf::object* perspective_template);
    // "Name Only", "Comment Only" ("Definition Only" in a logical model) and,
    // in a physical model, "Schema", each added to every diagram.
    static void createStandardPerspectives(opf::object* root);
    // Follows a change between a physical and a logical database: the
    // standard templates are trimmed, renamed, deleted or made again. False
    // when a deletion or a rename is refused.
    [[nodiscard]] static bool onDatabaseChanged(opf::object* perspective_template, std::uint32_t new_kind,
                                                std::uint32_t old_kind);

    // The steps the standard templates are made of; `logical` says which
    // text a table shows (the definition, else the comment).
    static void trimNameOnly(opf::object* perspective_template, bool logical);
    static void trimTextOnly(opf::object* perspective_template, bool logical);
    static opf::object* createSchemaPerspective(opf::object* root);
    static void removeColumnEntries(opf::object* perspective_template);
    // The entries of views and internal views; answers the internal-view entry.
    static opf::object* addViewDisplayedTypes(opf::object* perspective_template);
};

class NBXDisplayedContentsDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20340> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDisplayedContentsDomain::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20341> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
