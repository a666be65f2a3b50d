#pragma once
// The type definition functions: each completes one meta type (the first it
// fetches) with its bases, attributes, hooks, child types, kind-of ids and
// properties. The builder runs them once, in the order of
// meta/definition_order.cpp, after every type is registered; grouped here by
// the file that holds them.

namespace nbx::definitions {

// generic_object.cpp: the Generic Object type: the properties every model object carries.
void define_generic_object();

// root_model.cpp: the Model type: the model root with its default templates, options and settings.
void define_model();

// mysql_server_objects.cpp: the MySQL server objects: collations, character sets, logfile groups, engine users.
void define_collation();
void define_character_set();
void define_character_set_user();
void define_logfile_group();
void define_engine_user();

// physical_templates_internal.cpp: the generic physical object, the template base and the internal types.
void define_generic_physical_object();
void define_template_type();
void define_internal_model_subset();
void define_internal_diagram();
void define_internal_table();
void define_internal_view();
void define_internal_relation();
void define_internal_select_relation();

// filters_subsets.cpp: object filters, attached types and model subsets.
void define_model_subset();
void define_attached_type();
void define_filter();
void define_object_filter_owner();

// display_options.cpp: the diagram display options.
void define_displayed_child_type();
void define_displayed_property();
void define_displayed_option();

// explorer_lists.cpp: explorer lists.
void define_explorer_list_template();
void define_explorer_list();
void define_explorer_list_object_type();

// model_sources_revisions.cpp: model sources, revisions and designers.
void define_model_source();
void define_revision();
void define_designer();

// oracle_profiles.cpp: Oracle profiles.
void define_profile_template();
void define_profile();

// tablespace_template.cpp: the tablespace template.
void define_tablespace_template();

// table_templates.cpp: the table template and the type table.
void define_table_template();
void define_type_table();

// view_template.cpp: the view template.
void define_view_template();

// datatype_users.cpp: the datatype users and the column base templates.
void define_column_base_template();
void define_view_column_template();
void define_mview_column_template();
void define_type_user_properties();
void define_type_user();
void define_type_implementor();

// column_template.cpp: the column template.
void define_column_template();

// themes_perspectives.cpp: graphics themes, drawable template referencers and perspectives.
void define_graphics_theme();
void define_drawable_template_referencer();
void define_displayed_child_type_owner();
void define_perspective();
void define_perspective_template();

// diagram_template.cpp: the diagram template.
void define_diagram_template();

// diagram.cpp: the diagram.
void define_diagram();

// table_or_view_template.cpp: the table-or-view template.
void define_table_or_view_template();

// table_or_view.cpp: the table or view.
void define_table_or_view();

// partitioning.cpp: partitionable objects and partitioning key columns.
void define_partitionable_object_template();
void define_oracle_partitionable_object();
void define_partitioning_key_column();

// tables.cpp: tables and tables-or-materialized-views.
void define_table_or_mview();
void define_table();

// views.cpp: views.
void define_view_or_mview();
void define_view();

// materialized_views.cpp: materialized views and their logs.
void define_materialized_view_template();
void define_materialized_view();
void define_materialized_view_log_template();
void define_materialized_view_log();

// selects.cpp: selects and their clauses.
void define_select();
void define_expression_column();
void define_where();
void define_having();
void define_group_by();
void define_order_by();
void define_connect_by();
void define_common_table_expression();

// sql_expressions.cpp: SQL expressions.
void define_generic_sql_expression();
void define_table_based_expression();
void define_table_expression_user();
void define_table_partition_expression();
void define_table_subpartition_expression();
void define_computed_column_expression();
void define_when_expression();

// scripts_valid_values.cpp: scripts, valid values and explorer folders.
void define_script();
void define_script_category();
void define_valid_value();
void define_valid_values_list();
void define_explorer_folder();

// relation_bases.cpp: the relation bases and members.
void define_relation_base_template();
void define_relation_base();
void define_table_or_view_relation();
void define_member();

// relations.cpp: relations and their templates.
void define_table_or_view_relation_template();
void define_relation_template();
void define_view_relation_template();
void define_relation();
void define_ref_relation();
void define_view_relation();
void define_select_from();

// index_templates.cpp: index templates.
void define_index_template_base();
void define_index_template();

// indexes.cpp: indexes and index members.
void define_index();
void define_index_member();
void define_observe_inherits_from();

// links_dataspaces_fulltext.cpp: shortcut links, dataspace users, group-buffer-pool options and full-text indexes.
void define_full_text_index();
void define_sqs_dataspace_user();
void define_shortcut_link();
void define_db2_zos_usingfreegbpcache();

// columns.cpp: columns.
void define_view_column();
void define_column_or_view_column();
void define_column();
void define_mview_column();

// graphics_templates_notes.cpp: graphics templates and diagram notes.
void define_graphics_template();
void define_table_or_view_graphics_template();
void define_table_graphics_template();
void define_view_graphics_template();
void define_mview_graphics_template();
void define_child_graphics();
void define_child_graphics_template();
void define_table_or_view_column_graphics_template();
void define_column_graphics_template();
void define_view_column_graphics_template();
void define_mview_column_graphics_template();
void define_diagram_note();
void define_diagram_note_template();
void define_diagram_note_relation();

// drawables_categories.cpp: drawables and categories.
void define_graphics();
void define_table_or_view_graphics();
void define_table_graphics();
void define_object_graphics();
void define_view_graphics();
void define_mview_graphics();
void define_table_or_view_column_graphics();
void define_column_graphics();
void define_view_column_graphics();
void define_mview_column_graphics();
void define_object_graphics_template();
void define_subcat_parent_graphics();
void define_subcat_symbol_graphics();
void define_category();
void define_subcat_parent_relation();
void define_parent_to_rels();

// relation_graphics_shapes.cpp: relation graphics, shapes, the library and the exception object.
void define_relation_base_graphics();
void define_relation_drawable_template_base();
void define_relation_graphics_template();
void define_relation_graphics();
void define_view_relation_graphics_template();
void define_view_relation_graphics();
void define_ref_relation_graphics_template();
void define_ref_relation_graphics();
void define_select_from_graphics_template();
void define_select_from_relation_graphics();
void define_rectangle();
void define_line();
void define_polyline();
void define_polygon();
void define_curve();
void define_polycurve();
void define_closed_curve();
void define_ellipse();
void define_text();
void define_image();
void define_group();
void define_library();
void define_exception_object();
void define_shortcut_link_prop_holder();
void define_inherits_relation_graphics_template();
void define_inherits_relation_graphics();

// user_defined_types.cpp: user-defined types.
void define_type();
void define_type_attribute_template();
void define_type_attribute();

// assemblies_fulltext_filegroups.cpp: SQL Server assemblies, full-text catalogs and filegroups.
void define_assembly();
void define_full_text_catalog();
void define_filegroup();

// key_constraints_column_owners.cpp: key constraints and column owners.
void define_key_constraint();
void define_column_owner();

// compare_filters.cpp: compare filters.
void define_database_compare_filter();
void define_model_compare_filter();

// schema_gen_option_set.cpp: the schema generation option set.
void define_schema_gen_option_set();

// user_or_role_template.cpp: the user or role template.
void define_user_or_role_template();

// database_versions.cpp: the generic database and the Oracle, MySQL, ODBC, c-treeACE and Logical versions.
void define_generic_database();
void define_oracle_8i();
void define_oracle_9i();
void define_oracle_10g();
void define_oracle_11g();
void define_oracle_12c();
void define_oracle_18c();
void define_oracle_19c();
void define_mysql_5_0();
void define_mysql_5_1();
void define_mysql_5_5();
void define_mysql_5_7();
void define_mysql_8_0();
void define_odbc();
void define_logical();
void define_c_treeace_10();

// users_roles_privileges.cpp: users, roles and privileges.
void define_user();
void define_role_template();
void define_role();
void define_system_privilege();
void define_object_privilege();
void define_role_privilege();
void define_user_template();

// more_database_versions.cpp: the SQL Server, DB2, DB2 for z/OS, Access, PostgreSQL and Conceptual versions.
void define_sql_server_2000();
void define_sql_server_2005();
void define_sql_server_2008();
void define_sql_server_2012();
void define_sql_server_2014();
void define_sql_server_2016();
void define_sql_server_2017();
void define_sql_server_2019();
void define_sql_server_azure();
void define_sql_server_compact_3_5();
void define_db2_luw_7();
void define_db2_udb_8();
void define_db2_luw_9();
void define_db2_luw_9_5();
void define_db2_luw_9_7();
void define_db2_7_for_zos();
void define_db2_8_for_zos();
void define_db2_9_for_zos();
void define_access_2003();
void define_access_2007();
void define_access_2010();
void define_postgresql_8_2();
void define_postgresql_8_3();
void define_postgresql_8_4();
void define_postgresql_9_0();
void define_postgresql_9_3();
void define_postgresql_9_4();
void define_postgresql_9_5();
void define_postgresql_9_6();
void define_postgresql_10();
void define_postgresql_11();
void define_postgresql_12();
void define_postgresql_13();
void define_conceptual();
void define_db2_luw_10_5();

// synonyms_aliases.cpp: synonyms, aliases and tablespace groups.
void define_synonym();
void define_alias();
void define_synonym_template();
void define_tablespace_group();

// partition_functions_defaults.cpp: partition functions, partition schemes and defaults.
void define_partition_function();
void define_partition_scheme();
void define_default_template();
void define_default_type();

// sequences.cpp: sequences.
void define_sequence_template();
void define_sequence();
void define_pgsql_sequence_template();
void define_pgsql_sequence();

// oracle_storage_clauses.cpp: Oracle physical, segment and storage attributes.
void define_common_oracle_storage();
void define_physical_attributes();
void define_dep_physical_attributes();
void define_segment_attributes();
void define_dep_segment_attributes();
void define_oracle_physical_attributes_user();
void define_oracle_segment_attributes_user();
void define_storage();
void define_dep_storage();
void define_default_storage();
void define_dep_default_storage();
void define_oracle_rollback_segment_storage();
void define_dep_oracle_rollback_segment_storage();
void define_oracle_storage_user();
void define_oracle_tablespace_storage_user();
void define_oracle_rollback_segment_storage_user();

// postgresql_rules.cpp: PostgreSQL rules.
void define_pgsql_rule();

// tablespaces_datafiles.cpp: datafiles, tablespaces and rollback segments.
void define_tablespace();
void define_datafile();
void define_rollback_segment();

// clusters.cpp: clusters.
void define_cluster_column();
void define_cluster_index();
void define_cluster();

// xml_schemas_icons_result_columns.cpp: XML schema collections, user-defined icons and result columns.
void define_result_column();
void define_user_defined_icon();
void define_xml_schema_collection();

// routine_parameters.cpp: routine parameters and routines.
void define_param();
void define_function_or_procedure();

// functions_procedures.cpp: functions, procedures, languages and packages.
void define_procedure();
void define_function();
void define_package();
void define_language();

// udp_and_holders.cpp: the user-defined property type and the property holder types.
void define_user_defined_property();
void define_singleton_property_holder();
void define_column_references();
void define_displayed_property_holder();

// triggers.cpp: triggers.
void define_trigger();

// constraints.cpp: check and not-null constraints.
void define_base_constraint();
void define_check_constraint();
void define_table_check_constraint_template();
void define_column_check_constraint_template();
void define_table_check_constraint();
void define_column_check_constraint();
void define_not_null_constraint();

// lob_storage_partitions.cpp: LOB storage and partitions.
void define_lob_storage_template();
void define_lob_storage();
void define_partition();
void define_subpartition();
void define_overflow_storage();

// schemas.cpp: schemas.
void define_schema();

// db2_storage.cpp: DB2 storage objects.
void define_dimension();
void define_key_sequence();
void define_bufferpool();
void define_database_partition_group();
void define_containers();
void define_container();
void define_database_partition_range();
void define_security_policy();
void define_security_label();
void define_catalog();
void define_storage_group();
void define_database();
}  // namespace nbx::definitions
