#pragma once
// What the MySQL Cluster pages (logfile groups, tablespaces) share: the
// engine list, which offers the two cluster engines only, and a text edit
// showing the objects' common value.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages::storage {

// The property of a MySQL object's engine.
inline constexpr std::uint32_t clusterEngineProperty = 597;

// Fills the combo with the display texts of the two cluster engines.
void fillClusterEngines(CnubixPropPage& page, int comboId);
// Selects the objects' common engine; another engine, or several, selects none.
void showClusterEngine(CnubixPropPage& page, int comboId);
// The objects' common value as text, "<multiple>" where they differ.
void showCommonText(CnubixPropPage& page, int editId, std::uint32_t propertyId);

}  // namespace qm::pages::storage
