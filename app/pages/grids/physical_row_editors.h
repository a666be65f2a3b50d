#pragma once
// Which editor a row of a physical-properties grid gets for its property,
// and which choices it offers: the same property id is edited the same way
// on every physical page of every database (a size takes K and M where the
// database does, a tablespace is picked from the model's tablespaces). A
// property the table does not list gets no row. Pure: no window, no model
// access beyond the facts handed in, so the whole table is tested as data.

#include <cstdint>
#include <string>
#include <vector>

namespace qm::pages::grids {

// Where a row's choices come from.
enum class ChoiceSource {
    none,          // typed only
    fixed,         // the editor's own texts
    translated,    // the property's display texts
    modelObjects,  // the model's objects of `objectType`, by name
    collations,    // the collations of the objects' common character set
    dataspaces,    // `choices` first, then the model's filegroups and partition schemes
    indexes,       // the indexes of the first edited object
    tableColumns,  // the leaf columns of the edited index's table
};

// What the grid needs to know of the edited objects to choose.
struct PhysicalRowFacts {
    std::uint32_t firstType = 0;  // meta class of the first edited object
    std::size_t objectCount = 0;
    bool db2zOS = false;  // the model targets DB2 for z/OS
};

struct PhysicalRowEditor {
    int kind = 0;  // editorKind; 0: the property gets no row
    ChoiceSource source = ChoiceSource::none;
    std::uint32_t objectType = 0;      // modelObjects: the meta class listed
    std::vector<std::string> choices;  // fixed texts, keyword entries or leading dataspace entries
    bool operator==(const PhysicalRowEditor&) const = default;
};

PhysicalRowEditor physicalRowEditor(std::uint32_t propertyId, const PhysicalRowFacts& facts);

// The data-space rows and the flag each sets for "default": 737 Dataspace
// (758), 738 TextImage Filegroup (759), 757 Filestream Dataspace (760); 0
// for any other property.
std::uint32_t useDefaultFlagOf(std::uint32_t propertyId);
// Whether a data-space row's picked text means the database's default.
bool meansDefaultDataspace(const std::string& text);

// Whether the whole text is a number the row's editor reads: digits after
// an optional sign, and, where the kind takes them, one size letter at the
// end, its keyword ("UNLIMITED", "NONE", "AUTOMATIC") or a percentage. An
// empty text (no value) passes.
bool isNumberTextOfKind(int kind, const std::string& text);

}  // namespace qm::pages::grids
