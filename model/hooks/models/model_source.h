#pragma once
// Model sources (320): a model's link to another model it was derived from
// or is kept in step with: that model's file, GUID and database kind, the id
// maps between the two models and, for smart comparisons, their previous
// states. The queries read a source; the hooks keep its recorded kind and
// GUID in step with the models stored in it, drop the stored models when
// smart-compare information is switched off, and give every new source its
// compare filter.

#include <cstdint>
#include <functional>
#include <string>

#include "hooks/domain_hook.h"
#include "nbx/model_source_files.h"
#include "opf/guid.h"

namespace opf {
class model;
}

namespace nbx::models {

// Hooks of Model Source (320), and the model-source queries; the file and model of a
// source are public (nbx/model_source_files.h).
class NBXModelSource : public NBXModelSourceFiles {
public:
    NBXModelSource() = delete;

    class ns_post_prop_set;
    class ns_obj_create;
    class ns_pre_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_get;

    static bool isModelSource(std::uint32_t type);
    static bool isModelSource(const opf::object* o);

    // The first compare filter child, or null.
    static opf::object* defaultModelCompareFilter(const opf::object* source);
    // Moves the filter to the first place among the source's compare
    // filters; false only when the move is refused.
    [[nodiscard]] static bool setDefaultModelCompareFilter(opf::object* source, opf::object* filter);

    // "Source Model Id"; the all-zero GUID when there is none.
    static opf::guid modelId(const opf::object* source);
    // "Target DB Type"; 0 when unset.
    static std::uint32_t targetDatabaseType(const opf::object* source);
    // A file location is recorded and names an existing file.
    static bool canLoadModelSource(const opf::object* source);
    // The source was refreshed from its model at least once ("Last Target Trans").
    static bool canRefresh(const opf::object* source);

    // The previous models the source holds, or null.
    static opf::model* prevTargetModel(const opf::object* source);
    static opf::model* prevSourceModel(const opf::object* source);
};

class NBXModelSource::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20470> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXModelSource::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20471> {
public:
    bool do_it(opf::object* o) override;
};

class NBXModelSource::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 20472> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXModelSource::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20473> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXModelSource::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20474> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::models
