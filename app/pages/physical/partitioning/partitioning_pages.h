#pragma once
// The partitioning page of partitionable objects and the page of their
// partitions, registered with the property sheet by the class names its
// page plan uses.

namespace qm::pages::partitioning {

void registerPartitioningPages();

}  // namespace qm::pages::partitioning
