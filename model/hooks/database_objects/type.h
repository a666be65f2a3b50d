#pragma once
// Types (55): the built-in datatypes of a model's database and the
// user-defined object, varray, table, alias, enumeration and external types.
// Queries of one Type, its editability, completeness and the hooks that keep
// a Type's kind, supertype and children consistent.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"
#include "nbx/meta_datatype.h"
#include "opf/filter.h"

namespace nbx::database_objects {

class NBXType {
public:
    NBXType() = delete;

    enum TYPE : std::int32_t {
        Unset = 0,
        Scaler = 1,
        Object = 2,
        Varray = 3,
        Table = 4,
        Alias = 5,
        Enum = 6,
        External = 7
    };

    static bool isType(std::uint32_t meta_type);
    static bool isType(const opf::object* o);
    // The kind (227); a Type whose kind was never set reads as an alias.
    static TYPE typeType(const opf::object* type);
    [[nodiscard]] static bool setTypeType(opf::object* type, TYPE kind);
    static bool final(const opf::object* type);
    static bool instantiable(const opf::object* type);
    static opf::object* extends(const opf::object* type);
    [[nodiscard]] static bool setExtends(opf::object* type, opf::object* supertype);
    // The other Type is reached from the Type through one or more supertype
    // links. A circle of supertypes (a damaged file) ends the walk.
    static bool extendsType(const opf::object* type, const opf::object* other);
    // The same Type, a supertype of it, or its datatype.
    static bool usesType(const opf::object* type, const opf::object* other);
    // The catalog entry of a built-in Type; an empty one when there is none.
    static NBXMetaDatatype metaDatatype(const opf::object* type);
    static std::string varrayLength(const opf::object* type);
    static bool internalType(const opf::object* type);
    [[nodiscard]] static bool setInternal(opf::object* type, bool internal);
    // The labels of an enumeration, appended; false for other kinds.
    static bool enumValues(const opf::object* type, std::vector<std::string>& values);
    [[nodiscard]] static bool setEnumValues(opf::object* type, const std::vector<std::string>& values);
    static bool isCharacterType(const opf::object* type);
    static bool isIntegralType(const opf::object* type);
    static bool isNumericType(const opf::object* type);
    static bool isTimestampType(const opf::object* type);
    static bool requiresValidValues(const opf::object* type);
    static bool canBeVarrayDatatype(const opf::object* type);
    static bool allowsPropToBeSet(const opf::object* type, std::uint32_t property_id);
    // Following alias Types through their datatype: the first built-in Type,
    // or null when the chain ends, reaches another kind or runs in a circle.
    static opf::object* resolveBuiltinType(const opf::object* type);
    // Following alias Types: the first Type that is no alias; null when an
    // alias has no datatype or the chain runs in a circle.
    static opf::object* resolveAliases(const opf::object* type);
    // Following alias Types likewise: true when a table Type is reached.
    static bool resolvesToTableType(const opf::object* type);
    static opf::object* columnDefault(const opf::object* type);
    static opf::object* columnRule(const opf::object* type);
    // Completeness: without `reasons` false at the first failure; with it every
    // failure appends its sentence, separated by line feeds.
    static bool isComplete(const opf::object* type, std::string* reasons);
    // Asked before an object Type takes another kind while objects depend on
    // it being an object Type; false when the host answers No.
    static bool confirmKindChange(opf::object* type);
    // The question asked then; empty when nothing depends on the Type.
    static std::string kindChangeQuestion(const opf::object* type);

    // Keeps only Types of one kind (answers true to leave an object out).
    class type_type_filter_type final : public opf::filter {
    public:
        explicit type_type_filter_type(TYPE kind) : kind_(kind) {}
        bool do_it(const opf::object* o) const override;

    private:
        TYPE kind_;
    };
    // Keeps only Types that are not built in.
    class not_builtin_filter final : public opf::filter {
    public:
        bool do_it(const opf::object* o) const override;
    };

    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_pre_prop_delete;
    class ns_update;
    class ns_post_prop_delete;
    class ns_validate;
    class ns_post_prop_get;
};

class NBXType::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14001> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXType::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 14002> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXType::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 14003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXType::ns_update final : public domain_hook<opf::update_semantic, 14004> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXType::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 14005> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXType::ns_validate final : public domain_hook<opf::validate_semantic, 14006> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXType::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 14007> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
