#pragma once
// NBXCopier: the data-modelling configuration of the framework's copier.
// createCopier hands out a copier for a model with the domain's copy order,
// the rules that say which related objects travel with a copied object, how
// each pasted object meets what the target already holds, how pasted
// children are put back in order and what is checked again before the paste
// is committed. registerMergeRules puts the same rules on a compare engine,
// so that merged differences are pasted the same way.
//
// The rule classes are declared here by name; their definitions are the
// library's own (edit_services/copy_rules.h, paste_rules.h,
// property_paste_rules.h).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace opf {
class compare;
class copier;
class model;
}  // namespace opf

namespace nbx {

class NBXCopier {
public:
    NBXCopier() = delete;

    using IdMap = std::multimap<std::uint32_t, std::uint32_t>;

    // A new copier for the model, configured; the caller owns it.
    static std::shared_ptr<opf::copier> createCopier(const opf::model* model);
    // The merge rules on a compare engine. The maps pair left ids with right
    // ids and back; they are read while the engine lives.
    static void registerMergeRules(opf::compare& engine, const IdMap* leftToRight, const IdMap* rightToLeft);

    // The types whose top-level objects are pasted first, in this order
    // (the drawables of model objects follow, in meta-model order).
    static const std::vector<std::uint32_t>& copyOrder();

    // Paste decisions.
    enum Decision : int { New = 0, Replace = 1, Onto = 2, NotNow = 3, Map = 4, Abort = 5 };

    // Copy rules.
    class copy_inherits_from_rule;
    class model_object_drawable_copy_rule;
    class graphics_theme_copy_rule;
    class column_copy_rule;

    // Order rules and the end-transaction rule.
    class reference_pair_order_rule;
    class index_member_order_rule;
    class nbx_end_transaction_rule;

    // Paste rules.
    class drawable_paste_rule;
    class referenced_object_paste_rule;
    class drawable_domain_paste_rule;
    class type_paste_rule;
    class table_paste_rule;
    class view_paste_rule;
    class index_paste_rule;
    class index_member_paste_rule;
    class key_constraint_paste_rule;
    class relation_paste_rule;
    class reference_pair_paste_rule;
    class view_relation_paste_rule;
    class select_paste_rule;
    class view_column_paste_rule;
    class column_paste_rule;
    class singleton_paste_rule;
    class table_expression_paste_rule;
    class deep_inh_paste_rule;
    class attribute_object_paste_rule;
    class oracle_lob_storage_paste_rule;
    class computed_column_paste_rule;
    class oracle_partition_paste_rule;

    // Property paste rules.
    class generic_property_paste_rule;
    class oracle_tablespace_prop_paste_rule;
    class type_user_prop_paste_rule;
    class relation_prop_paste_rule;
    class table_prop_paste_rule;
    class index_prop_paste_rule;
    class attached_type_objects_prop_paste_rule;
    class filegroup_prop_paste_rule;
};

}  // namespace nbx
