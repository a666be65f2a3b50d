#include "partitioning_pages.h"

#include "framework/prop_sheet.h"
#include "partitioning_forms.h"
#include "key_entry_page.h"
#include "partition_page.h"
#include "partition_physical_page.h"
#include "partitioning_page.h"

namespace qm::pages::partitioning {

void registerPartitioningPages() {
    // A template the family has no form for is left out, as an unbuilt class is.
    registerPageClass("COracleTablePartitionPP", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return partitioningForm(spec.dialogId).empty() ? nullptr : new COracleTablePartitionPP(sheet, spec.dialogId);
    });
    registerPageClass("CPPPartition", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        return partitionForm(spec.dialogId).empty() ? nullptr : new CPPPartition(sheet, spec.dialogId);
    });
    registerPageClass("CPPOraclePartitionPhysProps", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPOraclePartitionPhysProps(sheet);
    });
    registerPageClass("CPPPartitioningKeyColumn", [](CnubixPropSheet* sheet, const PageSpec&) -> CnubixPropPage* {
        return new CPPPartitioningKeyColumn(sheet);
    });
}

}  // namespace qm::pages::partitioning
