#pragma once
// The generic hook that deletes a listed vector property once its last element
// is gone, so that objects keep no empty lists. A type definition attaches it
// through addDeleteVecPropIfEmptySemantic (meta/definition_protocol.h), which
// merges the lists of a type and of the hook it inherits.

#include <cstdint>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

class NSDeleteVecPropIfEmpty final : public domain_hook<opf::post_prop_delete_vecprop_semantic, 11405> {
public:
    explicit NSDeleteVecPropIfEmpty(std::vector<std::uint32_t> property_ids) : property_ids_(std::move(property_ids)) {}
    const std::vector<std::uint32_t>& property_ids() const { return property_ids_; }

    // After an element left the vector: a listed property that holds no
    // element any more is deleted, and the answer is that deletion's. Does
    // nothing while the object is being deleted or is kept for undo.
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;

private:
    std::vector<std::uint32_t> property_ids_;
};

}  // namespace nbx::database_objects
