#pragma once
// NBXIndexDomain: indexes and index templates (11 and 96). Which of their
// many database-specific options may be set for an object in its model's
// database, which values they read when nothing is stored, and the
// dependency rules between them (indexTemplateRuleTable), run by the hooks
// registered on 96 for templates and indexes alike.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"
#include "tables/property_dependency.h"

namespace nbx::keys {

// Hooks of Index Template (96).
class NBXIndexDomain {
public:
    NBXIndexDomain() = delete;

    enum LOCALITY : std::int16_t { Local = 1, Global = 2 };
    enum STORAGE_TYPE : std::int32_t { BTree = 1, Hash = 2, RTree = 3, Clustered = 4, GiST = 5, GIN = 6 };
    enum HASH_CLAUSE : std::int16_t { HashClauseNone = 0, HashClauseSpelledOut = 1 };

    // Index (11) or index template (96).
    static bool isIndexDomain(const opf::object* o);
    // 65, 66, 435, 689; false when absent.
    static bool isUnique(const opf::object* o);
    static bool isFulltext(const opf::object* o);
    static bool isBitmap(const opf::object* o);
    static bool isClustered(const opf::object* o);
    // 406; 0 when absent.
    static HASH_CLAUSE specifyHashPartitionClause(const opf::object* o);
    // 404; 0 when absent.
    static LOCALITY partitionLocality(const opf::object* o);
    // 604; 0 when absent.
    static STORAGE_TYPE storageType(const opf::object* o);
    // The per-database rule of indexes and templates: the base's rule, the
    // dataspace and using-clause rules, then the option table.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // A global partitioned index or template needs a partitioning type;
    // false with the reason appended when it has none.
    static bool indexTemplateComplete(const opf::object* o, std::string* reasons);
    // The dependency rules of 96, built on first use.
    static const NBXPropertyDependency::rule_table& indexTemplateRuleTable();

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
};

class NBXIndexDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17601> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXIndexDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 17602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXIndexDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 17603> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXIndexDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<17604> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXIndexDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 17606> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::keys
