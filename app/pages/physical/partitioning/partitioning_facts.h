#pragma once
// The facts the partitioning rules decide on, read from the edited object.

#include "partitioning_rules.h"

namespace opf {
class object;
}

namespace qm::pages::partitioning {

PartitioningFacts factsOf(const opf::object* o, int templateId, bool byQuantityChecked);

}  // namespace qm::pages::partitioning
