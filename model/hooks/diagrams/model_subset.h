#pragma once
// NBXModelSubset: a named selection of the model's objects and the diagrams
// that picture it. What it holds is listed per object type in Attached Type
// children; a relation belongs to it when both its tables do. Attaching an
// object puts its figure, the lines of its relations whose two ends the
// subset holds and its inheritance lines into every diagram of the subset;
// detaching takes them out.

#include <cstdint>
#include <utility>
#include <vector>

#include "hooks/domain_hook.h"
#include "nbx/geometry.h"

namespace nbx::diagrams {

// Hooks of Model Subset (4).
class NBXModelSubset {
public:
    NBXModelSubset() = delete;

    class ns_obj_create;
    class ns_post_add_child;
    class ns_validate;

    // Types 4 Model Subset and 243 Internal Model Subset.
    static bool isModelSubset(const opf::object* o);
    // The main subset's lists: tables, and views and materialized views
    // where the database has them, each attaching new objects.
    static void initializeAsMain(opf::object* subset);
    // The subset's Attached Type for the meta type; null when none.
    static opf::object* attachedType(const opf::object* subset, std::uint32_t type);
    static opf::object* createAttachedType(opf::object* subset, std::uint32_t type);
    static void attachedTypes(const opf::object* subset, std::vector<opf::object*>& out);
    static std::vector<opf::object*> modelViews(const opf::object* subset);
    static bool modelViews(const opf::object* subset, std::vector<opf::object*>& out);

    // Attaches the object; its drawables follow in every diagram.
    [[nodiscard]] static bool addObject(opf::object* subset, opf::object* o);
    // Attaches when needed, then places the object's drawables at the point.
    [[nodiscard]] static bool addObjectAtPoint(opf::object* subset, opf::object* o, const OPFPoint& point);
    // The object leaves the subset; true when it was not in it.
    [[nodiscard]] static bool removeObject(opf::object* subset, const opf::object* o);
    // Position in its type's list; -1 (all bits set) when none.
    static std::uint32_t objectPosition(const opf::object* subset, const opf::object* o);
    // The object is among the objects its type's Attached Type holds.
    static bool containsObject(const opf::object* subset, const opf::object* o);
    // The subset holds the child and the parent (a category standing for
    // its supertype).
    static bool containsRelationEnds(const opf::object* subset, const opf::object* child, const opf::object* parent);
    static bool shouldContainRelation(const opf::object* subset, const opf::object* relation);
    // Appends the model's subsets that hold the object; the vector's size.
    static std::size_t modelSubsetsForObject(const opf::object* o, std::vector<opf::object*>& out);
    [[nodiscard]] static bool addRelationDrawables(opf::object* subset, opf::object* relation);
    [[nodiscard]] static bool removeRelationDrawables(opf::object* subset, const opf::object* relation);
    [[nodiscard]] static bool addObjectChildDrawables(opf::object* subset, opf::object* o);
    // Sets the values on the object's drawable in every diagram, in order.
    [[nodiscard]] static bool setObjectDrawablesProps(
        opf::object* subset, const opf::object* o,
        const std::vector<std::pair<std::uint32_t, const opf::abstract_property*>>& values);
    static bool autoAttachNewObjects(const opf::object* subset, std::uint32_t type);
    static bool canBeInModelSubsetFilter(std::uint32_t type);
    // A new subset beside this one with a list per list of this one, each
    // filtered as its source, the list of the type testing the value in
    // place of its source's first value ("Create One for Each Value"). Its
    // name is the caller's; null when the framework refuses.
    static opf::object* copyWithPropValue(const opf::object* subset, std::uint32_t type,
                                          const opf::abstract_property& value);

    // The drawables of an attached object join, or leave, every diagram of
    // the subset (with the lines of its relations and inheritance).
    [[nodiscard]] static bool attachDrawables(opf::object* subset, opf::object* o);
    [[nodiscard]] static bool detachDrawables(opf::object* subset, const opf::object* o);
};

class NBXModelSubset::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 12501> {
public:
    bool do_it(opf::object* o) override;
};

class NBXModelSubset::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 12502> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXModelSubset::ns_validate final : public domain_hook<opf::validate_semantic, 12503> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::diagrams
