#pragma once
// What the pages of synonyms, clusters and cluster indexes share: the owner
// combo with its link, the template combo with its link, the name edit's
// limit and its text over several objects. Each edit is one transaction
// over every edited object; a refused one shows the stored value again.

#include <cstdint>

#include "framework/prop_page.h"

namespace qm::pages::object_types {

// The text of the name edit when several objects are edited.
inline constexpr const char* kMultipleNames = "multiple names";

// Limits the name edit to the model's longest name of the type.
void limitName(CnubixPropPage& page, std::uint32_t metaType);
// The name of the one edited object, or "multiple names" (then read-only).
void showName(CnubixPropPage& page);

// The owner combo (property 54): "<None>" and the model's schemas; its
// link, captioned as the database names schemas, shows the owner and makes
// a new schema.
void connectOwner(CnubixPropPage& page, int comboId);
void showOwner(CnubixPropPage& page, int comboId, int linkId);

// The template combo: the templates the objects may inherit from; its link
// shows the common template and makes a new one of the type.
void connectTemplate(CnubixPropPage& page, int comboId);
void showTemplate(CnubixPropPage& page, int comboId, int linkId, std::uint32_t templateType);

// A flag's box over the objects: checked, unchecked, or mixed where they
// differ (unset reads as false).
void showFlag(CnubixPropPage& page, int boxId, std::uint32_t propertyId);
// A click on the box sets the flag on every object (a mixed box sets it);
// a refusal shows the stored flags again.
void connectFlag(CnubixPropPage& page, int boxId, std::uint32_t propertyId);

}  // namespace qm::pages::object_types
