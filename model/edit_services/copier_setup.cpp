// NBXCopier::createCopier: a framework copier with the domain's copy order,
// copy rules, paste rules, order rules, effective values and the check
// before a paste is committed.

#include "edit_services/copier_rule_set.h"
#include "edit_services/copy_rules.h"
#include "hooks/columns/domain.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "nbx/copier.h"
#include "opf/copier.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx {
namespace {

constexpr std::uint32_t setup_current_database = 336;
constexpr std::uint32_t setup_generic_database_type = 34;
constexpr std::uint32_t setup_graphics_theme_type = 171;
constexpr std::uint32_t setup_column_type = 7;

// Column values a copy carries even when the column only inherits them.
constexpr std::uint32_t setup_column_effective_properties[] = {1, 236, 874, 232, 233, 38};

class copier_registrar final : public copier_rule_set::registrar {
public:
    explicit copier_registrar(opf::copier& c) : copier_(c) {}
    void pasteRule(std::uint32_t type, const opf::paste_rule& rule) override { copier_.set_paste_rule(type, rule); }
    void propertyPasteRule(std::uint32_t type, const opf::property_paste_rule& rule) override {
        copier_.set_property_paste_rule(type, rule);
    }
    void orderRule(std::uint32_t owner_type, std::uint32_t child_type, const opf::object_order_rule& rule) override {
        copier_.set_object_order_rule(owner_type, child_type, rule);
    }
    void endTransactionRule(const opf::end_transaction_rule& rule) override { copier_.set_end_transaction_rule(rule); }

private:
    opf::copier& copier_;
};

void setupRegisterCopyRules(opf::copier& c) {
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list()) {
        const std::uint32_t t = meta->id();
        if (diagrams::NBXDrawable::isModelObjectDrawable(t))
            c.set_copy_rule(t, NBXCopier::model_object_drawable_copy_rule());
        else if (t == setup_graphics_theme_type && columns::NBXDomain::isDomain(t) &&
                 !diagrams::NBXDrawableDomain::isDrawableDomain(t, true))
            c.set_copy_rule(t, NBXCopier::graphics_theme_copy_rule());
        else if (diagrams::NBXDrawableDomain::isDrawableDomain(t, true) || columns::NBXDomain::isDomain(t))
            c.set_copy_rule(t, NBXCopier::copy_inherits_from_rule());
    }
    c.set_copy_rule(setup_column_type, NBXCopier::column_copy_rule());
    for (const std::uint32_t t : {37u, 5u, 123u, 206u, 47u, 190u, 12u, 6u, 14u, 75u})
        c.set_copy_rule(t, NBXCopier::copy_inherits_from_rule());
}

}  // namespace

const std::vector<std::uint32_t>& NBXCopier::copyOrder() {
    static const std::vector<std::uint32_t> order = {37, 9,  55, 97, 98, 15, 99, 96, 117, 124, 6,  7,  65, 11,
                                                     25, 12, 14, 75, 41, 43, 42, 69, 70,  307, 72, 71, 63};
    return order;
}

std::shared_ptr<opf::copier> NBXCopier::createCopier(const opf::model* model) {
    if (model == nullptr) return nullptr;
    std::shared_ptr<opf::copier> c = opf::framework::instance().new_copier(const_cast<opf::model*>(model));
    if (!c) return nullptr;

    const opf::object* database =
        opf::value_of<opf::object*>(*const_cast<opf::model*>(model)->as_object(), setup_current_database, nullptr);
    c->set_database_type(database != nullptr ? database->type() : setup_generic_database_type);

    std::vector<std::uint32_t> order = copyOrder();
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list())
        if (diagrams::NBXDrawable::isModelObjectDrawable(meta->id())) order.push_back(meta->id());
    c->set_type_order(order);

    setupRegisterCopyRules(*c);
    copier_registrar to(*c);
    const copier_rule_set::setting how{c.get()};
    copier_rule_set::registerPasteRules(to, how);
    for (const std::uint32_t p : setup_column_effective_properties) c->add_effective_property(setup_column_type, p);
    copier_rule_set::registerOrderAndEndRules(to, how);
    return c;
}

}  // namespace nbx
