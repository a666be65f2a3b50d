#pragma once
// NBXRelationBaseDomain: the descriptive values of relations and relation
// templates (type, optionality, cardinality, integrity rules).

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"
#include "nbx/model.h"

namespace nbx::relations {

// Hooks of Relation Base Template (165).
class NBXRelationBaseDomain {
public:
    NBXRelationBaseDomain() = delete;

    enum NBX_RELATION_INTEGRITY_RULE : std::int32_t {
        NoAction = 0,
        SetNull = 1,
        Cascade = 2,
        Restrict = 3,
        SetDefault = 4
    };
    enum CARDINALITY : std::int16_t { One = 0, Many = 1, Exact = 2 };
    enum OPTIONALITY : std::int16_t { Optional = 0, Mandatory = 1, InitiallyOptional = 2 };
    enum NBX_RELATION_TYPE : std::int16_t {
        None = 0,
        NonIdentifying = 1,
        Identifying = 2,
        Select = 3,
        ManyToMany = 4,
        SubcatTypeParent = 5,
        SubcatType = 6,
    };

    static bool isRelationBaseDomain(const opf::object* o);
    // 1254 Type: 1 when unset; a null relation reads 0.
    static std::int16_t type(const opf::object* relation);
    [[nodiscard]] static bool setType(opf::object* relation, std::int16_t type);
    // Type 2 Identifying or 6 Subcat Type.
    static bool identifying(const opf::object* relation);
    [[nodiscard]] static bool setIdentifying(opf::object* relation, bool identifying);
    static std::int16_t childOptionality(const opf::object* relation);
    static std::int16_t parentOptionality(const opf::object* relation);
    [[nodiscard]] static bool setChildOptionality(opf::object* relation, std::int16_t value);
    [[nodiscard]] static bool setParentOptionality(opf::object* relation, std::int16_t value);
    // Optional ends: 0 Optional or 2 Initially Optional.
    static bool childIsOptional(const opf::object* relation);
    static bool parentIsOptional(const opf::object* relation);
    // The FK columns must be NOT NULL: the parent end is mandatory.
    static bool notNull(const opf::object* relation);
    static std::int16_t childCardinality(const opf::object* relation);
    static std::int16_t parentCardinality(const opf::object* relation);
    [[nodiscard]] static bool setChildCardinality(opf::object* relation, std::int16_t value);
    [[nodiscard]] static bool setParentCardinality(opf::object* relation, std::int16_t value);
    static std::int32_t deleteRule(const opf::object* relation);
    static std::int32_t updateRule(const opf::object* relation);
    [[nodiscard]] static bool setDeleteRule(opf::object* relation, std::int32_t rule);
    [[nodiscard]] static bool setUpdateRule(opf::object* relation, std::int32_t rule);

    // Verb phrases and the exact cardinalities; empty when unset.
    static std::string parentToChildPhrase(const opf::object* relation);
    static std::string childToParentPhrase(const opf::object* relation);
    static std::string childCardinalityNumber(const opf::object* relation);
    static std::string childCardinalityCondition(const opf::object* relation);
    static std::string parentCardinalityNumber(const opf::object* relation);
    static std::string parentCardinalityCondition(const opf::object* relation);
    [[nodiscard]] static bool setChildCardinalityNumber(opf::object* relation, const std::string& value);
    [[nodiscard]] static bool setChildCardinalityCondition(opf::object* relation, const std::string& value);
    [[nodiscard]] static bool setParentCardinalityNumber(opf::object* relation, const std::string& value);
    [[nodiscard]] static bool setParentCardinalityCondition(opf::object* relation, const std::string& value);

    // The text a diagram shows at each end of the relation line in the
    // notation. The parent end shows a text only in UML.
    static std::string childCardinalityName(const opf::object* relation, NBXModel::NOTATION notation);
    static std::string parentCardinalityName(const opf::object* relation, NBXModel::NOTATION notation);

    class ns_post_prop_get;
    class ns_post_prop_set;
};

class NBXRelationBaseDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13251> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXRelationBaseDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13252> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::relations
