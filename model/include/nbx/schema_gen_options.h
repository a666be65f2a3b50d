#pragma once
// Schema generation option sets (meta type 60): which parts a DDL script
// holds. A set is a forward-engineering set or an alter-script set (property
// 30). Each kind of object that DDL makes has a create option, a drop option
// and for some a sort option; the option's meta attribute 1011, 1012 or 1052
// names the object type. Readers of a bool option answer false when it has
// no value.

#include <cstdint>
#include <vector>

namespace opf {
class meta_property;
class model;
class object;
}  // namespace opf

namespace nbx {

class NBXSchemaGenOptionSet {
public:
    NBXSchemaGenOptionSet() = delete;

    enum SORT_TYPE { SORT_ALPHABETICAL = 0, SORT_GENERATION_ORDER = 1 };

    static bool isSchemaGenOptionSet(const opf::object* o);
    static bool isAlterScriptSchemaGenOptionSet(const opf::object* set);
    [[nodiscard]] static bool setAsAlterScriptSchemaGenOptionSet(opf::object* set, bool alter);

    static bool generatePreScript(const opf::object* set);
    static bool generatePostScript(const opf::object* set);
    static bool tablesInAlphaOrder(const opf::object* set);
    static bool tablesInDependencyOrder(const opf::object* set);
    static bool createPkConstraint(const opf::object* set);
    static bool createUkConstraint(const opf::object* set);
    static bool createFkConstraint(const opf::object* set);
    static bool createPkIndex(const opf::object* set);
    static bool createUkIndex(const opf::object* set);
    static bool createFkIndex(const opf::object* set);
    static bool pkConstraintAsAlter(const opf::object* set);
    static bool ukConstraintAsAlter(const opf::object* set);
    static bool fkConstraintAsAlter(const opf::object* set);
    static bool useAlterForColumNotNull(const opf::object* set);
    static bool useAlterForNewNotNullColum(const opf::object* set);
    static bool useAlterForColumDecreaseSize(const opf::object* set);
    // true sets the option; false deletes it.
    [[nodiscard]] static bool setCreateFKConstraint(opf::object* set, bool create);
    [[nodiscard]] static bool setFKConstraintAsAlter(opf::object* set, bool as_alter);

    // The first property of `meta_type` (in the meta type's property order)
    // whose meta attribute `attribute` names `object_type`; 0 when none.
    static std::uint32_t objectPropertyType(std::uint32_t meta_type, std::uint32_t object_type,
                                            std::uint32_t attribute);
    static std::uint32_t createObjectPropertyType(std::uint32_t meta_type, std::uint32_t object_type);
    static std::uint32_t dropObjectPropertyType(std::uint32_t meta_type, std::uint32_t object_type);
    static std::uint32_t sortOrderObjectPropertyType(std::uint32_t meta_type, std::uint32_t object_type);

    // The create (drop) option of the object type; false when there is none or it is unset.
    static bool createObjectType(const opf::object* set, std::uint32_t object_type);
    static bool dropObjectType(const opf::object* set, std::uint32_t object_type);
    // False when the type has no sort option; otherwise its value (0 when unset).
    static bool sortObjectType(const opf::object* set, std::uint32_t object_type, SORT_TYPE& sort);
    // Whether the set has a create or drop option for the object type.
    static bool hasOptionToGenerateObjectType(const opf::object* set, std::uint32_t object_type);

    // The model root's sets of the one kind (alter-script or forward), by name.
    static std::size_t schemaGenOptionSets(opf::model* m, std::vector<opf::object*>& out, bool alter);
    // True when the meta property carries "Must Exist For Alter Script" (1018) with the value false.
    static bool optionMustExistForAlterScript(const opf::meta_property& property);
    // Copies every value of the source's alter-script sets, except object
    // references, to the target's sets of the same names (made when missing),
    // in one transaction; false, with nothing changed, when the source has no
    // such set or a change is refused.
    [[nodiscard]] static bool copyAlterScriptOptionsFromModelToModel(opf::model* source, opf::model* target);
};

}  // namespace nbx
