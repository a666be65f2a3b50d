#pragma once
// The generic hook that keeps listed properties from being set: a type
// definition attaches one, made with the ids of the properties that only the
// domain itself computes.

#include <cstdint>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

class NSPropertyReadOnly final : public domain_hook<opf::pre_prop_set_semantic, 11401> {
public:
    explicit NSPropertyReadOnly(std::vector<std::uint32_t> property_ids) : property_ids_(std::move(property_ids)) {}
    const std::vector<std::uint32_t>& property_ids() const { return property_ids_; }

    // Refuses, silently, a change of a listed property; an empty list refuses
    // nothing.
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;

private:
    std::vector<std::uint32_t> property_ids_;
};

}  // namespace nbx::database_objects
