#pragma once
// What the window's perspective and model subset pages ask of the display
// model when they offer choices: which types and properties can be drawn on
// a diagram, the text of a display option, where an entry stands in its
// perspective, and a model subset's Attached Types.

#include <cstdint>
#include <string>

namespace opf {
class object;
}  // namespace opf

namespace nbx::diagrams {

class NBXDisplayChoices {
public:
    NBXDisplayChoices() = delete;

    // Whether a property of an object type may be shown inside its symbol.
    static bool propertyCanBeDisplayed(std::uint32_t property_id);
    // Types that never get a symbol or a row of their own.
    static bool typeIsNotDrawn(std::uint32_t type);
    // Tables, views and materialized views.
    static bool isTableOrView(std::uint32_t type);
    // Template types (table, column, ... templates).
    static bool isTemplateType(std::uint32_t type);
    // The text of a display option kind (1 key icon, 2 key designator, 3 Barker primary-key mark).
    static std::string optionName(std::int32_t kind);
    // The entry knows what it shows (its type, property or option).
    static bool hasKey(const opf::object* entry);
    // A Displayed Child Type owned by a perspective or template, or an entry
    // of such a type.
    static bool isTopLevel(const opf::object* entry);
    // The diagram the entry belongs to; null for a template's entries.
    static opf::object* modelView(const opf::object* entry);

    // A model subset's Attached Type for the object type; null when none.
    static opf::object* attachedType(const opf::object* subset, std::uint32_t type);
    // Makes the subset's Attached Type for the object type; null when refused.
    static opf::object* createAttachedType(opf::object* subset, std::uint32_t type);
    static bool subsetContains(const opf::object* subset, const opf::object* o);
    // The object leaves the subset (and its diagrams); true when it was not in it.
    [[nodiscard]] static bool removeFromSubset(opf::object* subset, const opf::object* o);
};

}  // namespace nbx::diagrams
