#include "storage_pages.h"

#include "framework/prop_sheet.h"
#include "cluster_physical_pages.h"
#include "datafile_page.h"
#include "db2_dimension_page.h"
#include "db2_key_sequence_page.h"
#include "db2_table_physical_page.h"
#include "db2_tablespace_parts_pages.h"
#include "db2zos_database_page.h"
#include "index_physical_pages.h"
#include "lob_overflow_physical_pages.h"
#include "oracle_table_physical_page.h"
#include "logfile_group_page.h"
#include "mview_log_physical_page.h"
#include "profile_page.h"
#include "partition_function_page.h"
#include "sql_server_storage_pages.h"
#include "sqs_object_pages.h"
#include "tablespace_page.h"

namespace qm::pages::storage {

void registerStoragePages() {
    registerPageClass("CClusterPhysPropsPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CClusterPhysPropsPP(sheet); });
    registerPageClass("CClusterIndexPhysicalPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CClusterIndexPhysicalPP(sheet); });
    registerPageClass("COracleIndexPhysicalPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new COracleIndexPhysicalPP(sheet); });
    registerPageClass("CPPSQSIndexPhysical",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSIndexPhysical(sheet); });
    registerPageClass("CPPOracleTablePhysicalPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPOracleTablePhysicalPP(sheet); });
    registerPageClass("CPPOracleLobStoragePhysProps",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPOracleLobStoragePhysProps(sheet); });
    registerPageClass("CPPOracleSegmentAttributes",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPOracleSegmentAttributes(sheet); });
    registerPageClass("CPPOracleDatafile",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPOracleDatafile(sheet); });
    registerPageClass("CPPMViewLogPhysicalPP",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPMViewLogPhysicalPP(sheet); });
    registerPageClass("CPPMySQLLogfileGroup",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPMySQLLogfileGroup(sheet); });
    registerPageClass("CPPOracleProfile",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPOracleProfile(sheet); });
    registerPageClass("CPPDB2TablePhysical",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPDB2TablePhysical(sheet); });
    registerPageClass("CPPDB2Dimension",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPDB2Dimension(sheet); });
    registerPageClass("CPPDB2KeySequence",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPDB2KeySequence(sheet); });
    registerPageClass("CPPDB2zOSDatabase",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPDB2zOSDatabase(sheet); });
    registerPageClass("CPPDB2TablespaceContainer",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPDB2TablespaceContainer(sheet); });
    registerPageClass("CPPDB2TablespacePartitionRange", [](CnubixPropSheet* sheet, const PageSpec&) {
        return new CPPDB2TablespacePartitionRange(sheet);
    });
    registerPageClass("CPPSQSFilegroup",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSFilegroup(sheet); });
    // The families whose tablespaces keep their storage in the grid, and
    // MySQL's, PostgreSQL's and DB2 for z/OS's, which keep it in controls of their own.
    registerPageClass("CPPTablespace", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        switch (spec.dialogId) {
        case CPPTablespace::otherTemplate:
        case CPPTablespace::db2Template:
        case CPPTablespace::mySqlTemplate:
        case CPPTablespace::postgreSqlTemplate:
        case CPPTablespace::db2zOSTemplate: break;
        default: return nullptr;
        }
        return new CPPTablespace(sheet, spec.dialogId);
    });
    registerPageClass("CPPSQSPartitionScheme",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSPartitionScheme(sheet); });
    registerPageClass("CPPSQSPartitionFunction",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSPartitionFunction(sheet); });
    registerPageClass("CPPSQSAssembly",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSAssembly(sheet); });
    registerPageClass("CPPSQSFulltextCatalog",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSFulltextCatalog(sheet); });
    registerPageClass("CPPSQSFulltextIndex",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPSQSFulltextIndex(sheet); });
}

}  // namespace qm::pages::storage
