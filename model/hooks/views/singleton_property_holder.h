#pragma once
// Singleton property holders: child objects that exist at most once per owner
// and carry properties that belong, for the user, to the owner (a table's
// partition expression, a computed column's expression, a trigger's WHEN
// condition). The tests tell the property grid and the selection edits where
// a property lives; the hooks keep a holder inheriting from the holder of the
// same type under its owner's first template.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::views {

class NBXSingletonPropertyHolder {
public:
    NBXSingletonPropertyHolder() = delete;

    // The type derives from Singleton Property Holder (111).
    static bool isSingletonPropertyHolder(std::uint32_t type);
    static bool isSingletonPropertyHolder(const opf::object* o);
    // Some child type of the type is a singleton property holder.
    static bool isSingletonPropertyHolderUser(std::uint32_t type);
    // The type has the property itself or through a holder child type (searched down through holders).
    static bool isSingletonPropertyHolderUserOfProp(std::uint32_t type, std::uint32_t property);
    // The object that carries the property for `o`: `o` itself when its type
    // has it, else the first child of a holder type that does (searched down
    // through holders, in composition order); null when none.
    static opf::object* isSingletonPropertyHolderUserOfProp(const opf::object* o, std::uint32_t property);
    // True when `o` is the candidate or one of the holders above it, reached
    // before an object that is no holder.
    static bool isAncestorOfSingleton(const opf::object* o, const opf::object* candidate);
    // Makes the holder's first inherits-from entry the child of its type under
    // its owner's first inherits-from entry, when there is one.
    [[nodiscard]] static bool synchronizeInheritsFrom(opf::object* holder);

    class ns_obj_create;
    class ns_update;
    class ns_validate;
};

class NBXSingletonPropertyHolder::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 17301> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSingletonPropertyHolder::ns_update final : public domain_hook<opf::update_semantic, 17302> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXSingletonPropertyHolder::ns_validate final : public domain_hook<opf::validate_semantic, 17303> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::views
