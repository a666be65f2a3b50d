#pragma once
// NBXRefRelation: the relation a REF column keeps to the table its REF
// values are scoped to, and its validation hook.

#include "hooks/domain_hook.h"

namespace nbx::relations {

// REF Relation (77).
class NBXRefRelation {
public:
    NBXRefRelation() = delete;

    static bool isRefRelation(const opf::object* o);
    // 364 REF Column: the REF column of the child table; null when unset.
    static opf::object* refColumn(const opf::object* relation);
    // Sets 364; a null column deletes it. False when refused.
    [[nodiscard]] static bool setRefColumn(opf::object* relation, opf::object* column);

    class ns_validate;
};

// Valid exactly when the relation names its REF column.
class NBXRefRelation::ns_validate final : public domain_hook<opf::validate_semantic, 13501> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::relations
