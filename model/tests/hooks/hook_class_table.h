#pragma once
// Every hook class of the domain, with the semantic id and the kind it must
// answer, in the order of the numbering blocks. The Attached Type hooks of
// post-get, post-delete and post-set-not-inheritable carry ids of their own.

#include <cstdint>
#include <memory>
#include <vector>

#include "hooks/columns/base_constraint.h"
#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column.h"
#include "hooks/columns/column_base.h"
#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_owner.h"
#include "hooks/columns/computed_column_expression.h"
#include "hooks/columns/default_domain.h"
#include "hooks/columns/domain.h"
#include "hooks/columns/not_null_constraint.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/db2_dimension.h"
#include "hooks/database_objects/db2_key_sequence.h"
#include "hooks/database_objects/db2_tablespace_container.h"
#include "hooks/database_objects/db2_tablespace_partition_range.h"
#include "hooks/database_objects/db2_zos_database.h"
#include "hooks/database_objects/db2_zos_sto_group.h"
#include "hooks/database_objects/db2_zos_using_free_gbp_cache.h"
#include "hooks/database_objects/delete_vec_prop_if_empty.h"
#include "hooks/database_objects/function.h"
#include "hooks/database_objects/function_or_proc.h"
#include "hooks/database_objects/function_param.h"
#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/database_objects/mview.h"
#include "hooks/database_objects/mview_domain.h"
#include "hooks/database_objects/mview_log.h"
#include "hooks/database_objects/mview_log_domain.h"
#include "hooks/database_objects/mysql_char_set.h"
#include "hooks/database_objects/mysql_char_set_user.h"
#include "hooks/database_objects/mysql_engine_user.h"
#include "hooks/database_objects/obj_priv.h"
#include "hooks/database_objects/observe_inherits_from.h"
#include "hooks/database_objects/oracle_cluster.h"
#include "hooks/database_objects/oracle_cluster_column.h"
#include "hooks/database_objects/oracle_lob_storage.h"
#include "hooks/database_objects/oracle_lob_storage_domain.h"
#include "hooks/database_objects/oracle_overflow_storage.h"
#include "hooks/database_objects/oracle_partition.h"
#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/oracle_partitionable_object_domain.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/database_objects/oracle_sequence_domain.h"
#include "hooks/database_objects/procedure.h"
#include "hooks/database_objects/property_read_only.h"
#include "hooks/database_objects/psql_rule.h"
#include "hooks/database_objects/psql_sequence_domain.h"
#include "hooks/database_objects/revision.h"
#include "hooks/database_objects/role_domain.h"
#include "hooks/database_objects/role_priv.h"
#include "hooks/database_objects/schema.h"
#include "hooks/database_objects/sqs_dataspace_user.h"
#include "hooks/database_objects/sqs_filegroup.h"
#include "hooks/database_objects/sqs_fulltext_catalog.h"
#include "hooks/database_objects/sqs_fulltext_index.h"
#include "hooks/database_objects/sqs_partition_function.h"
#include "hooks/database_objects/subcat_type.h"
#include "hooks/database_objects/subpartition.h"
#include "hooks/database_objects/synonym.h"
#include "hooks/database_objects/sys_priv.h"
#include "hooks/database_objects/tablespace.h"
#include "hooks/database_objects/tablespace_datafile.h"
#include "hooks/database_objects/tablespace_domain.h"
#include "hooks/database_objects/trigger.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_implementor.h"
#include "hooks/database_objects/type_table.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/database_objects/user_defined_property.h"
#include "hooks/database_objects/user_domain.h"
#include "hooks/database_objects/user_or_role_domain.h"
#include "hooks/databases/database.h"
#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/display_options.h"
#include "hooks/diagrams/displayed_contents_domain.h"
#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_note.h"
#include "hooks/diagrams/drawable_note_domain.h"
#include "hooks/diagrams/explorer_list.h"
#include "hooks/diagrams/explorer_list_child.h"
#include "hooks/diagrams/link_prop_holder.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/diagrams/model_view_domain.h"
#include "hooks/editing/deep_inh.h"
#include "hooks/keys/index.h"
#include "hooks/keys/index_domain.h"
#include "hooks/keys/index_domain_base.h"
#include "hooks/keys/index_member.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/models/model.h"
#include "hooks/models/model_compare_filter.h"
#include "hooks/models/model_source.h"
#include "hooks/objects/naming_options.h"
#include "hooks/objects/object.h"
#include "hooks/objects/object_filter.h"
#include "hooks/objects/object_filter_owner.h"
#include "hooks/objects/translate_property_as_string.h"
#include "hooks/relations/parent_to_rels_obj.h"
#include "hooks/relations/ref_relation.h"
#include "hooks/relations/reference_pair.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_domain.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/attribute_domain.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_drawable.h"
#include "hooks/tables/table_expression.h"
#include "hooks/tables/table_expression_user.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_or_view_graphic.h"
#include "hooks/views/expression_column.h"
#include "hooks/views/schema_gen_option_set.h"
#include "hooks/views/script.h"
#include "hooks/views/script_cat.h"
#include "hooks/views/select.h"
#include "hooks/views/select_clause.h"
#include "hooks/views/select_from_relation.h"
#include "hooks/views/singleton_property_holder.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view.h"
#include "hooks/views/view_column.h"
#include "hooks/views/view_or_mview.h"
#include "opf/semantic.h"

namespace nbx_test {

struct hook_class_row {
    const char* name;
    int id;
    int kind;
    std::unique_ptr<opf::semantic> (*make)();
};

// Owned through the base class from the start: a std::unique_ptr of each of
// the hundreds of hook classes (what std::make_unique<Hook> makes) cost
// the compiler most of what this whole test program costs to build.
template <class Hook, class... Args>
std::unique_ptr<opf::semantic> make(Args... args) {
    return std::unique_ptr<opf::semantic>(new Hook(args...));
}

inline const hook_class_row hook_classes[] = {
    {"NBXTable::ns_post_add_child", 10001, opf::semantic_kind::post_add_child, [] { return make<nbx::tables::NBXTable::ns_post_add_child>(); }},
    {"NBXTable::ns_post_prop_set", 10002, opf::semantic_kind::post_prop_set, [] { return make<nbx::tables::NBXTable::ns_post_prop_set>(); }},
    {"NBXTable::ns_post_prop_delete", 10003, opf::semantic_kind::post_prop_delete, [] { return make<nbx::tables::NBXTable::ns_post_prop_delete>(); }},
    {"NBXTable::ns_post_prop_set_not_inheritable", 10004, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::tables::NBXTable::ns_post_prop_set_not_inheritable>(); }},
    {"NBXTable::ns_validate", 10005, opf::semantic_kind::validate, [] { return make<nbx::tables::NBXTable::ns_validate>(); }},
    {"NBXTable::ns_obj_create", 10006, opf::semantic_kind::obj_create, [] { return make<nbx::tables::NBXTable::ns_obj_create>(); }},
    {"NBXTable::ns_post_prop_get", 10007, opf::semantic_kind::post_prop_get, [] { return make<nbx::tables::NBXTable::ns_post_prop_get>(); }},
    {"NBXTable::ns_post_replace_inherits_from", 10008, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::tables::NBXTable::ns_post_replace_inherits_from>(); }},
    {"NBXTable::ns_post_add_inherits_from", 10009, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::tables::NBXTable::ns_post_add_inherits_from>(); }},
    {"NBXTable::ns_pre_replace_inherits_from", 10010, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::tables::NBXTable::ns_pre_replace_inherits_from>(); }},
    {"NBXTable::ns_pre_cancel_inherits_from", 10011, opf::semantic_kind::pre_cancel_inherits_from, [] { return make<nbx::tables::NBXTable::ns_pre_cancel_inherits_from>(); }},
    {"NBXAttributeDomain::ns_post_prop_get", 10151, opf::semantic_kind::post_prop_get, [] { return make<nbx::tables::NBXAttributeDomain::ns_post_prop_get>(); }},
    {"NBXColumn::ns_pre_prop_delete_vecprop", 10201, opf::semantic_kind::pre_prop_delete_vecprop, [] { return make<nbx::columns::NBXColumn::ns_pre_prop_delete_vecprop>(); }},
    {"NBXColumn::ns_post_prop_insert_vecprop", 10202, opf::semantic_kind::post_prop_insert_vecprop, [] { return make<nbx::columns::NBXColumn::ns_post_prop_insert_vecprop>(); }},
    {"NBXColumn::ns_post_add_inherits_from", 10203, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::columns::NBXColumn::ns_post_add_inherits_from>(); }},
    {"NBXColumn::ns_post_replace_inherits_from", 10204, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::columns::NBXColumn::ns_post_replace_inherits_from>(); }},
    {"NBXColumn::ns_validate", 10205, opf::semantic_kind::validate, [] { return make<nbx::columns::NBXColumn::ns_validate>(); }},
    {"NBXColumn::ns_post_prop_set", 10206, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXColumn::ns_post_prop_set>(); }},
    {"NBXColumn::ns_post_prop_delete", 10207, opf::semantic_kind::post_prop_delete, [] { return make<nbx::columns::NBXColumn::ns_post_prop_delete>(); }},
    {"NBXColumn::ns_pre_replace_inherits_from", 10208, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::columns::NBXColumn::ns_pre_replace_inherits_from>(); }},
    {"NBXColumn::ns_post_prop_set_not_inheritable", 10209, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::columns::NBXColumn::ns_post_prop_set_not_inheritable>(); }},
    {"NBXColumn::ns_post_prop_get_semantic", 10210, opf::semantic_kind::post_prop_get, [] { return make<nbx::columns::NBXColumn::ns_post_prop_get_semantic>(); }},
    {"NBXColumn::ns_pre_add_inherits_from", 10211, opf::semantic_kind::pre_add_inherits_from, [] { return make<nbx::columns::NBXColumn::ns_pre_add_inherits_from>(); }},
    {"NBXColumnDomain::ns_post_prop_set", 10301, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXColumnDomain::ns_post_prop_set>(); }},
    {"NBXColumnDomain::ns_post_prop_delete", 10302, opf::semantic_kind::post_prop_delete, [] { return make<nbx::columns::NBXColumnDomain::ns_post_prop_delete>(); }},
    {"NBXColumnDomain::ns_pre_replace_inherits_from", 10303, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::columns::NBXColumnDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXColumnDomain::ns_post_prop_set_not_inheritable", 10304, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::columns::NBXColumnDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXColumnDomain::ns_post_prop_get_semantic", 10305, opf::semantic_kind::post_prop_get, [] { return make<nbx::columns::NBXColumnDomain::ns_post_prop_get_semantic>(); }},
    {"NBXColumnDomain::ns_pre_prop_set", 10306, opf::semantic_kind::pre_prop_set, [] { return make<nbx::columns::NBXColumnDomain::ns_pre_prop_set>(); }},
    {"NBXColumnDomain::ns_pre_prop_delete", 10307, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::columns::NBXColumnDomain::ns_pre_prop_delete>(); }},
    {"NBXColumnDomain::ns_pre_add_inherits_from", 10308, opf::semantic_kind::pre_add_inherits_from, [] { return make<nbx::columns::NBXColumnDomain::ns_pre_add_inherits_from>(); }},
    {"NBXColumnBase::ns_post_prop_set", 10401, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXColumnBase::ns_post_prop_set>(); }},
    {"NBXColumnBase::ns_post_prop_delete", 10402, opf::semantic_kind::post_prop_delete, [] { return make<nbx::columns::NBXColumnBase::ns_post_prop_delete>(); }},
    {"NBXColumnBase::ns_post_add_child", 10403, opf::semantic_kind::post_add_child, [] { return make<nbx::columns::NBXColumnBase::ns_post_add_child>(); }},
    {"NBXTypeImplementor::ns_post_prop_set", 10602, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_post_prop_set>(); }},
    {"NBXTypeImplementor::ns_pre_prop_delete", 10603, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_pre_prop_delete>(); }},
    {"NBXTypeImplementor::ns_post_add_inherits_from", 10605, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_post_add_inherits_from>(); }},
    {"NBXTypeImplementor::ns_post_insert_inherits_from", 10606, opf::semantic_kind::post_insert_inherits_from, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_post_insert_inherits_from>(); }},
    {"NBXTypeImplementor::ns_post_replace_inherits_from", 10607, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_post_replace_inherits_from>(); }},
    {"NBXTypeImplementor::ns_post_cancel_inherits_from", 10608, opf::semantic_kind::post_cancel_inherits_from, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_post_cancel_inherits_from>(); }},
    {"NBXTypeImplementor::ns_update", 10609, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_update>(); }},
    {"NBXTypeImplementor::ns_validate", 10610, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_validate>(); }},
    {"NBXTypeImplementor::ns_post_add_child", 10611, opf::semantic_kind::post_add_child, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_post_add_child>(); }},
    {"NBXTypeImplementor::ns_post_prop_delete", 10614, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXTypeImplementor::ns_post_prop_delete>(); }},
    {"NBXDrawable::ns_post_prop_get", 10801, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXDrawable::ns_post_prop_get>(); }},
    {"NBXDrawable::ns_update", 10802, opf::semantic_kind::update, [] { return make<nbx::diagrams::NBXDrawable::ns_update>(); }},
    {"NBXDrawable::ns_pre_prop_set", 10803, opf::semantic_kind::pre_prop_set, [] { return make<nbx::diagrams::NBXDrawable::ns_pre_prop_set>(); }},
    {"NBXDrawable::ns_post_prop_set", 10804, opf::semantic_kind::post_prop_set, [] { return make<nbx::diagrams::NBXDrawable::ns_post_prop_set>(); }},
    {"NBXDrawable::ns_post_prop_delete", 10805, opf::semantic_kind::post_prop_delete, [] { return make<nbx::diagrams::NBXDrawable::ns_post_prop_delete>(); }},
    {"NBXDrawable::ns_obj_pre_delete", 10806, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::diagrams::NBXDrawable::ns_obj_pre_delete>(); }},
    {"NBXDrawable::ns_post_add_child", 10807, opf::semantic_kind::post_add_child, [] { return make<nbx::diagrams::NBXDrawable::ns_post_add_child>(); }},
    {"NBXDrawable::ns_validate", 10808, opf::semantic_kind::validate, [] { return make<nbx::diagrams::NBXDrawable::ns_validate>(); }},
    {"NBXDrawableDomain::ns_update", 10851, opf::semantic_kind::update, [] { return make<nbx::diagrams::NBXDrawableDomain::ns_update>(); }},
    {"NBXDrawableDomain::ns_post_prop_insert_vecprop", 10852, opf::semantic_kind::post_prop_insert_vecprop, [] { return make<nbx::diagrams::NBXDrawableDomain::ns_post_prop_insert_vecprop>(); }},
    {"NBXExpressionColumn::ns_post_prop_get", 11001, opf::semantic_kind::post_prop_get, [] { return make<nbx::views::NBXExpressionColumn::ns_post_prop_get>(); }},
    {"NBXExpressionColumn::ns_update", 11002, opf::semantic_kind::update, [] { return make<nbx::views::NBXExpressionColumn::ns_update>(); }},
    {"NBXExpressionColumn::ns_post_prop_set", 11003, opf::semantic_kind::post_prop_set, [] { return make<nbx::views::NBXExpressionColumn::ns_post_prop_set>(); }},
    {"NBXExpressionColumn::ns_obj_pre_delete", 11005, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::views::NBXExpressionColumn::ns_obj_pre_delete>(); }},
    {"NBXSelectClause::ns_post_prop_get", 11201, opf::semantic_kind::post_prop_get, [] { return make<nbx::views::NBXSelectClause::ns_post_prop_get>(); }},
    {"NBXSelectClause::ns_obj_create", 11202, opf::semantic_kind::obj_create, [] { return make<nbx::views::NBXSelectClause::ns_obj_create>(); }},
    {"NBXSelectClause::ns_post_prop_set", 11203, opf::semantic_kind::post_prop_set, [] { return make<nbx::views::NBXSelectClause::ns_post_prop_set>(); }},
    {"NBXSelectClause::ns_obj_pre_delete", 11204, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::views::NBXSelectClause::ns_obj_pre_delete>(); }},
    {"NBXGenericPhysicalObject::ns_post_prop_get", 11301, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXGenericPhysicalObject::ns_post_prop_get>(); }},
    {"NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string", 11302, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::database_objects::NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string>(); }},
    {"NBXTranslatePropertyAsString", 14501, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::objects::NBXTranslatePropertyAsString>(); }},
    {"NBXIndex::ns_post_add_child", 11501, opf::semantic_kind::post_add_child, [] { return make<nbx::keys::NBXIndex::ns_post_add_child>(); }},
    {"NBXIndex::ns_pre_add_child", 11502, opf::semantic_kind::pre_add_child, [] { return make<nbx::keys::NBXIndex::ns_pre_add_child>(); }},
    {"NBXIndex::ns_post_set_child_order", 11503, opf::semantic_kind::post_set_child_order, [] { return make<nbx::keys::NBXIndex::ns_post_set_child_order>(); }},
    {"NBXIndex::ns_pre_remove_child", 11504, opf::semantic_kind::pre_remove_child, [] { return make<nbx::keys::NBXIndex::ns_pre_remove_child>(); }},
    {"NBXIndex::ns_post_prop_set", 11505, opf::semantic_kind::post_prop_set, [] { return make<nbx::keys::NBXIndex::ns_post_prop_set>(); }},
    {"NBXIndex::ns_post_prop_delete", 11506, opf::semantic_kind::post_prop_delete, [] { return make<nbx::keys::NBXIndex::ns_post_prop_delete>(); }},
    {"NBXIndex::ns_obj_pre_delete", 11507, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::keys::NBXIndex::ns_obj_pre_delete>(); }},
    {"NBXIndex::ns_update", 11508, opf::semantic_kind::update, [] { return make<nbx::keys::NBXIndex::ns_update>(); }},
    {"NBXIndex::ns_validate", 11509, opf::semantic_kind::validate, [] { return make<nbx::keys::NBXIndex::ns_validate>(); }},
    {"NBXIndex::ns_post_prop_get", 11510, opf::semantic_kind::post_prop_get, [] { return make<nbx::keys::NBXIndex::ns_post_prop_get>(); }},
    {"NBXIndex::ns_pre_prop_set", 11511, opf::semantic_kind::pre_prop_set, [] { return make<nbx::keys::NBXIndex::ns_pre_prop_set>(); }},
    {"NBXIndexDomainBase::ns_post_prop_set", 11601, opf::semantic_kind::post_prop_set, [] { return make<nbx::keys::NBXIndexDomainBase::ns_post_prop_set>(); }},
    {"NBXIndexDomainBase::ns_post_prop_delete", 11602, opf::semantic_kind::post_prop_delete, [] { return make<nbx::keys::NBXIndexDomainBase::ns_post_prop_delete>(); }},
    {"NBXIndexDomainBase::ns_pre_replace_inherits_from", 11603, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::keys::NBXIndexDomainBase::ns_pre_replace_inherits_from>(); }},
    {"NBXIndexDomainBase::ns_post_prop_set_not_inheritable", 11604, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::keys::NBXIndexDomainBase::ns_post_prop_set_not_inheritable>(); }},
    {"NBXOracleCluster::ns_validate", 11701, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXOracleCluster::ns_validate>(); }},
    {"NBXOracleCluster::ns_obj_create", 11702, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXOracleCluster::ns_obj_create>(); }},
    {"NBXOracleCluster::ns_post_prop_set", 11703, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXOracleCluster::ns_post_prop_set>(); }},
    {"NBXOracleCluster::ns_post_prop_delete", 11704, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXOracleCluster::ns_post_prop_delete>(); }},
    {"NBXOracleCluster::ns_post_prop_get", 11705, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXOracleCluster::ns_post_prop_get>(); }},
    {"NBXOracleClusterColumn::ns_obj_create", 11902, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXOracleClusterColumn::ns_obj_create>(); }},
    {"NBXIndexMember::ns_update", 12001, opf::semantic_kind::update, [] { return make<nbx::keys::NBXIndexMember::ns_update>(); }},
    {"NBXIndexMember::ns_validate", 12002, opf::semantic_kind::validate, [] { return make<nbx::keys::NBXIndexMember::ns_validate>(); }},
    {"NBXIndexMember::ns_post_prop_set", 12003, opf::semantic_kind::post_prop_set, [] { return make<nbx::keys::NBXIndexMember::ns_post_prop_set>(); }},
    {"NBXIndexMember::ns_obj_pre_delete", 12004, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::keys::NBXIndexMember::ns_obj_pre_delete>(); }},
    {"NBXIndexMember::ns_post_prop_get", 12005, opf::semantic_kind::post_prop_get, [] { return make<nbx::keys::NBXIndexMember::ns_post_prop_get>(); }},
    {"NBXIndexMember::ns_pre_add_child", 12006, opf::semantic_kind::pre_add_child, [] { return make<nbx::keys::NBXIndexMember::ns_pre_add_child>(); }},
    {"NBXIndexMember::ns_pre_remove_child", 12007, opf::semantic_kind::pre_remove_child, [] { return make<nbx::keys::NBXIndexMember::ns_pre_remove_child>(); }},
    {"NBXIndexMember::ns_pre_prop_set", 12008, opf::semantic_kind::pre_prop_set, [] { return make<nbx::keys::NBXIndexMember::ns_pre_prop_set>(); }},
    {"NBXIndexMember::ns_post_add_inherits_from", 12009, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::keys::NBXIndexMember::ns_post_add_inherits_from>(); }},
    {"NBXIndexMember::ns_post_replace_inherits_from", 12010, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::keys::NBXIndexMember::ns_post_replace_inherits_from>(); }},
    {"NBXIndexMember::ns_pre_replace_inherits_from", 12011, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::keys::NBXIndexMember::ns_pre_replace_inherits_from>(); }},
    {"NBXIndexMember::ns_pre_cancel_inherits_from", 12012, opf::semantic_kind::pre_cancel_inherits_from, [] { return make<nbx::keys::NBXIndexMember::ns_pre_cancel_inherits_from>(); }},
    {"NBXKeyConstraint::ns_obj_create", 12101, opf::semantic_kind::obj_create, [] { return make<nbx::keys::NBXKeyConstraint::ns_obj_create>(); }},
    {"NBXKeyConstraint::ns_obj_pre_delete", 12102, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::keys::NBXKeyConstraint::ns_obj_pre_delete>(); }},
    {"NBXKeyConstraint::ns_post_prop_change_vecprop_elem_order", 12103, opf::semantic_kind::post_prop_change_vecprop_elem_order, [] { return make<nbx::keys::NBXKeyConstraint::ns_post_prop_change_vecprop_elem_order>(); }},
    {"NBXKeyConstraint::ns_pre_prop_set", 12105, opf::semantic_kind::pre_prop_set, [] { return make<nbx::keys::NBXKeyConstraint::ns_pre_prop_set>(); }},
    {"NBXKeyConstraint::ns_post_prop_set", 12106, opf::semantic_kind::post_prop_set, [] { return make<nbx::keys::NBXKeyConstraint::ns_post_prop_set>(); }},
    {"NBXKeyConstraint::ns_post_prop_insert_vecprop", 12107, opf::semantic_kind::post_prop_insert_vecprop, [] { return make<nbx::keys::NBXKeyConstraint::ns_post_prop_insert_vecprop>(); }},
    {"NBXKeyConstraint::ns_pre_prop_delete_vecprop", 12108, opf::semantic_kind::pre_prop_delete_vecprop, [] { return make<nbx::keys::NBXKeyConstraint::ns_pre_prop_delete_vecprop>(); }},
    {"NBXKeyConstraint::ns_post_prop_delete", 12109, opf::semantic_kind::post_prop_delete, [] { return make<nbx::keys::NBXKeyConstraint::ns_post_prop_delete>(); }},
    {"NBXKeyConstraint::ns_validate", 12110, opf::semantic_kind::validate, [] { return make<nbx::keys::NBXKeyConstraint::ns_validate>(); }},
    {"NBXKeyConstraint::ns_update", 12111, opf::semantic_kind::update, [] { return make<nbx::keys::NBXKeyConstraint::ns_update>(); }},
    {"NBXKeyConstraint::ns_post_prop_get", 12112, opf::semantic_kind::post_prop_get, [] { return make<nbx::keys::NBXKeyConstraint::ns_post_prop_get>(); }},
    {"NBXKeyConstraint::ns_post_add_inherits_from", 12113, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::keys::NBXKeyConstraint::ns_post_add_inherits_from>(); }},
    {"NBXKeyConstraint::ns_post_replace_inherits_from", 12114, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::keys::NBXKeyConstraint::ns_post_replace_inherits_from>(); }},
    {"NBXKeyConstraint::ns_pre_replace_inherits_from", 12115, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::keys::NBXKeyConstraint::ns_pre_replace_inherits_from>(); }},
    {"NBXKeyConstraint::ns_pre_cancel_inherits_from", 12116, opf::semantic_kind::pre_cancel_inherits_from, [] { return make<nbx::keys::NBXKeyConstraint::ns_pre_cancel_inherits_from>(); }},
    {"NBXKeyConstraint::ns_post_prop_delete_vecprop", 12117, opf::semantic_kind::post_prop_delete_vecprop, [] { return make<nbx::keys::NBXKeyConstraint::ns_post_prop_delete_vecprop>(); }},
    {"NBXModel::ns_obj_create", 12402, opf::semantic_kind::obj_create, [] { return make<nbx::models::NBXModel::ns_obj_create>(); }},
    {"NBXModel::ns_pre_prop_set", 12403, opf::semantic_kind::pre_prop_set, [] { return make<nbx::models::NBXModel::ns_pre_prop_set>(); }},
    {"NBXModel::ns_post_prop_set", 12404, opf::semantic_kind::post_prop_set, [] { return make<nbx::models::NBXModel::ns_post_prop_set>(); }},
    {"NBXModel::ns_obj_pre_delete", 12405, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::models::NBXModel::ns_obj_pre_delete>(); }},
    {"NBXModel::ns_post_model_load", 12406, opf::semantic_kind::post_model_load, [] { return make<nbx::models::NBXModel::ns_post_model_load>(); }},
    {"NBXModel::ns_pre_add_child", 12407, opf::semantic_kind::pre_add_child, [] { return make<nbx::models::NBXModel::ns_pre_add_child>(); }},
    {"NBXModel::ns_pre_remove_child", 12408, opf::semantic_kind::pre_remove_child, [] { return make<nbx::models::NBXModel::ns_pre_remove_child>(); }},
    {"NBXModel::ns_post_prop_get", 12409, opf::semantic_kind::post_prop_get, [] { return make<nbx::models::NBXModel::ns_post_prop_get>(); }},
    {"NBXModel::ns_read_newer_model", 12410, opf::semantic_kind::read_newer_model, [] { return make<nbx::models::NBXModel::ns_read_newer_model>(); }},
    {"NBXModelSubset::ns_obj_create", 12501, opf::semantic_kind::obj_create, [] { return make<nbx::diagrams::NBXModelSubset::ns_obj_create>(); }},
    {"NBXModelSubset::ns_post_add_child", 12502, opf::semantic_kind::post_add_child, [] { return make<nbx::diagrams::NBXModelSubset::ns_post_add_child>(); }},
    {"NBXModelSubset::ns_validate", 12503, opf::semantic_kind::validate, [] { return make<nbx::diagrams::NBXModelSubset::ns_validate>(); }},
    {"NBXModelView::ns_post_add_child", 12603, opf::semantic_kind::post_add_child, [] { return make<nbx::diagrams::NBXModelView::ns_post_add_child>(); }},
    {"NBXModelView::ns_pre_remove_child", 12604, opf::semantic_kind::pre_remove_child, [] { return make<nbx::diagrams::NBXModelView::ns_pre_remove_child>(); }},
    {"NBXModelView::ns_post_prop_get", 12605, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXModelView::ns_post_prop_get>(); }},
    {"NBXModelView::ns_post_prop_delete", 12606, opf::semantic_kind::post_prop_delete, [] { return make<nbx::diagrams::NBXModelView::ns_post_prop_delete>(); }},
    {"NBXModelView::ns_post_prop_set", 12607, opf::semantic_kind::post_prop_set, [] { return make<nbx::diagrams::NBXModelView::ns_post_prop_set>(); }},
    {"NBXModelView::ns_validate", 12608, opf::semantic_kind::validate, [] { return make<nbx::diagrams::NBXModelView::ns_validate>(); }},
    {"NBXModelView::ns_update", 12609, opf::semantic_kind::update, [] { return make<nbx::diagrams::NBXModelView::ns_update>(); }},
    {"NBXModelView::ns_obj_create", 12610, opf::semantic_kind::obj_create, [] { return make<nbx::diagrams::NBXModelView::ns_obj_create>(); }},
    {"NBXModelViewDomain::ns_post_prop_set", 12651, opf::semantic_kind::post_prop_set, [] { return make<nbx::diagrams::NBXModelViewDomain::ns_post_prop_set>(); }},
    {"NBXModelViewDomain::ns_post_prop_delete", 12652, opf::semantic_kind::post_prop_delete, [] { return make<nbx::diagrams::NBXModelViewDomain::ns_post_prop_delete>(); }},
    {"NBXModelViewDomain::ns_pre_replace_inherits_from", 12653, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::diagrams::NBXModelViewDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXModelViewDomain::ns_post_prop_set_not_inheritable", 12654, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::diagrams::NBXModelViewDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXModelViewDomain::ns_post_prop_get", 12655, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXModelViewDomain::ns_post_prop_get>(); }},
    {"NBXNamingOptions::NSInitialName", 12701, opf::semantic_kind::obj_create, [] { return make<nbx::objects::NBXNamingOptions::NSInitialName>(); }},
    {"NBXNamingOptions::NSPreNameOption", 12702, opf::semantic_kind::pre_prop_set, [] { return make<nbx::objects::NBXNamingOptions::NSPreNameOption>(); }},
    {"NBXNamingOptions::NSPostNameOption", 12703, opf::semantic_kind::post_prop_set, [] { return make<nbx::objects::NBXNamingOptions::NSPostNameOption>(); }},
    {"NBXNamingOptions::NSPostNameDeleteOption", 12704, opf::semantic_kind::post_prop_delete, [] { return make<nbx::objects::NBXNamingOptions::NSPostNameDeleteOption>(); }},
    {"NBXNamingOptions::NSPostNameSetNotInheritableOption", 12705, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::objects::NBXNamingOptions::NSPostNameSetNotInheritableOption>(); }},
    {"NBXObject::ns_obj_pre_delete", 12801, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::objects::NBXObject::ns_obj_pre_delete>(); }},
    {"NBXObject::ns_post_prop_get", 12802, opf::semantic_kind::post_prop_get, [] { return make<nbx::objects::NBXObject::ns_post_prop_get>(); }},
    {"NBXObject::ns_pre_prop_delete", 12803, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::objects::NBXObject::ns_pre_prop_delete>(); }},
    {"NBXObject::ns_post_add_child", 12804, opf::semantic_kind::post_add_child, [] { return make<nbx::objects::NBXObject::ns_post_add_child>(); }},
    {"NBXObject::ns_pre_remove_child", 12805, opf::semantic_kind::pre_remove_child, [] { return make<nbx::objects::NBXObject::ns_pre_remove_child>(); }},
    {"NBXObject::ns_post_prop_set", 12806, opf::semantic_kind::post_prop_set, [] { return make<nbx::objects::NBXObject::ns_post_prop_set>(); }},
    {"NBXObject::ns_post_replace_inherits_from", 12807, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::objects::NBXObject::ns_post_replace_inherits_from>(); }},
    {"NBXObject::ns_post_add_inherits_from", 12808, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::objects::NBXObject::ns_post_add_inherits_from>(); }},
    {"NBXObject::ns_post_cancel_inherits_from", 12810, opf::semantic_kind::post_cancel_inherits_from, [] { return make<nbx::objects::NBXObject::ns_post_cancel_inherits_from>(); }},
    {"NBXObject::ns_physorder_pre_prop_set", 12811, opf::semantic_kind::pre_prop_set, [] { return make<nbx::objects::NBXObject::ns_physorder_pre_prop_set>(); }},
    {"NBXObject::ns_physorder_post_prop_set", 12812, opf::semantic_kind::post_prop_set, [] { return make<nbx::objects::NBXObject::ns_physorder_post_prop_set>(); }},
    {"NBXObject::ns_physorder_post_prop_get", 12813, opf::semantic_kind::post_prop_get, [] { return make<nbx::objects::NBXObject::ns_physorder_post_prop_get>(0u); }},
    {"NBXObject::generate_name_prop_get", 12814, opf::semantic_kind::post_prop_get, [] { return make<nbx::objects::NBXObject::generate_name_prop_get>(); }},
    {"NBXReferencePair::ns_obj_pre_delete", 13001, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::relations::NBXReferencePair::ns_obj_pre_delete>(); }},
    {"NBXReferencePair::ns_pre_prop_set", 13002, opf::semantic_kind::pre_prop_set, [] { return make<nbx::relations::NBXReferencePair::ns_pre_prop_set>(); }},
    {"NBXReferencePair::ns_post_prop_set", 13003, opf::semantic_kind::post_prop_set, [] { return make<nbx::relations::NBXReferencePair::ns_post_prop_set>(); }},
    {"NBXReferencePair::ns_update", 13004, opf::semantic_kind::update, [] { return make<nbx::relations::NBXReferencePair::ns_update>(); }},
    {"NBXReferencePair::ns_validate", 13005, opf::semantic_kind::validate, [] { return make<nbx::relations::NBXReferencePair::ns_validate>(); }},
    {"NBXReferencePair::ns_post_prop_delete", 13006, opf::semantic_kind::post_prop_delete, [] { return make<nbx::relations::NBXReferencePair::ns_post_prop_delete>(); }},
    {"NBXReferencePair::ns_post_prop_get", 13007, opf::semantic_kind::post_prop_get, [] { return make<nbx::relations::NBXReferencePair::ns_post_prop_get>(); }},
    {"NBXRelation::ns_pre_prop_set", 13101, opf::semantic_kind::pre_prop_set, [] { return make<nbx::relations::NBXRelation::ns_pre_prop_set>(); }},
    {"NBXRelation::ns_post_set_child_order", 13102, opf::semantic_kind::post_set_child_order, [] { return make<nbx::relations::NBXRelation::ns_post_set_child_order>(); }},
    {"NBXRelation::ns_validate", 13103, opf::semantic_kind::validate, [] { return make<nbx::relations::NBXRelation::ns_validate>(); }},
    {"NBXRelation::ns_post_prop_set", 13104, opf::semantic_kind::post_prop_set, [] { return make<nbx::relations::NBXRelation::ns_post_prop_set>(); }},
    {"NBXRelation::ns_obj_pre_delete", 13105, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::relations::NBXRelation::ns_obj_pre_delete>(); }},
    {"NBXRelation::ns_pre_prop_delete", 13106, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::relations::NBXRelation::ns_pre_prop_delete>(); }},
    {"NBXRelation::ns_obj_create", 13107, opf::semantic_kind::obj_create, [] { return make<nbx::relations::NBXRelation::ns_obj_create>(); }},
    {"NBXRelation::ns_pre_set_owner", 13208, opf::semantic_kind::pre_set_owner, [] { return make<nbx::relations::NBXRelation::ns_pre_set_owner>(); }},
    {"NBXRelationBase::ns_obj_pre_delete", 13201, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::relations::NBXRelationBase::ns_obj_pre_delete>(); }},
    {"NBXRelationBase::ns_pre_prop_set", 13202, opf::semantic_kind::pre_prop_set, [] { return make<nbx::relations::NBXRelationBase::ns_pre_prop_set>(); }},
    {"NBXRelationBase::ns_post_prop_set", 13203, opf::semantic_kind::post_prop_set, [] { return make<nbx::relations::NBXRelationBase::ns_post_prop_set>(); }},
    {"NBXRelationBase::ns_post_prop_get", 13205, opf::semantic_kind::post_prop_get, [] { return make<nbx::relations::NBXRelationBase::ns_post_prop_get>(); }},
    {"NBXRelationBase::ns_pre_prop_delete", 13206, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::relations::NBXRelationBase::ns_pre_prop_delete>(); }},
    {"NBXRelationBaseDomain::ns_post_prop_get", 13251, opf::semantic_kind::post_prop_get, [] { return make<nbx::relations::NBXRelationBaseDomain::ns_post_prop_get>(); }},
    {"NBXRelationBaseDomain::ns_post_prop_set", 13252, opf::semantic_kind::post_prop_set, [] { return make<nbx::relations::NBXRelationBaseDomain::ns_post_prop_set>(); }},
    {"NBXTableOrViewRelation::ns_pre_prop_set", 13302, opf::semantic_kind::pre_prop_set, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_pre_prop_set>(); }},
    {"NBXTableOrViewRelation::ns_post_prop_set", 13303, opf::semantic_kind::post_prop_set, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_post_prop_set>(); }},
    {"NBXTableOrViewRelation::ns_post_set_owner", 13305, opf::semantic_kind::post_set_owner, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_post_set_owner>(); }},
    {"NBXTableOrViewRelation::ns_pre_set_owner", 13306, opf::semantic_kind::pre_set_owner, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_pre_set_owner>(); }},
    {"NBXTableOrViewRelation::ns_pre_remove_child", 13307, opf::semantic_kind::pre_remove_child, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_pre_remove_child>(); }},
    {"NBXTableOrViewRelation::ns_pre_prop_delete", 13308, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_pre_prop_delete>(); }},
    {"NBXTableOrViewRelation::ns_post_prop_delete", 13309, opf::semantic_kind::post_prop_delete, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_post_prop_delete>(); }},
    {"NBXTableOrViewRelation::ns_update", 13310, opf::semantic_kind::update, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_update>(); }},
    {"NBXTableOrViewRelation::ns_validate", 13311, opf::semantic_kind::validate, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_validate>(); }},
    {"NBXTableOrViewRelation::ns_post_prop_get", 13312, opf::semantic_kind::post_prop_get, [] { return make<nbx::relations::NBXTableOrViewRelation::ns_post_prop_get>(); }},
    {"NBXRefRelation::ns_validate", 13501, opf::semantic_kind::validate, [] { return make<nbx::relations::NBXRefRelation::ns_validate>(); }},
    {"NBXSchemaGenOptionSet::ns_obj_create", 13601, opf::semantic_kind::obj_create, [] { return make<nbx::views::NBXSchemaGenOptionSet::ns_obj_create>(); }},
    {"NBXSchemaGenOptionSet::ns_post_prop_set", 13602, opf::semantic_kind::post_prop_set, [] { return make<nbx::views::NBXSchemaGenOptionSet::ns_post_prop_set>(); }},
    {"NBXSchemaGenOptionSet::ns_post_prop_delete", 13603, opf::semantic_kind::post_prop_delete, [] { return make<nbx::views::NBXSchemaGenOptionSet::ns_post_prop_delete>(); }},
    {"NBXSchemaGenOptionSet::ns_post_prop_get", 13604, opf::semantic_kind::post_prop_get, [] { return make<nbx::views::NBXSchemaGenOptionSet::ns_post_prop_get>(); }},
    {"NBXSelect::ns_post_add_child", 13701, opf::semantic_kind::post_add_child, [] { return make<nbx::views::NBXSelect::ns_post_add_child>(); }},
    {"NBXSelect::ns_pre_remove_child", 13702, opf::semantic_kind::pre_remove_child, [] { return make<nbx::views::NBXSelect::ns_pre_remove_child>(); }},
    {"NBXSelect::ns_pre_prop_set", 13703, opf::semantic_kind::pre_prop_set, [] { return make<nbx::views::NBXSelect::ns_pre_prop_set>(); }},
    {"NBXSelect::ns_pre_add_child", 13704, opf::semantic_kind::pre_add_child, [] { return make<nbx::views::NBXSelect::ns_pre_add_child>(); }},
    {"NBXSelect::ns_update", 13705, opf::semantic_kind::update, [] { return make<nbx::views::NBXSelect::ns_update>(); }},
    {"NBXSelect::ns_post_set_child_order", 13706, opf::semantic_kind::post_set_child_order, [] { return make<nbx::views::NBXSelect::ns_post_set_child_order>(); }},
    {"NBXSelect::ns_post_remove_child", 13707, opf::semantic_kind::post_remove_child, [] { return make<nbx::views::NBXSelect::ns_post_remove_child>(); }},
    {"NBXSelect::ns_pre_prop_delete", 13708, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::views::NBXSelect::ns_pre_prop_delete>(); }},
    {"NBXTableDomain::ns_post_prop_set", 13901, opf::semantic_kind::post_prop_set, [] { return make<nbx::tables::NBXTableDomain::ns_post_prop_set>(); }},
    {"NBXTableDomain::ns_post_prop_delete", 13902, opf::semantic_kind::post_prop_delete, [] { return make<nbx::tables::NBXTableDomain::ns_post_prop_delete>(); }},
    {"NBXTableDomain::ns_pre_replace_inherits_from", 13903, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::tables::NBXTableDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXTableDomain::ns_validate", 13904, opf::semantic_kind::validate, [] { return make<nbx::tables::NBXTableDomain::ns_validate>(); }},
    {"NBXTableDomain::ns_post_prop_set_not_inheritable", 13905, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::tables::NBXTableDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXTableDomain::ns_post_prop_get", 13906, opf::semantic_kind::post_prop_get, [] { return make<nbx::tables::NBXTableDomain::ns_post_prop_get>(); }},
    {"NBXType::ns_pre_prop_set", 14001, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXType::ns_pre_prop_set>(); }},
    {"NBXType::ns_post_prop_set", 14002, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXType::ns_post_prop_set>(); }},
    {"NBXType::ns_pre_prop_delete", 14003, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::database_objects::NBXType::ns_pre_prop_delete>(); }},
    {"NBXType::ns_update", 14004, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXType::ns_update>(); }},
    {"NBXType::ns_post_prop_delete", 14005, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXType::ns_post_prop_delete>(); }},
    {"NBXType::ns_validate", 14006, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXType::ns_validate>(); }},
    {"NBXType::ns_post_prop_get", 14007, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXType::ns_post_prop_get>(); }},
    {"NBXViewOrMView::ns_obj_create", 14101, opf::semantic_kind::obj_create, [] { return make<nbx::views::NBXViewOrMView::ns_obj_create>(); }},
    {"NBXViewOrMView::ns_post_add_child", 14102, opf::semantic_kind::post_add_child, [] { return make<nbx::views::NBXViewOrMView::ns_post_add_child>(); }},
    {"NBXViewOrMView::ns_pre_prop_set", 14103, opf::semantic_kind::pre_prop_set, [] { return make<nbx::views::NBXViewOrMView::ns_pre_prop_set>(); }},
    {"NBXViewOrMView::ns_update", 14104, opf::semantic_kind::update, [] { return make<nbx::views::NBXViewOrMView::ns_update>(); }},
    {"NBXViewOrMView::ns_validate", 14105, opf::semantic_kind::validate, [] { return make<nbx::views::NBXViewOrMView::ns_validate>(); }},
    {"NBXViewOrMView::ns_post_remove_child", 14106, opf::semantic_kind::post_remove_child, [] { return make<nbx::views::NBXViewOrMView::ns_post_remove_child>(); }},
    {"NBXViewOrMView::ns_post_set_child_order", 14107, opf::semantic_kind::post_set_child_order, [] { return make<nbx::views::NBXViewOrMView::ns_post_set_child_order>(); }},
    {"NBXViewOrMView::ns_post_prop_delete", 14108, opf::semantic_kind::post_prop_delete, [] { return make<nbx::views::NBXViewOrMView::ns_post_prop_delete>(); }},
    {"NBXView::ns_pre_prop_set", 14201, opf::semantic_kind::pre_prop_set, [] { return make<nbx::views::NBXView::ns_pre_prop_set>(); }},
    {"NBXView::ns_pre_prop_delete", 14202, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::views::NBXView::ns_pre_prop_delete>(); }},
    {"NBXView::ns_post_prop_set", 14203, opf::semantic_kind::post_prop_set, [] { return make<nbx::views::NBXView::ns_post_prop_set>(); }},
    {"NBXView::ns_post_prop_delete", 14204, opf::semantic_kind::post_prop_delete, [] { return make<nbx::views::NBXView::ns_post_prop_delete>(); }},
    {"NBXView::ns_pre_replace_inherits_from", 14205, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::views::NBXView::ns_pre_replace_inherits_from>(); }},
    {"NBXView::ns_post_prop_set_not_inheritable", 14206, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::views::NBXView::ns_post_prop_set_not_inheritable>(); }},
    {"NBXView::ns_post_prop_get", 14207, opf::semantic_kind::post_prop_get, [] { return make<nbx::views::NBXView::ns_post_prop_get>(); }},
    {"NBXView::ns_post_add_child", 14208, opf::semantic_kind::post_add_child, [] { return make<nbx::views::NBXView::ns_post_add_child>(); }},
    {"NBXSelectFromRelation::ns_post_prop_set", 14301, opf::semantic_kind::post_prop_set, [] { return make<nbx::views::NBXSelectFromRelation::ns_post_prop_set>(); }},
    {"NBXSelectFromRelation::ns_pre_prop_set", 14302, opf::semantic_kind::pre_prop_set, [] { return make<nbx::views::NBXSelectFromRelation::ns_pre_prop_set>(); }},
    {"NBXSelectFromRelation::ns_post_set_owner", 14305, opf::semantic_kind::post_set_owner, [] { return make<nbx::views::NBXSelectFromRelation::ns_post_set_owner>(); }},
    {"NBXSelectFromRelation::ns_pre_set_owner", 14306, opf::semantic_kind::pre_set_owner, [] { return make<nbx::views::NBXSelectFromRelation::ns_pre_set_owner>(); }},
    {"NBXSelectFromRelation::ns_update", 14307, opf::semantic_kind::update, [] { return make<nbx::views::NBXSelectFromRelation::ns_update>(); }},
    {"NBXScriptCat::ns_pre_add_child", 14602, opf::semantic_kind::pre_add_child, [] { return make<nbx::views::NBXScriptCat::ns_pre_add_child>(); }},
    {"NBXScriptCat::ns_pre_remove_child", 14603, opf::semantic_kind::pre_remove_child, [] { return make<nbx::views::NBXScriptCat::ns_pre_remove_child>(); }},
    {"NBXScriptCat::ns_pre_prop_set", 14604, opf::semantic_kind::pre_prop_set, [] { return make<nbx::views::NBXScriptCat::ns_pre_prop_set>(); }},
    {"NBXScriptCat::ns_pre_prop_delete", 14605, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::views::NBXScriptCat::ns_pre_prop_delete>(); }},
    {"NBXScript::ns_post_prop_get", 14702, opf::semantic_kind::post_prop_get, [] { return make<nbx::views::NBXScript::ns_post_prop_get>(); }},
    {"NBXScript::ns_pre_prop_set", 14703, opf::semantic_kind::pre_prop_set, [] { return make<nbx::views::NBXScript::ns_pre_prop_set>(); }},
    {"NBXScript::ns_pre_prop_delete", 14704, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::views::NBXScript::ns_pre_prop_delete>(); }},
    {"NBXScript::ns_post_prop_set", 14705, opf::semantic_kind::post_prop_set, [] { return make<nbx::views::NBXScript::ns_post_prop_set>(); }},
    {"NBXViewColumn::ns_update", 14802, opf::semantic_kind::update, [] { return make<nbx::views::NBXViewColumn::ns_update>(); }},
    {"NBXViewColumn::ns_obj_pre_delete", 14803, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::views::NBXViewColumn::ns_obj_pre_delete>(); }},
    {"NBXViewColumn::ns_post_prop_get", 14805, opf::semantic_kind::post_prop_get, [] { return make<nbx::views::NBXViewColumn::ns_post_prop_get>(); }},
    {"NBXViewColumn::ns_post_prop_delete", 14807, opf::semantic_kind::post_prop_delete, [] { return make<nbx::views::NBXViewColumn::ns_post_prop_delete>(); }},
    {"NBXViewColumn::ns_post_prop_set", 14807, opf::semantic_kind::post_prop_set, [] { return make<nbx::views::NBXViewColumn::ns_post_prop_set>(); }},
    {"NBXTypeUser::ns_pre_prop_set", 15002, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXTypeUser::ns_pre_prop_set>(); }},
    {"NBXTypeUser::ns_post_prop_set", 15003, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXTypeUser::ns_post_prop_set>(); }},
    {"NBXTypeUser::ns_pre_prop_delete", 15004, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::database_objects::NBXTypeUser::ns_pre_prop_delete>(); }},
    {"NBXTypeUser::ns_post_prop_delete", 15005, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXTypeUser::ns_post_prop_delete>(); }},
    {"NBXTypeUser::ns_update", 15006, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXTypeUser::ns_update>(); }},
    {"NBXTypeUser::ns_validate", 15007, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXTypeUser::ns_validate>(); }},
    {"NBXTypeUser::ns_pre_replace_inherits_from", 15008, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXTypeUser::ns_pre_replace_inherits_from>(); }},
    {"NBXOracleLobStorage::ns_post_prop_set", 15101, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXOracleLobStorage::ns_post_prop_set>(); }},
    {"NBXOracleLobStorage::ns_update", 15105, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXOracleLobStorage::ns_update>(); }},
    {"NBXCommonOracleStorage::ns_validate", 15201, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXCommonOracleStorage::ns_validate>(); }},
    {"NBXCommonOracleStorage::ns_post_prop_get_as_string_semantic", 15202, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::database_objects::NBXCommonOracleStorage::ns_post_prop_get_as_string_semantic>(); }},
    {"NBXCommonOracleStorage::ns_post_prop_delete", 15203, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXCommonOracleStorage::ns_post_prop_delete>(); }},
    {"NBXCommonOracleStorage::ns_post_prop_set", 15204, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXCommonOracleStorage::ns_post_prop_set>(); }},
    {"NBXMView::ns_post_prop_set", 15301, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXMView::ns_post_prop_set>(); }},
    {"NBXMView::ns_post_prop_delete", 15302, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXMView::ns_post_prop_delete>(); }},
    {"NBXMView::ns_validate", 15303, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXMView::ns_validate>(); }},
    {"NBXMView::ns_pre_replace_inherits_from", 15304, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXMView::ns_pre_replace_inherits_from>(); }},
    {"NBXMView::ns_post_prop_set_not_inheritable", 15305, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXMView::ns_post_prop_set_not_inheritable>(); }},
    {"NBXTableOrView::ns_post_set_child_order", 15401, opf::semantic_kind::post_set_child_order, [] { return make<nbx::tables::NBXTableOrView::ns_post_set_child_order>(); }},
    {"NBXTableOrView::ns_pre_prop_set", 15402, opf::semantic_kind::pre_prop_set, [] { return make<nbx::tables::NBXTableOrView::ns_pre_prop_set>(); }},
    {"NBXTableOrView::ns_post_prop_set", 15403, opf::semantic_kind::post_prop_set, [] { return make<nbx::tables::NBXTableOrView::ns_post_prop_set>(); }},
    {"NBXTableOrView::ns_post_prop_change_vecprop_elem_order", 15404, opf::semantic_kind::post_prop_change_vecprop_elem_order, [] { return make<nbx::tables::NBXTableOrView::ns_post_prop_change_vecprop_elem_order>(); }},
    {"NBXTableOrView::ns_post_add_child", 15405, opf::semantic_kind::post_add_child, [] { return make<nbx::tables::NBXTableOrView::ns_post_add_child>(); }},
    {"NBXTableOrView::ns_update", 15406, opf::semantic_kind::update, [] { return make<nbx::tables::NBXTableOrView::ns_update>(); }},
    {"NBXTableOrView::ns_pre_remove_child", 15407, opf::semantic_kind::pre_remove_child, [] { return make<nbx::tables::NBXTableOrView::ns_pre_remove_child>(); }},
    {"NBXTableOrView::ns_post_prop_get", 15408, opf::semantic_kind::post_prop_get, [] { return make<nbx::tables::NBXTableOrView::ns_post_prop_get>(); }},
    {"NBXTableOrView::ns_pre_set_child_order", 15409, opf::semantic_kind::pre_set_child_order, [] { return make<nbx::tables::NBXTableOrView::ns_pre_set_child_order>(); }},
    {"NBXTableOrView::ns_validate", 15410, opf::semantic_kind::validate, [] { return make<nbx::tables::NBXTableOrView::ns_validate>(); }},
    {"NBXTableOrViewColumn::ns_post_prop_get_semantic", 15501, opf::semantic_kind::post_prop_get, [] { return make<nbx::columns::NBXTableOrViewColumn::ns_post_prop_get_semantic>(); }},
    {"NBXTableOrViewColumn::ns_post_prop_set", 15502, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXTableOrViewColumn::ns_post_prop_set>(); }},
    {"NBXTableOrViewColumn::ns_post_prop_delete", 15503, opf::semantic_kind::post_prop_delete, [] { return make<nbx::columns::NBXTableOrViewColumn::ns_post_prop_delete>(); }},
    {"NBXTableOrViewColumn::ns_update", 15504, opf::semantic_kind::update, [] { return make<nbx::columns::NBXTableOrViewColumn::ns_update>(); }},
    {"NBXTableOrViewColumn::ns_validate", 15505, opf::semantic_kind::validate, [] { return make<nbx::columns::NBXTableOrViewColumn::ns_validate>(); }},
    {"NBXTableOrViewColumn::ns_pre_prop_set", 15506, opf::semantic_kind::pre_prop_set, [] { return make<nbx::columns::NBXTableOrViewColumn::ns_pre_prop_set>(); }},
    {"NBXOraclePartition::ns_obj_create", 15601, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXOraclePartition::ns_obj_create>(); }},
    {"NBXOraclePartition::ns_post_prop_set", 15602, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXOraclePartition::ns_post_prop_set>(); }},
    {"NBXOraclePartition::ns_post_prop_delete", 15603, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXOraclePartition::ns_post_prop_delete>(); }},
    {"NBXOraclePartition::ns_pre_replace_inherits_from", 15604, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXOraclePartition::ns_pre_replace_inherits_from>(); }},
    {"NBXOraclePartition::ns_post_prop_set_not_inheritable", 15605, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXOraclePartition::ns_post_prop_set_not_inheritable>(); }},
    {"NBXOraclePartition::ns_post_add_child", 15606, opf::semantic_kind::post_add_child, [] { return make<nbx::database_objects::NBXOraclePartition::ns_post_add_child>(); }},
    {"NBXOraclePartition::ns_update", 15607, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXOraclePartition::ns_update>(); }},
    {"NBXOraclePartition::ns_validate", 15608, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXOraclePartition::ns_validate>(); }},
    {"NBXOraclePartition::ns_post_prop_get", 15609, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXOraclePartition::ns_post_prop_get>(); }},
    {"NBXOraclePhysicalAttributes::ns_post_prop_get", 15901, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXOraclePhysicalAttributes::ns_post_prop_get>(); }},
    {"NBXOracleSegmentAttributes::ns_post_prop_get", 16201, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXOracleSegmentAttributes::ns_post_prop_get>(); }},
    {"NBXOracleOverflowStorage::ns_obj_create", 16401, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXOracleOverflowStorage::ns_obj_create>(); }},
    {"NBXOraclePartitionableObject::ns_post_prop_delete", 16501, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXOraclePartitionableObject::ns_post_prop_delete>(); }},
    {"NBXOraclePartitionableObject::ns_post_prop_set", 16502, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXOraclePartitionableObject::ns_post_prop_set>(); }},
    {"NBXOraclePartitionableObject::ns_validate", 16503, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXOraclePartitionableObject::ns_validate>(); }},
    {"NBXOraclePartitionableObject::ns_pre_replace_inherits_from", 16504, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXOraclePartitionableObject::ns_pre_replace_inherits_from>(); }},
    {"NBXOraclePartitionableObject::ns_post_prop_set_not_inheritable", 16505, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXOraclePartitionableObject::ns_post_prop_set_not_inheritable>(); }},
    {"NBXOraclePartitionableObjectDomain::ns_post_prop_delete", 16601, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXOraclePartitionableObjectDomain::ns_post_prop_delete>(); }},
    {"NBXOraclePartitionableObjectDomain::ns_post_prop_set", 16602, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXOraclePartitionableObjectDomain::ns_post_prop_set>(); }},
    {"NBXOraclePartitionableObjectDomain::ns_validate", 16603, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXOraclePartitionableObjectDomain::ns_validate>(); }},
    {"NBXOraclePartitionableObjectDomain::ns_pre_replace_inherits_from", 16604, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXOraclePartitionableObjectDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXTablespace::ns_post_prop_set", 16701, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXTablespace::ns_post_prop_set>(); }},
    {"NBXTablespace::ns_update", 16702, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXTablespace::ns_update>(); }},
    {"NBXTablespace::ns_validate", 16703, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXTablespace::ns_validate>(); }},
    {"NBXTablespace::ns_pre_prop_set", 16704, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXTablespace::ns_pre_prop_set>(); }},
    {"NBXTablespace::ns_pre_prop_delete", 16705, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::database_objects::NBXTablespace::ns_pre_prop_delete>(); }},
    {"NBXTablespace::ns_post_prop_delete", 16706, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXTablespace::ns_post_prop_delete>(); }},
    {"NBXTablespace::ns_pre_replace_inherits_from", 16707, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXTablespace::ns_pre_replace_inherits_from>(); }},
    {"NBXTablespace::ns_post_prop_set_not_inheritable", 16708, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXTablespace::ns_post_prop_set_not_inheritable>(); }},
    {"NBXTablespaceDomain::ns_post_prop_set", 16801, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXTablespaceDomain::ns_post_prop_set>(); }},
    {"NBXTablespaceDomain::ns_post_prop_delete", 16802, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXTablespaceDomain::ns_post_prop_delete>(); }},
    {"NBXTablespaceDomain::ns_post_prop_get", 16803, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXTablespaceDomain::ns_post_prop_get>(); }},
    {"NBXTablespaceDomain::ns_pre_replace_inherits_from", 16804, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXTablespaceDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXTablespaceDomain::ns_post_prop_set_not_inheritable", 16805, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXTablespaceDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXTablespaceDomain::ns_validate", 16806, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXTablespaceDomain::ns_validate>(); }},
    {"NBXTablespaceDomain::ns_pre_prop_set", 16807, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXTablespaceDomain::ns_pre_prop_set>(); }},
    {"NBXTablespaceDatafile::ns_post_prop_get", 16901, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXTablespaceDatafile::ns_post_prop_get>(); }},
    {"NBXTablespaceDatafile::ns_post_prop_delete", 16902, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXTablespaceDatafile::ns_post_prop_delete>(); }},
    {"NBXTablespaceDatafile::ns_post_prop_set", 16903, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXTablespaceDatafile::ns_post_prop_set>(); }},
    {"NBXDomain::ns_obj_create", 17001, opf::semantic_kind::obj_create, [] { return make<nbx::columns::NBXDomain::ns_obj_create>(); }},
    {"NBXDomain::ns_pre_add_inherits_from", 17002, opf::semantic_kind::pre_add_inherits_from, [] { return make<nbx::columns::NBXDomain::ns_pre_add_inherits_from>(); }},
    {"NBXDomain::ns_deep_post_cancel_inherits_from", 17003, opf::semantic_kind::post_cancel_inherits_from, [] { return make<nbx::columns::NBXDomain::ns_deep_post_cancel_inherits_from>(); }},
    {"NBXTableOrViewDomain::ns_post_prop_delete", 17101, opf::semantic_kind::post_prop_delete, [] { return make<nbx::tables::NBXTableOrViewDomain::ns_post_prop_delete>(); }},
    {"NBXTableOrViewDomain::ns_validate", 17102, opf::semantic_kind::validate, [] { return make<nbx::tables::NBXTableOrViewDomain::ns_validate>(); }},
    {"NBXTableOrViewDomain::ns_post_prop_set", 17103, opf::semantic_kind::post_prop_set, [] { return make<nbx::tables::NBXTableOrViewDomain::ns_post_prop_set>(); }},
    {"NBXTableOrViewDomain::ns_pre_replace_inherits_from", 17105, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::tables::NBXTableOrViewDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXTableOrViewDomain::ns_post_prop_get", 17106, opf::semantic_kind::post_prop_get, [] { return make<nbx::tables::NBXTableOrViewDomain::ns_post_prop_get>(); }},
    {"NBXObserveInheritsFrom::ns_post_add_inherits_from", 17201, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::database_objects::NBXObserveInheritsFrom::ns_post_add_inherits_from>(); }},
    {"NBXObserveInheritsFrom::ns_post_cancel_inherits_from", 17202, opf::semantic_kind::post_cancel_inherits_from, [] { return make<nbx::database_objects::NBXObserveInheritsFrom::ns_post_cancel_inherits_from>(); }},
    {"NBXObserveInheritsFrom::ns_post_replace_inherits_from", 17203, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::database_objects::NBXObserveInheritsFrom::ns_post_replace_inherits_from>(); }},
    {"NBXObserveInheritsFrom::ns_validate", 17204, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXObserveInheritsFrom::ns_validate>(); }},
    {"NBXSingletonPropertyHolder::ns_obj_create", 17301, opf::semantic_kind::obj_create, [] { return make<nbx::views::NBXSingletonPropertyHolder::ns_obj_create>(); }},
    {"NBXSingletonPropertyHolder::ns_update", 17302, opf::semantic_kind::update, [] { return make<nbx::views::NBXSingletonPropertyHolder::ns_update>(); }},
    {"NBXSingletonPropertyHolder::ns_validate", 17303, opf::semantic_kind::validate, [] { return make<nbx::views::NBXSingletonPropertyHolder::ns_validate>(); }},
    {"NBXSQLExpression::ns_post_prop_set", 17401, opf::semantic_kind::post_prop_set, [] { return make<nbx::views::NBXSQLExpression::ns_post_prop_set>(); }},
    {"NBXSQLExpression::ns_update", 17402, opf::semantic_kind::update, [] { return make<nbx::views::NBXSQLExpression::ns_update>(); }},
    {"NBXSQLExpression::ns_obj_pre_delete", 17403, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::views::NBXSQLExpression::ns_obj_pre_delete>(); }},
    {"NBXSQLExpression::ns_post_prop_get", 17404, opf::semantic_kind::post_prop_get, [] { return make<nbx::views::NBXSQLExpression::ns_post_prop_get>(); }},
    {"NBXCheckConstraint::ns_pre_add_child", 17501, opf::semantic_kind::pre_add_child, [] { return make<nbx::columns::NBXCheckConstraint::ns_pre_add_child>(); }},
    {"NBXCheckConstraint::ns_post_prop_set", 17502, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXCheckConstraint::ns_post_prop_set>(); }},
    {"NBXCheckConstraint::ns_post_prop_delete", 17504, opf::semantic_kind::post_prop_delete, [] { return make<nbx::columns::NBXCheckConstraint::ns_post_prop_delete>(); }},
    {"NBXCheckConstraint::ns_post_prop_set_not_inheritable", 17505, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::columns::NBXCheckConstraint::ns_post_prop_set_not_inheritable>(); }},
    {"NBXCheckConstraint::ns_validate", 17506, opf::semantic_kind::validate, [] { return make<nbx::columns::NBXCheckConstraint::ns_validate>(); }},
    {"NBXCheckConstraint::ns_pre_prop_set", 17508, opf::semantic_kind::pre_prop_set, [] { return make<nbx::columns::NBXCheckConstraint::ns_pre_prop_set>(); }},
    {"NBXCheckConstraint::ns_post_prop_get", 17509, opf::semantic_kind::post_prop_get, [] { return make<nbx::columns::NBXCheckConstraint::ns_post_prop_get>(); }},
    {"NBXColumnCheckConstraintDomain::ns_post_prop_set", 17581, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXColumnCheckConstraintDomain::ns_post_prop_set>(); }},
    {"NBXColumnCheckConstraintDomain::ns_post_prop_delete", 17582, opf::semantic_kind::post_prop_delete, [] { return make<nbx::columns::NBXColumnCheckConstraintDomain::ns_post_prop_delete>(); }},
    {"NBXColumnCheckConstraintDomain::ns_post_prop_set_not_inheritable", 17583, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::columns::NBXColumnCheckConstraintDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXColumnCheckConstraintDomain::ns_validate", 17584, opf::semantic_kind::validate, [] { return make<nbx::columns::NBXColumnCheckConstraintDomain::ns_validate>(); }},
    {"NBXIndexDomain::ns_post_prop_set", 17601, opf::semantic_kind::post_prop_set, [] { return make<nbx::keys::NBXIndexDomain::ns_post_prop_set>(); }},
    {"NBXIndexDomain::ns_post_prop_delete", 17602, opf::semantic_kind::post_prop_delete, [] { return make<nbx::keys::NBXIndexDomain::ns_post_prop_delete>(); }},
    {"NBXIndexDomain::ns_pre_replace_inherits_from", 17603, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::keys::NBXIndexDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXIndexDomain::ns_post_prop_set_not_inheritable", 17604, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::keys::NBXIndexDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXIndexDomain::ns_post_prop_get", 17606, opf::semantic_kind::post_prop_get, [] { return make<nbx::keys::NBXIndexDomain::ns_post_prop_get>(); }},
    {"NBXRelationDomain::ns_post_prop_get", 17702, opf::semantic_kind::post_prop_get, [] { return make<nbx::relations::NBXRelationDomain::ns_post_prop_get>(); }},
    {"NBXRelationDomain::ns_post_prop_set", 17703, opf::semantic_kind::post_prop_set, [] { return make<nbx::relations::NBXRelationDomain::ns_post_prop_set>(); }},
    {"NBXRelationDomain::ns_post_prop_delete", 17704, opf::semantic_kind::post_prop_delete, [] { return make<nbx::relations::NBXRelationDomain::ns_post_prop_delete>(); }},
    {"NBXRelationDomain::ns_post_prop_set_not_inheritable", 17705, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::relations::NBXRelationDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXMViewDomain::ns_post_prop_set", 18001, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXMViewDomain::ns_post_prop_set>(); }},
    {"NBXMViewDomain::ns_post_prop_delete", 18002, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXMViewDomain::ns_post_prop_delete>(); }},
    {"NBXMViewDomain::ns_pre_replace_inherits_from", 18003, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXMViewDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXMViewDomain::ns_post_prop_set_not_inheritable", 18004, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXMViewDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXMViewDomain::ns_post_prop_get", 18006, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXMViewDomain::ns_post_prop_get>(); }},
    {"NBXTableOrMView::ns_obj_create", 18101, opf::semantic_kind::obj_create, [] { return make<nbx::tables::NBXTableOrMView::ns_obj_create>(); }},
    {"NBXTableOrMView::ns_pre_prop_set", 18102, opf::semantic_kind::pre_prop_set, [] { return make<nbx::tables::NBXTableOrMView::ns_pre_prop_set>(); }},
    {"NBXTableOrMView::ns_post_prop_set", 18103, opf::semantic_kind::post_prop_set, [] { return make<nbx::tables::NBXTableOrMView::ns_post_prop_set>(); }},
    {"NBXTableOrMView::ns_pre_prop_delete", 18104, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::tables::NBXTableOrMView::ns_pre_prop_delete>(); }},
    {"NBXTableOrMView::ns_post_prop_delete", 18105, opf::semantic_kind::post_prop_delete, [] { return make<nbx::tables::NBXTableOrMView::ns_post_prop_delete>(); }},
    {"NBXTableOrMView::ns_pre_replace_inherits_from", 18106, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::tables::NBXTableOrMView::ns_pre_replace_inherits_from>(); }},
    {"NBXTableOrMView::ns_validate", 18107, opf::semantic_kind::validate, [] { return make<nbx::tables::NBXTableOrMView::ns_validate>(); }},
    {"NBXTableOrMView::ns_post_prop_get", 18108, opf::semantic_kind::post_prop_get, [] { return make<nbx::tables::NBXTableOrMView::ns_post_prop_get>(); }},
    {"NBXTypeUserProperties::ns_post_prop_set", 18201, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXTypeUserProperties::ns_post_prop_set>(); }},
    {"NBXTypeUserProperties::ns_post_prop_delete", 18202, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXTypeUserProperties::ns_post_prop_delete>(); }},
    {"NBXTypeUserProperties::ns_pre_replace_inherits_from", 18203, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXTypeUserProperties::ns_pre_replace_inherits_from>(); }},
    {"NBXTypeUserProperties::ns_post_prop_set_not_inheritable", 18204, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXTypeUserProperties::ns_post_prop_set_not_inheritable>(); }},
    {"NBXTypeUserProperties::ns_post_prop_get_semantic", 18205, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXTypeUserProperties::ns_post_prop_get_semantic>(); }},
    {"NBXTypeUserProperties::ns_post_prop_get_as_string_semantic", 18206, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::database_objects::NBXTypeUserProperties::ns_post_prop_get_as_string_semantic>(); }},
    {"NBXTypeUserProperties::ns_post_prop_insert_vecprop", 18207, opf::semantic_kind::post_prop_insert_vecprop, [] { return make<nbx::database_objects::NBXTypeUserProperties::ns_post_prop_insert_vecprop>(); }},
    {"NBXMViewLogDomain::ns_post_prop_get", 18302, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXMViewLogDomain::ns_post_prop_get>(); }},
    {"NBXMViewLog::ns_obj_create", 18402, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXMViewLog::ns_obj_create>(); }},
    {"NBXMViewLog::ns_update", 18403, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXMViewLog::ns_update>(); }},
    {"NBXMViewLog::ns_post_prop_set", 18404, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXMViewLog::ns_post_prop_set>(); }},
    {"NBXTrigger::ns_post_prop_get", 18601, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXTrigger::ns_post_prop_get>(); }},
    {"NBXTrigger::ns_pre_prop_set", 18602, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXTrigger::ns_pre_prop_set>(); }},
    {"NBXTrigger::ns_post_prop_get_as_string_semantic", 18603, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::database_objects::NBXTrigger::ns_post_prop_get_as_string_semantic>(); }},
    {"NBXTrigger::ns_post_prop_set", 18604, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXTrigger::ns_post_prop_set>(); }},
    {"NBXTrigger::ns_post_prop_delete", 18605, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXTrigger::ns_post_prop_delete>(); }},
    {"NBXTrigger::ns_post_prop_set_not_inheritable", 18606, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXTrigger::ns_post_prop_set_not_inheritable>(); }},
    {"NBXSynonym::ns_obj_create", 18801, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXSynonym::ns_obj_create>(); }},
    {"NBXSynonym::ns_pre_prop_set", 18802, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXSynonym::ns_pre_prop_set>(); }},
    {"NBXSynonym::ns_post_prop_get_as_string_semantic", 18803, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::database_objects::NBXSynonym::ns_post_prop_get_as_string_semantic>(); }},
    {"NBXBaseConstraint::ns_post_prop_get", 18901, opf::semantic_kind::post_prop_get, [] { return make<nbx::columns::NBXBaseConstraint::ns_post_prop_get>(); }},
    {"NBXBaseConstraint::ns_post_prop_set", 18902, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXBaseConstraint::ns_post_prop_set>(); }},
    {"NBXTableExpression::ns_post_prop_get", 19001, opf::semantic_kind::post_prop_get, [] { return make<nbx::tables::NBXTableExpression::ns_post_prop_get>(); }},
    {"NBXTableExpression::ns_obj_pre_delete", 19002, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::tables::NBXTableExpression::ns_obj_pre_delete>(); }},
    {"NBXTableOrViewGraphic::ns_post_prop_get", 19100, opf::semantic_kind::post_prop_get, [] { return make<nbx::tables::NBXTableOrViewGraphic::ns_post_prop_get>(); }},
    {"NBXDatabase::ns_post_prop_get", 19200, opf::semantic_kind::post_prop_get, [] { return make<nbx::databases::NBXDatabase::ns_post_prop_get>(); }},
    {"NBXMySQLCharSet::ns_post_prop_set", 19250, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXMySQLCharSet::ns_post_prop_set>(); }},
    {"NBXMySQLCharSetUser::ns_post_prop_set", 19275, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXMySQLCharSetUser::ns_post_prop_set>(); }},
    {"NBXMySQLCharSetUser::ns_post_prop_get", 19276, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXMySQLCharSetUser::ns_post_prop_get>(); }},
    {"NBXMySQLCharSetUser::ns_post_prop_delete", 19277, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXMySQLCharSetUser::ns_post_prop_delete>(); }},
    {"NBXMySQLCharSetUser::ns_pre_replace_inherits_from", 19278, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXMySQLCharSetUser::ns_pre_replace_inherits_from>(); }},
    {"NBXMySQLCharSetUser::ns_post_prop_set_not_inheritable", 19279, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXMySQLCharSetUser::ns_post_prop_set_not_inheritable>(); }},
    {"NBXMySQLEngineUser::ns_post_prop_get", 19300, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXMySQLEngineUser::ns_post_prop_get>(); }},
    {"NBXTableExpressionUser::ns_validate", 19350, opf::semantic_kind::validate, [] { return make<nbx::tables::NBXTableExpressionUser::ns_validate>(); }},
    {"NBXSubpartition::ns_validate", 19401, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXSubpartition::ns_validate>(); }},
    {"NBXSQSPartitionFunction::ns_post_prop_get", 19420, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXSQSPartitionFunction::ns_post_prop_get>(); }},
    {"NBXSQSFulltextCatalog::ns_post_prop_set", 19460, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXSQSFulltextCatalog::ns_post_prop_set>(); }},
    {"NBXSQSFulltextCatalog::ns_post_prop_get", 19461, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXSQSFulltextCatalog::ns_post_prop_get>(); }},
    {"NBXSQSFulltextIndex::ns_post_prop_set", 19480, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXSQSFulltextIndex::ns_post_prop_set>(); }},
    {"NBXSQSFulltextIndex::ns_post_prop_delete", 19481, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXSQSFulltextIndex::ns_post_prop_delete>(); }},
    {"NBXSQSFulltextIndex::ns_validate", 19482, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXSQSFulltextIndex::ns_validate>(); }},
    {"NBXSQSFulltextIndex::ns_post_prop_get", 19483, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXSQSFulltextIndex::ns_post_prop_get>(); }},
    {"NBXSQSFulltextIndex::ns_obj_create", 19484, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXSQSFulltextIndex::ns_obj_create>(); }},
    {"NBXSQSFilegroup::ns_post_prop_set", 19500, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXSQSFilegroup::ns_post_prop_set>(); }},
    {"NBXSQSDataspaceUser::ns_post_prop_set", 19520, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXSQSDataspaceUser::ns_post_prop_set>(); }},
    {"NBXSQSDataspaceUser::ns_post_prop_delete", 19521, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXSQSDataspaceUser::ns_post_prop_delete>(); }},
    {"NBXSQSDataspaceUser::ns_pre_replace_inherits_from", 19522, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXSQSDataspaceUser::ns_pre_replace_inherits_from>(); }},
    {"NBXSQSDataspaceUser::ns_validate", 19523, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXSQSDataspaceUser::ns_validate>(); }},
    {"NBXSQSDataspaceUser::ns_post_prop_get_as_string_semantic", 19524, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::database_objects::NBXSQSDataspaceUser::ns_post_prop_get_as_string_semantic>(); }},
    {"NBXSQSDataspaceUser::ns_post_prop_set_not_inheritable", 19524, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXSQSDataspaceUser::ns_post_prop_set_not_inheritable>(); }},
    {"NBXSQSDataspaceUser::ns_post_prop_get", 19525, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXSQSDataspaceUser::ns_post_prop_get>(); }},
    {"NBXDefaultDomain::ns_post_prop_set", 19540, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXDefaultDomain::ns_post_prop_set>(); }},
    {"NBXDefaultDomain::ns_post_prop_delete", 19541, opf::semantic_kind::post_prop_delete, [] { return make<nbx::columns::NBXDefaultDomain::ns_post_prop_delete>(); }},
    {"NBXDefaultDomain::ns_post_prop_set_not_inheritable", 19542, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::columns::NBXDefaultDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXDefaultDomain::ns_pre_prop_set", 19543, opf::semantic_kind::pre_prop_set, [] { return make<nbx::columns::NBXDefaultDomain::ns_pre_prop_set>(); }},
    {"NBXDefaultDomain::ns_post_prop_get_semantic", 19544, opf::semantic_kind::post_prop_get, [] { return make<nbx::columns::NBXDefaultDomain::ns_post_prop_get_semantic>(); }},
    {"NBXDefaultDomain::ns_obj_pre_delete", 19545, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::columns::NBXDefaultDomain::ns_obj_pre_delete>(); }},
    {"NBXSchema::ns_post_prop_get_semantic", 19570, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXSchema::ns_post_prop_get_semantic>(); }},
    {"NBXLinkPropHolder::ns_post_prop_get", 19600, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXLinkPropHolder::ns_post_prop_get>(); }},
    {"NBXLinkPropHolder::ns_post_prop_delete", 19601, opf::semantic_kind::post_prop_delete, [] { return make<nbx::diagrams::NBXLinkPropHolder::ns_post_prop_delete>(); }},
    {"NBXLinkPropHolder::ns_post_prop_set", 19602, opf::semantic_kind::post_prop_set, [] { return make<nbx::diagrams::NBXLinkPropHolder::ns_post_prop_set>(); }},
    {"NBXLinkPropHolder::ns_update", 19603, opf::semantic_kind::update, [] { return make<nbx::diagrams::NBXLinkPropHolder::ns_update>(); }},
    {"NBXLinkPropHolder::ns_pre_prop_set", 19606, opf::semantic_kind::pre_prop_set, [] { return make<nbx::diagrams::NBXLinkPropHolder::ns_pre_prop_set>(); }},
    {"NBXLinkPropHolder::ns_pre_prop_delete", 19607, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::diagrams::NBXLinkPropHolder::ns_pre_prop_delete>(); }},
    {"NBXOracleSequenceDomain::ns_post_prop_get", 19700, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXOracleSequenceDomain::ns_post_prop_get>(); }},
    {"NBXOracleSequenceDomain::ns_post_prop_set", 19701, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXOracleSequenceDomain::ns_post_prop_set>(); }},
    {"NBXComputedColumnExpression::ns_post_prop_set", 19800, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXComputedColumnExpression::ns_post_prop_set>(); }},
    {"NBXComputedColumnExpression::ns_obj_pre_delete", 19801, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::columns::NBXComputedColumnExpression::ns_obj_pre_delete>(); }},
    {"NBXOracleLobStorageDomain::ns_post_prop_set", 19820, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXOracleLobStorageDomain::ns_post_prop_set>(); }},
    {"NBXOracleLobStorageDomain::ns_post_prop_delete", 19821, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXOracleLobStorageDomain::ns_post_prop_delete>(); }},
    {"NBXOracleLobStorageDomain::ns_pre_replace_inherits_from", 19822, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXOracleLobStorageDomain::ns_pre_replace_inherits_from>(); }},
    {"NBXOracleLobStorageDomain::ns_post_prop_set_not_inheritable", 19823, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXOracleLobStorageDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXOracleLobStorageDomain::ns_validate", 19824, opf::semantic_kind::validate, [] { return make<nbx::database_objects::NBXOracleLobStorageDomain::ns_validate>(); }},
    {"NBXOracleLobStorageDomain::ns_post_prop_get", 19825, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXOracleLobStorageDomain::ns_post_prop_get>(); }},
    {"NBXOracleLobStorageDomain::ns_pre_prop_set", 19826, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXOracleLobStorageDomain::ns_pre_prop_set>(); }},
    {"NBXDB2Dimension::ns_post_prop_get_semantic", 19900, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXDB2Dimension::ns_post_prop_get_semantic>(); }},
    {"NBXDB2KeySequence::ns_post_prop_get_semantic", 19920, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXDB2KeySequence::ns_post_prop_get_semantic>(); }},
    {"NBXFunction::ns_post_prop_get", 19950, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXFunction::ns_post_prop_get>(); }},
    {"NBXFunction::ns_post_prop_set", 19951, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXFunction::ns_post_prop_set>(); }},
    {"NBXFunction::ns_post_prop_delete", 19952, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXFunction::ns_post_prop_delete>(); }},
    {"NBXDB2TablespaceContainer::ns_post_prop_get", 19970, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXDB2TablespaceContainer::ns_post_prop_get>(); }},
    {"NBXDB2TablespacePartitionRange::ns_post_prop_get", 19980, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXDB2TablespacePartitionRange::ns_post_prop_get>(); }},
    {"NBXDB2TablespacePartitionRange::ns_post_prop_set", 19981, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXDB2TablespacePartitionRange::ns_post_prop_set>(); }},
    {"NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set", 20000, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set>(); }},
    {"NBXDB2zOSUsingFreeGBPCache::ns_post_prop_delete", 20001, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXDB2zOSUsingFreeGBPCache::ns_post_prop_delete>(); }},
    {"NBXDB2zOSUsingFreeGBPCache::ns_pre_replace_inherits_from", 20002, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::database_objects::NBXDB2zOSUsingFreeGBPCache::ns_pre_replace_inherits_from>(); }},
    {"NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set_not_inheritable", 20003, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set_not_inheritable>(); }},
    {"NBXDB2zOSUsingFreeGBPCache::ns_post_prop_get", 20005, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXDB2zOSUsingFreeGBPCache::ns_post_prop_get>(); }},
    {"NBXPSQLRule::ns_post_prop_get", 20020, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXPSQLRule::ns_post_prop_get>(); }},
    {"NBXPSQLSequenceDomain::ns_post_prop_get", 20040, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXPSQLSequenceDomain::ns_post_prop_get>(); }},
    {"NBXDB2zOSDatabase::ns_post_prop_set", 20080, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXDB2zOSDatabase::ns_post_prop_set>(); }},
    {"NBXDB2zOSDatabase::ns_post_prop_delete", 20081, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXDB2zOSDatabase::ns_post_prop_delete>(); }},
    {"NBXDB2zOSDatabase::ns_post_prop_get", 20082, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXDB2zOSDatabase::ns_post_prop_get>(); }},
    {"NBXFunctionParam::ns_post_prop_get", 20100, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXFunctionParam::ns_post_prop_get>(); }},
    {"NBXProcedure::ns_post_prop_get", 20120, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXProcedure::ns_post_prop_get>(); }},
    {"NBXProcedure::ns_post_prop_set", 20122, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXProcedure::ns_post_prop_set>(); }},
    {"NBXProcedure::ns_post_prop_delete", 20123, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXProcedure::ns_post_prop_delete>(); }},
    {"NBXFunctionOrProc::ns_pre_prop_set", 20140, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXFunctionOrProc::ns_pre_prop_set>(); }},
    {"NBXFunctionOrProc::ns_post_prop_get", 20141, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXFunctionOrProc::ns_post_prop_get>(); }},
    {"NBXFunctionOrProc::ns_post_prop_set", 20142, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXFunctionOrProc::ns_post_prop_set>(); }},
    {"NBXFunctionOrProc::ns_post_prop_delete", 20143, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXFunctionOrProc::ns_post_prop_delete>(); }},
    {"NBXDB2zOSStoGroup::ns_post_prop_set", 20160, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXDB2zOSStoGroup::ns_post_prop_set>(); }},
    {"NBXDB2zOSStoGroup::ns_post_prop_get", 20161, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXDB2zOSStoGroup::ns_post_prop_get>(); }},
    {"NBXDrawableNote::ns_obj_create", 20180, opf::semantic_kind::obj_create, [] { return make<nbx::diagrams::NBXDrawableNote::ns_obj_create>(); }},
    {"NBXDrawableNoteDomain::ns_post_prop_get", 20200, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXDrawableNoteDomain::ns_post_prop_get>(); }},
    {"NBXAttachedType::ns_pre_prop_delete_vecprop", 20220, opf::semantic_kind::pre_prop_delete_vecprop, [] { return make<nbx::diagrams::NBXAttachedType::ns_pre_prop_delete_vecprop>(); }},
    {"NBXAttachedType::ns_post_prop_insert_vecprop", 20221, opf::semantic_kind::post_prop_insert_vecprop, [] { return make<nbx::diagrams::NBXAttachedType::ns_post_prop_insert_vecprop>(); }},
    {"NBXAttachedType::ns_post_prop_set", 20222, opf::semantic_kind::post_prop_set, [] { return make<nbx::diagrams::NBXAttachedType::ns_post_prop_set>(); }},
    {"NBXAttachedType::ns_obj_pre_delete", 20223, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::diagrams::NBXAttachedType::ns_obj_pre_delete>(); }},
    {"NBXAttachedType::ns_post_prop_get", 20234, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXAttachedType::ns_post_prop_get>(); }},
    {"NBXAttachedType::ns_post_prop_delete", 20235, opf::semantic_kind::post_prop_delete, [] { return make<nbx::diagrams::NBXAttachedType::ns_post_prop_delete>(); }},
    {"NBXAttachedType::ns_post_prop_set_not_inheritable", 20236, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::diagrams::NBXAttachedType::ns_post_prop_set_not_inheritable>(); }},
    {"NBXAttachedType::ns_post_prop_delete_vecprop", 20227, opf::semantic_kind::post_prop_delete_vecprop, [] { return make<nbx::diagrams::NBXAttachedType::ns_post_prop_delete_vecprop>(); }},
    {"NBXObjectFilterOwner::ns_post_prop_set", 20220, opf::semantic_kind::post_prop_set, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_post_prop_set>(); }},
    {"NBXObjectFilterOwner::ns_post_add_child", 20221, opf::semantic_kind::post_add_child, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_post_add_child>(); }},
    {"NBXObjectFilterOwner::ns_pre_remove_child", 20222, opf::semantic_kind::pre_remove_child, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_pre_remove_child>(); }},
    {"NBXObjectFilterOwner::ns_update", 20223, opf::semantic_kind::update, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_update>(); }},
    {"NBXObjectFilterOwner::ns_post_prop_get", 20224, opf::semantic_kind::post_prop_get, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_post_prop_get>(); }},
    {"NBXObjectFilterOwner::ns_post_prop_delete", 20225, opf::semantic_kind::post_prop_delete, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_post_prop_delete>(); }},
    {"NBXObjectFilterOwner::ns_post_prop_set_not_inheritable", 20226, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_post_prop_set_not_inheritable>(); }},
    {"NBXObjectFilterOwner::ns_post_set_child_order", 20227, opf::semantic_kind::post_set_child_order, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_post_set_child_order>(); }},
    {"NBXObjectFilterOwner::ns_obj_create", 20228, opf::semantic_kind::obj_create, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_obj_create>(); }},
    {"NBXObjectFilterOwner::ns_post_prop_delete_vecprop", 20230, opf::semantic_kind::post_prop_delete_vecprop, [] { return make<nbx::objects::NBXObjectFilterOwner::ns_post_prop_delete_vecprop>(); }},
    {"NBXDisplayedType::ns_obj_create", 20240, opf::semantic_kind::obj_create, [] { return make<nbx::diagrams::NBXDisplayedType::ns_obj_create>(); }},
    {"NBXDisplayedType::ns_validate", 20241, opf::semantic_kind::validate, [] { return make<nbx::diagrams::NBXDisplayedType::ns_validate>(); }},
    {"NBXDisplayedType::ns_post_prop_get", 20242, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXDisplayedType::ns_post_prop_get>(); }},
    {"NBXExplorerList::ns_post_prop_get", 20250, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXExplorerList::ns_post_prop_get>(); }},
    {"NBXDisplayedProp::ns_obj_create", 20260, opf::semantic_kind::obj_create, [] { return make<nbx::diagrams::NBXDisplayedProp::ns_obj_create>(); }},
    {"NBXDisplayedProp::ns_post_prop_get", 20261, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXDisplayedProp::ns_post_prop_get>(); }},
    {"NBXDisplayedProp::ns_post_prop_set", 20262, opf::semantic_kind::post_prop_set, [] { return make<nbx::diagrams::NBXDisplayedProp::ns_post_prop_set>(); }},
    {"NBXRevision::ns_obj_create", 20270, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXRevision::ns_obj_create>(); }},
    {"NBXRevision::ns_update", 20271, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXRevision::ns_update>(); }},
    {"NBXRevision::ns_post_prop_set", 20272, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXRevision::ns_post_prop_set>(); }},
    {"NBXRevision::ns_post_prop_get_as_string", 20273, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::database_objects::NBXRevision::ns_post_prop_get_as_string>(); }},
    {"NBXDisplayedTypeOwner::ns_post_add_child", 20280, opf::semantic_kind::post_add_child, [] { return make<nbx::diagrams::NBXDisplayedTypeOwner::ns_post_add_child>(); }},
    {"NBXDisplayedTypeOwner::ns_update", 20281, opf::semantic_kind::update, [] { return make<nbx::diagrams::NBXDisplayedTypeOwner::ns_update>(); }},
    {"NBXDisplayedTypeOwner::ns_post_replace_inherits_from", 20282, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::diagrams::NBXDisplayedTypeOwner::ns_post_replace_inherits_from>(); }},
    {"NBXDisplayedTypeOwner::ns_post_add_inherits_from", 20283, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::diagrams::NBXDisplayedTypeOwner::ns_post_add_inherits_from>(); }},
    {"NBXDisplayedTypeOwner::ns_post_prop_change_vecprop_elem_order", 20284, opf::semantic_kind::post_prop_change_vecprop_elem_order, [] { return make<nbx::diagrams::NBXDisplayedTypeOwner::ns_post_prop_change_vecprop_elem_order>(); }},
    {"NBXColumnOwner::ns_validate", 20290, opf::semantic_kind::validate, [] { return make<nbx::columns::NBXColumnOwner::ns_validate>(); }},
    {"NBXColumnOwner::ns_post_add_child", 20291, opf::semantic_kind::post_add_child, [] { return make<nbx::columns::NBXColumnOwner::ns_post_add_child>(); }},
    {"NBXColumnOwner::ns_post_remove_child", 20292, opf::semantic_kind::post_remove_child, [] { return make<nbx::columns::NBXColumnOwner::ns_post_remove_child>(); }},
    {"NBXColumnOwner::ns_post_set_child_order", 20293, opf::semantic_kind::post_set_child_order, [] { return make<nbx::columns::NBXColumnOwner::ns_post_set_child_order>(); }},
    {"NBXColumnOwner::ns_post_prop_change_vecprop_elem_order", 20294, opf::semantic_kind::post_prop_change_vecprop_elem_order, [] { return make<nbx::columns::NBXColumnOwner::ns_post_prop_change_vecprop_elem_order>(); }},
    {"NBXDisplayedOption::ns_post_prop_get", 20300, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXDisplayedOption::ns_post_prop_get>(); }},
    {"NBXDeepInh::ns_deep_post_replace_inherits_from", 20310, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::editing::NBXDeepInh::ns_deep_post_replace_inherits_from>(std::vector<nbx::editing::NBXDeepInhEntry>{}); }},
    {"NBXDeepInh::ns_deep_post_add_inherits_from", 20311, opf::semantic_kind::post_add_inherits_from, [] { return make<nbx::editing::NBXDeepInh::ns_deep_post_add_inherits_from>(std::vector<nbx::editing::NBXDeepInhEntry>{}); }},
    {"NBXDeepInh::ns_deep_pre_replace_inherits_from", 20312, opf::semantic_kind::pre_replace_inherits_from, [] { return make<nbx::editing::NBXDeepInh::ns_deep_pre_replace_inherits_from>(std::vector<nbx::editing::NBXDeepInhEntry>{}); }},
    {"NBXDeepInh::ns_deep_pre_cancel_inherits_from", 20313, opf::semantic_kind::pre_cancel_inherits_from, [] { return make<nbx::editing::NBXDeepInh::ns_deep_pre_cancel_inherits_from>(std::vector<nbx::editing::NBXDeepInhEntry>{}); }},
    {"NBXDeepInh::ns_deep_update", 20314, opf::semantic_kind::update, [] { return make<nbx::editing::NBXDeepInh::ns_deep_update>(std::vector<nbx::editing::NBXDeepInhEntry>{}); }},
    {"NBXDeepInh::ns_deep_validate", 20315, opf::semantic_kind::validate, [] { return make<nbx::editing::NBXDeepInh::ns_deep_validate>(std::vector<nbx::editing::NBXDeepInhEntry>{}); }},
    {"NBXDeepInh::ns_deep_child_pre_prop_set", 20316, opf::semantic_kind::pre_prop_set, [] { return make<nbx::editing::NBXDeepInh::ns_deep_child_pre_prop_set>(); }},
    {"NBXDeepInh::ns_deep_child_update", 20317, opf::semantic_kind::update, [] { return make<nbx::editing::NBXDeepInh::ns_deep_child_update>(); }},
    {"NBXDisplayOptions::ns_post_replace_inherits_from", 20320, opf::semantic_kind::post_replace_inherits_from, [] { return make<nbx::diagrams::NBXDisplayOptions::ns_post_replace_inherits_from>(); }},
    {"NBXDisplayOptions::ns_obj_pre_delete", 20321, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::diagrams::NBXDisplayOptions::ns_obj_pre_delete>(); }},
    {"NBXNotNullConstraint::ns_post_prop_set", 20330, opf::semantic_kind::post_prop_set, [] { return make<nbx::columns::NBXNotNullConstraint::ns_post_prop_set>(); }},
    {"NBXNotNullConstraint::ns_obj_pre_delete", 20331, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::columns::NBXNotNullConstraint::ns_obj_pre_delete>(); }},
    {"NBXNotNullConstraint::ns_validate", 20332, opf::semantic_kind::validate, [] { return make<nbx::columns::NBXNotNullConstraint::ns_validate>(); }},
    {"NBXDisplayedContentsDomain::ns_post_prop_set", 20340, opf::semantic_kind::post_prop_set, [] { return make<nbx::diagrams::NBXDisplayedContentsDomain::ns_post_prop_set>(); }},
    {"NBXDisplayedContentsDomain::ns_obj_pre_delete", 20341, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::diagrams::NBXDisplayedContentsDomain::ns_obj_pre_delete>(); }},
    {"NBXTypeTable::ns_obj_create", 20350, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXTypeTable::ns_obj_create>(); }},
    {"NBXObjectFilter::ns_post_prop_get", 20360, opf::semantic_kind::post_prop_get, [] { return make<nbx::objects::NBXObjectFilter::ns_post_prop_get>(); }},
    {"NBXObjectFilter::ns_post_prop_set", 20361, opf::semantic_kind::post_prop_set, [] { return make<nbx::objects::NBXObjectFilter::ns_post_prop_set>(); }},
    {"NBXObjectFilter::ns_post_prop_delete", 20362, opf::semantic_kind::post_prop_delete, [] { return make<nbx::objects::NBXObjectFilter::ns_post_prop_delete>(); }},
    {"NBXObjectFilter::ns_post_prop_set_not_inheritable", 20363, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::objects::NBXObjectFilter::ns_post_prop_set_not_inheritable>(); }},
    {"NBXObjectFilter::ns_update", 20364, opf::semantic_kind::update, [] { return make<nbx::objects::NBXObjectFilter::ns_update>(); }},
    {"NBXObjectFilter::ns_obj_pre_delete", 20365, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::objects::NBXObjectFilter::ns_obj_pre_delete>(); }},
    {"NBXObjectFilter::ns_post_prop_delete_vecprop", 20366, opf::semantic_kind::post_prop_delete_vecprop, [] { return make<nbx::objects::NBXObjectFilter::ns_post_prop_delete_vecprop>(); }},
    {"NBXObjectFilter::ns_post_prop_insert_vecprop", 20367, opf::semantic_kind::post_prop_insert_vecprop, [] { return make<nbx::objects::NBXObjectFilter::ns_post_prop_insert_vecprop>(); }},
    {"NBXObjectFilter::ns_post_prop_set_vecprop", 20368, opf::semantic_kind::post_prop_set_vecprop, [] { return make<nbx::objects::NBXObjectFilter::ns_post_prop_set_vecprop>(); }},
    {"NBXObjectFilter::ns_obj_create", 20369, opf::semantic_kind::obj_create, [] { return make<nbx::objects::NBXObjectFilter::ns_obj_create>(); }},
    {"NBXExplorerListChild::ns_post_prop_get", 20380, opf::semantic_kind::post_prop_get, [] { return make<nbx::diagrams::NBXExplorerListChild::ns_post_prop_get>(); }},
    {"NBXExplorerListChild::ns_post_prop_set", 20381, opf::semantic_kind::post_prop_set, [] { return make<nbx::diagrams::NBXExplorerListChild::ns_post_prop_set>(); }},
    {"NBXExplorerListChild::ns_obj_pre_delete", 20383, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::diagrams::NBXExplorerListChild::ns_obj_pre_delete>(); }},
    {"NBXModelSource::ns_post_prop_set", 20470, opf::semantic_kind::post_prop_set, [] { return make<nbx::models::NBXModelSource::ns_post_prop_set>(); }},
    {"NBXModelSource::ns_obj_create", 20471, opf::semantic_kind::obj_create, [] { return make<nbx::models::NBXModelSource::ns_obj_create>(); }},
    {"NBXModelSource::ns_pre_prop_set", 20472, opf::semantic_kind::pre_prop_set, [] { return make<nbx::models::NBXModelSource::ns_pre_prop_set>(); }},
    {"NBXModelSource::ns_post_prop_delete", 20473, opf::semantic_kind::post_prop_delete, [] { return make<nbx::models::NBXModelSource::ns_post_prop_delete>(); }},
    {"NBXModelSource::ns_post_prop_get", 20474, opf::semantic_kind::post_prop_get, [] { return make<nbx::models::NBXModelSource::ns_post_prop_get>(); }},
    {"NBXSubcatType::ns_obj_create", 20530, opf::semantic_kind::obj_create, [] { return make<nbx::database_objects::NBXSubcatType::ns_obj_create>(); }},
    {"NBXSubcatType::ns_post_prop_get", 20531, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXSubcatType::ns_post_prop_get>(); }},
    {"NBXSubcatType::ns_post_prop_delete_vecprop", 20532, opf::semantic_kind::post_prop_delete_vecprop, [] { return make<nbx::database_objects::NBXSubcatType::ns_post_prop_delete_vecprop>(); }},
    {"NBXTableDrawable::ns_post_prop_insert_vecprop", 20630, opf::semantic_kind::post_prop_insert_vecprop, [] { return make<nbx::tables::NBXTableDrawable::ns_post_prop_insert_vecprop>(); }},
    {"NBXTableDrawable::ns_post_prop_delete_vecprop", 20631, opf::semantic_kind::post_prop_delete_vecprop, [] { return make<nbx::tables::NBXTableDrawable::ns_post_prop_delete_vecprop>(); }},
    {"NBXTableDrawable::ns_pre_prop_delete", 20632, opf::semantic_kind::pre_prop_delete, [] { return make<nbx::tables::NBXTableDrawable::ns_pre_prop_delete>(); }},
    {"NBXParentToRelsObj::ns_obj_pre_delete", 20650, opf::semantic_kind::obj_pre_delete, [] { return make<nbx::relations::NBXParentToRelsObj::ns_obj_pre_delete>(); }},
    {"NBXParentToRelsObj::ns_pre_prop_set", 20651, opf::semantic_kind::pre_prop_set, [] { return make<nbx::relations::NBXParentToRelsObj::ns_pre_prop_set>(); }},
    {"NBXModelCompareFilter::ns_obj_create", 20670, opf::semantic_kind::obj_create, [] { return make<nbx::models::NBXModelCompareFilter::ns_obj_create>(); }},
    {"NBXModelCompareFilter::ns_post_prop_set", 20671, opf::semantic_kind::post_prop_set, [] { return make<nbx::models::NBXModelCompareFilter::ns_post_prop_set>(); }},
    {"NBXModelCompareFilter::ns_post_prop_get", 20672, opf::semantic_kind::post_prop_get, [] { return make<nbx::models::NBXModelCompareFilter::ns_post_prop_get>(); }},
    {"NBXSysPriv::ns_post_prop_get", 20690, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXSysPriv::ns_post_prop_get>(); }},
    {"NBXObjPriv::ns_post_prop_get", 20710, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXObjPriv::ns_post_prop_get>(); }},
    {"NBXObjPriv::ns_post_prop_set", 20711, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXObjPriv::ns_post_prop_set>(); }},
    {"NBXObjPriv::ns_post_prop_delete", 20712, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXObjPriv::ns_post_prop_delete>(); }},
    {"NBXObjPriv::ns_pre_prop_set", 20713, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NBXObjPriv::ns_pre_prop_set>(); }},
    {"NBXObjPriv::ns_update", 20714, opf::semantic_kind::update, [] { return make<nbx::database_objects::NBXObjPriv::ns_update>(); }},
    {"NBXUserOrRoleDomain::ns_post_prop_get", 20730, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXUserOrRoleDomain::ns_post_prop_get>(); }},
    {"NBXRolePriv::ns_post_prop_get", 20750, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXRolePriv::ns_post_prop_get>(); }},
    {"NBXRoleDomain::ns_post_prop_get", 20770, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXRoleDomain::ns_post_prop_get>(); }},
    {"NBXRoleDomain::ns_post_prop_get_as_string_semantic", 20771, opf::semantic_kind::post_prop_get_as_string, [] { return make<nbx::database_objects::NBXRoleDomain::ns_post_prop_get_as_string_semantic>(); }},
    {"NBXRoleDomain::ns_post_prop_set", 20772, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXRoleDomain::ns_post_prop_set>(); }},
    {"NBXRoleDomain::ns_post_prop_delete", 20773, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXRoleDomain::ns_post_prop_delete>(); }},
    {"NBXRoleDomain::ns_post_prop_set_not_inheritable", 20774, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXRoleDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXUserDomain::ns_post_prop_set", 20790, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXUserDomain::ns_post_prop_set>(); }},
    {"NBXUserDomain::ns_post_prop_delete", 20791, opf::semantic_kind::post_prop_delete, [] { return make<nbx::database_objects::NBXUserDomain::ns_post_prop_delete>(); }},
    {"NBXUserDomain::ns_post_prop_set_not_inheritable", 20792, opf::semantic_kind::post_prop_set_not_inheritable, [] { return make<nbx::database_objects::NBXUserDomain::ns_post_prop_set_not_inheritable>(); }},
    {"NBXUserDomain::ns_post_prop_get", 20793, opf::semantic_kind::post_prop_get, [] { return make<nbx::database_objects::NBXUserDomain::ns_post_prop_get>(); }},
    {"NBXUserDefinedProperty::ns_post_prop_set", 20810, opf::semantic_kind::post_prop_set, [] { return make<nbx::database_objects::NBXUserDefinedProperty::ns_post_prop_set>(); }},
    {"NSPropertyReadOnly", 11401, opf::semantic_kind::pre_prop_set, [] { return make<nbx::database_objects::NSPropertyReadOnly>(std::vector<std::uint32_t>{}); }},
    {"NSDeleteVecPropIfEmpty", 11405, opf::semantic_kind::post_prop_delete_vecprop, [] { return make<nbx::database_objects::NSDeleteVecPropIfEmpty>(std::vector<std::uint32_t>{}); }},
};

}  // namespace nbx_test
