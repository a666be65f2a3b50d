#pragma once
// Edits and reads of a whole selection: the objects a page, grid or command
// works on, in the order they were selected. Every edit runs as one named,
// undoable transaction on the model of the first object and is all or
// nothing: when one object refuses, the transaction rolls back what the
// objects before it (and their hooks) had done. The first object also
// gives the type whose names make the transaction's name and messages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace opf {
class abstract_property;
class meta_filter;
class object;
}  // namespace opf

namespace nbx {

using selection = std::vector<opf::object*>;

class NBXObjects {
public:
    NBXObjects() = delete;

    // No limit in `setNumericPropFromString`.
    static constexpr std::int64_t no_limit = -9999;

    // --- edits: true when committed (or nothing to do), false when refused -----------

    // Objects that are not in the normal state are passed over by these three.
    static bool changeProp(const selection& objs, std::uint32_t property_id, const opf::abstract_property& value);
    static bool deleteProp(const selection& objs, std::uint32_t property_id);
    static bool resetProp(const selection& objs, std::uint32_t property_id);

    // With `resetIfDefault`, a value equal to `defaultValue` is removed
    // rather than stored, and an inherited value that disagrees is blocked.
    static bool setBoolProp(const selection& objs, std::uint32_t property_id, bool value, bool resetIfDefault,
                            bool defaultValue);
    // From the display text; an empty text deletes the value.
    static bool setBoolPropFromString(const selection& objs, std::uint32_t property_id, const std::string& text);
    // A Boolean, Short or Integer property from its display text.
    static bool setPropFromTranslatedString(const selection& objs, std::uint32_t property_id, const std::string& text);
    // An empty value deletes (allowEmpty), is stored (storeEmpty) or is
    // refused with a warning to the user.
    static bool setStringProp(const selection& objs, std::uint32_t property_id, const std::string& value,
                              bool allowEmpty, bool storeEmpty);
    // Reads a number (with a size letter K, M, G or T when `useModifier`;
    // the caller's text is cut at the letter), checks it against the limits
    // and the allowed values, and sets it. A number outside the limits, one
    // not allowed, or one too large for 64 bits is refused with a warning to
    // the user before anything changes. With `out`, only the value is built
    // and handed over. `metaType` 0 means the first object's type.
    static bool setNumericPropFromString(const selection& objs, std::uint32_t property_id, std::string& text,
                                         bool useModifier, std::int64_t maximum, std::int64_t minimum,
                                         const std::int64_t* allowed, int allowedCount, std::uint32_t metaType,
                                         std::unique_ptr<opf::abstract_property>* out);
    // Sets or clears (null target) a reference; a template's value is blocked when cleared.
    static bool setReferenceProp(const selection& objs, std::uint32_t property_id, opf::object* target);
    // `flag` (whether the user held Control) changes nothing.
    static bool setInheritsFrom(const selection& objs, opf::object* templateObject, bool flag);
    static bool deleteInheritsFrom(const selection& objs);
    static bool deleteObjs(const selection& objs);

    // --- whether an edit may be offered ------------------------------------------------

    // With a null filter, the model's filter of its database decides.
    static bool allowsPropToBeSet(const selection& objs, std::uint32_t property_id, const opf::meta_filter* filter);
    static bool allowsPropToHaveValue(const selection& objs, std::uint32_t property_id,
                                      const opf::abstract_property& value);

    // --- reads of the whole selection --------------------------------------------------
    // The differs and mixed flags are set false first, true when the objects disagree.

    static opf::object* firstObj(const selection& objs);
    static bool multipleObjectTypes(const selection& objs);
    static opf::object* domain(const selection& objs, bool* differs);
    static opf::object* referenceProp(const selection& objs, std::uint32_t property_id, bool* differs);
    static bool usesReferenceProp(const selection& objs, std::uint32_t property_id, const opf::object* target,
                                  bool& mixed);
    static bool boolProp(const selection& objs, std::uint32_t property_id, bool& differs, bool* hasValue);
    static std::int16_t shortProp(const selection& objs, std::uint32_t property_id, std::int16_t defaultValue,
                                  bool& differs);
    static std::int32_t longProp(const selection& objs, std::uint32_t property_id, bool& differs, bool& hasValue);
    static std::int32_t intProp(const selection& objs, std::uint32_t property_id, bool& differs, bool& hasValue) {
        return longProp(objs, property_id, differs, hasValue);
    }
    static std::string stringProp(const selection& objs, std::uint32_t property_id, bool* differs);
    static std::string propertyAsString(const selection& objs, std::uint32_t property_id, bool* differs);
    static std::string propAsString(const selection& objs, std::uint32_t property_id, bool* differs);
    static std::string numericPropString(const selection& objs, std::uint32_t property_id, bool& differs,
                                         bool& hasValue, bool useModifier);
    static bool hasLocalProperty(const selection& objs, std::uint32_t property_id);
    static bool hasInheritedProperty(const selection& objs, std::uint32_t property_id, bool deep);
    static bool hasProperty(const selection& objs, std::uint32_t property_id);
    static bool propertyNotInheritable(const selection& objs, std::uint32_t property_id);
    static bool propertyIsResettable(const selection& objs, std::uint32_t property_id);
    static selection onlyResettableObjs(const selection& objs, std::uint32_t property_id);
    // Whether some object exists only because of another object (created
    // and deleted with it, never deleted alone by the user).
    static bool isExistenceDependent(const selection& objs);
    // When the singleton's type is a Singleton Property Holder: the first
    // object that is the singleton or holds it through singleton holders;
    // null otherwise.
    static opf::object* isAncestorOfSingleton(const selection& objs, const opf::object* singleton);

    // --- finding objects among a selection ------------------------------------------

    // Appends the objects of exactly that type that match, in selection
    // order: with `id` 0 by Name (and by their schema's name when
    // `ownerName` is given), both compared exactly; otherwise by the integer
    // identifier property. With `firstOnly`, stops at the first. False for a
    // null selection or when nothing matched.
    static bool childrenById(const selection* objs, selection& out, std::uint32_t type, bool firstOnly,
                             const std::string& name, const std::string* ownerName, std::int32_t id);
    // The first object `childrenById` finds; null when none.
    static opf::object* findChild(const selection* objs, std::uint32_t type, const std::string& name,
                                  const std::string* ownerName, std::int32_t id);
};

}  // namespace nbx
