// Type definitions of clusters.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Cluster Column (16): not written yet.
void define_cluster_column() {}

// Cluster Index (24): not written yet.
void define_cluster_index() {}

// Cluster (39): not written yet.
void define_cluster() {}

}  // namespace nbx::definitions
