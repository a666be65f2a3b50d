// Which paste, property paste, order and end-transaction rule each type
// gets; shared by copiers and compare merges, which differ only where
// `setting::merge` says.

#include "edit_services/copier_rule_set.h"

#include "edit_services/copy_rules.h"
#include "edit_services/paste_rules.h"
#include "edit_services/property_paste_rules.h"
#include "hooks/columns/domain.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace nbx::copier_rule_set {
namespace {

using C = NBXCopier;

constexpr std::uint32_t rule_set_column_template_type = 15;
constexpr std::uint32_t rule_set_tablespace_template_type = 26;

void ruleSetRegisterTemplateRules(registrar& to, const setting& how) {
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list()) {
        const std::uint32_t t = meta->id();
        if (diagrams::NBXDrawable::isModelObjectDrawable(t)) {
            to.pasteRule(t, C::drawable_paste_rule());
        } else if (diagrams::NBXDrawableDomain::isDrawableDomain(t, true)) {
            to.pasteRule(t, C::drawable_domain_paste_rule(how.copier, C::Map));
            to.propertyPasteRule(t, C::generic_property_paste_rule());
        } else if (columns::NBXDomain::isDomain(t)) {
            to.pasteRule(t, C::referenced_object_paste_rule(how.copier, C::Map));
            if (t == rule_set_column_template_type)
                to.propertyPasteRule(t, C::type_user_prop_paste_rule());
            else if (t == rule_set_tablespace_template_type)
                to.propertyPasteRule(t, C::oracle_tablespace_prop_paste_rule());
            else
                to.propertyPasteRule(t, C::generic_property_paste_rule());
        }
    }
}

}  // namespace

void registerPasteRules(registrar& to, const setting& how) {
    ruleSetRegisterTemplateRules(to, how);

    const C::referenced_object_paste_rule referenced(how.copier, C::Map);
    const C::singleton_paste_rule singleton;
    const C::view_paste_rule view(how.copier);
    const C::view_column_paste_rule view_column;
    to.pasteRule(55, C::type_paste_rule(how.copier));
    to.pasteRule(6, C::table_paste_rule(how.copier));
    to.pasteRule(14, view);
    to.pasteRule(75, view);
    to.pasteRule(11, C::index_paste_rule());
    to.pasteRule(25, C::index_member_paste_rule());
    to.pasteRule(65, C::key_constraint_paste_rule());
    to.pasteRule(12, C::relation_paste_rule(how.merge ? how.leftToRight : nullptr));
    to.pasteRule(7, C::column_paste_rule());
    to.pasteRule(63, view_column);
    to.pasteRule(119, view_column);
    to.pasteRule(43, C::view_relation_paste_rule());
    to.pasteRule(41, C::select_paste_rule());
    to.pasteRule(66, how.merge ? C::reference_pair_paste_rule(how.leftToRight, how.rightToLeft)
                               : C::reference_pair_paste_rule());
    to.pasteRule(24, singleton);
    to.pasteRule(300, singleton);
    if (!how.merge) to.pasteRule(40, C::table_expression_paste_rule());
    to.pasteRule(64, C::oracle_lob_storage_paste_rule());
    to.pasteRule(185, C::computed_column_paste_rule());
    to.pasteRule(93, singleton);
    to.pasteRule(48, C::oracle_partition_paste_rule());
    to.pasteRule(9, referenced);
    to.pasteRule(37, referenced);
    to.pasteRule(39, referenced);
    to.pasteRule(57, C::attribute_object_paste_rule());
    if (how.merge) to.pasteRule(40, C::table_expression_paste_rule());
    to.pasteRule(47, C::deep_inh_paste_rule());
    to.pasteRule(46, C::deep_inh_paste_rule());
    to.pasteRule(206, singleton);
    if (!how.merge) to.pasteRule(44, referenced);
    to.pasteRule(268, singleton);
    if (!how.merge) to.pasteRule(242, referenced);

    const C::type_user_prop_paste_rule type_user;
    const C::generic_property_paste_rule generic;
    to.propertyPasteRule(12, C::relation_prop_paste_rule());
    to.propertyPasteRule(6, C::table_prop_paste_rule());
    to.propertyPasteRule(55, type_user);
    to.propertyPasteRule(57, type_user);
    to.propertyPasteRule(7, type_user);
    to.propertyPasteRule(11, C::index_prop_paste_rule());
    to.propertyPasteRule(37, C::oracle_tablespace_prop_paste_rule());
    to.propertyPasteRule(63, generic);
    if (how.merge) to.propertyPasteRule(119, generic);
    to.propertyPasteRule(16, generic);
    to.propertyPasteRule(192, C::filegroup_prop_paste_rule());
    to.propertyPasteRule(261, C::attached_type_objects_prop_paste_rule());
}

void registerOrderAndEndRules(registrar& to, const setting& how) {
    if (how.merge) {
        to.orderRule(11, 25, C::index_member_order_rule());
        to.orderRule(12, 66, C::reference_pair_order_rule());
    } else {
        to.orderRule(12, 66, C::reference_pair_order_rule());
        to.orderRule(11, 25, C::index_member_order_rule());
    }
    to.endTransactionRule(C::nbx_end_transaction_rule());
}

}  // namespace nbx::copier_rule_set
