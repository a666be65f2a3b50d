#pragma once
// The one rule set of copy and paste, registered on a copier or, for merging
// compare differences, on a compare engine: a registrar says where each
// rule goes.

#include <cstdint>

#include "nbx/copier.h"
#include "opf/copy_rules.h"

namespace opf {
class copier;
}

namespace nbx::copier_rule_set {

class registrar {
public:
    registrar() = default;
    registrar(const registrar&) = delete;
    registrar& operator=(const registrar&) = delete;
    virtual ~registrar() = default;

    virtual void pasteRule(std::uint32_t type, const opf::paste_rule& rule) = 0;
    virtual void propertyPasteRule(std::uint32_t type, const opf::property_paste_rule& rule) = 0;
    virtual void orderRule(std::uint32_t owner_type, std::uint32_t child_type, const opf::object_order_rule& rule) = 0;
    virtual void endTransactionRule(const opf::end_transaction_rule& rule) = 0;
};

// What the two registrations share; `copier` is null and the id maps are
// given for a merge.
struct setting {
    const opf::copier* copier = nullptr;
    const NBXCopier::IdMap* leftToRight = nullptr;
    const NBXCopier::IdMap* rightToLeft = nullptr;
    bool merge = false;
};

// The paste and property paste rules of drawables and templates (each
// meta type of the application meta model, in its order), then those of
// the tables of paste and property paste rules.
void registerPasteRules(registrar& to, const setting& how);
void registerOrderAndEndRules(registrar& to, const setting& how);

}  // namespace nbx::copier_rule_set
