#pragma once
// NBXRelationDrawable: the diagram objects that draw a relation line, and
// the stored positions of the line's two ends.

#include <cstdint>

#include "nbx/geometry.h"

namespace opf {
class object;
}

namespace nbx::relations {

class NBXRelationDrawable {
public:
    NBXRelationDrawable() = delete;

    // 144, 146, 148, 150 relation graphics, 257 Diagram Note Relation, 303
    // Inherits Relation Graphics and 323 Subcat Parent Graphics.
    static bool isRelationDrawable(std::uint32_t type);
    static bool isRelationDrawable(const opf::object* o);
    // The stored position of the target end (553) or the source end (552);
    // the point is 0,0 and the answer false when there is none.
    static bool endpointPosition(const opf::object* drawable, OPFPoint& point, bool target_end);
    // The end has no position of its own: the diagram places it.
    static bool endpointIsAutoPositioned(const opf::object* drawable, bool target_end);
};

// Relation templates (99, 115) and the relations they stand for.
class NBXViewRelationDomain {
public:
    NBXViewRelationDomain() = delete;

    // The values of a model's built-in relation template: non-identifying,
    // many children to one parent, migrating the parent's key; marked as its
    // type's built-in template.
    [[nodiscard]] static bool initializeAsDefault(opf::object* relation_template);
};

}  // namespace nbx::relations
