#pragma once
// The editor kinds of grid rows and the rules that turn an edited cell's
// text into one undoable change of all the row's objects: numbers with the
// size letters K, M, G and T, the keywords "UNLIMITED", "NONE" and
// "AUTOMATIC" (-1), percentages stored negated, and choice texts. An empty
// text takes the property's local value away rather than storing 0.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace qm::pages::grids {

using selection = std::vector<opf::object*>;

// The numeric code of a row's editor: which item, which in-place edit and
// accepted characters, which apply rule. The page grids share the codes.
namespace editorKind {
inline constexpr int numEdit = 32951;          // "GridNumEdit"
inline constexpr int edit = 32954;             // "GridEdit"
inline constexpr int numKMEdit = 32955;        // "GridNumKMEdit"
inline constexpr int combo = 32956;            // "GridCombo"
inline constexpr int numOrUnlimited = 32957;   // "GridNumOrUnlimitedCombo"
inline constexpr int numKMGTEdit = 32958;      // "GridNumKMGTEdit"
inline constexpr int sizeOrPercent = 33203;
inline constexpr int sizeOrNone = 33204;
inline constexpr int numKEdit = 33323;         // "GridNumKEdit"
inline constexpr int sizeOrAutomatic = 33324;
inline constexpr int oneTo100 = 33330;
inline constexpr int check = 52523;
inline constexpr int dropList = 52529;         // a list of choices, no typing
inline constexpr int reference = 52540;        // a list of objects, no typing
}  // namespace editorKind

// The characters an edit of the kind takes; null: any.
const char* acceptedCharacters(int kind);
// Whether the kind's value is typed text (applied when the edit ends).
bool isTextKind(int kind);
// The kind's check of the whole text after a keystroke or a paste: at most
// one size letter and only at the end, or the 1 to 100 range.
bool acceptsWholeText(int kind, const std::string& text);
// Whether the text's leading whole number lies between 1 and 100.
bool leadsWithOneTo100(const std::string& text);

// Set when a grid edit took a keystroke or a text since it last got the
// focus; shared by every grid edit (one has the focus at a time).
bool valueTyped();
void setValueTyped(bool typed);

// Maximum and minimum are 64-bit; no limit is -9999. True when nothing
// needed changing or the change was made; false when it was refused.
bool applyNumericText(const selection& objects, const std::string& text, std::uint32_t propertyId,
                      bool allowSuffixes, std::int64_t maximum, std::int64_t minimum);
bool applyNumberWithSuffixes(const selection& objects, const std::string& text, std::uint32_t propertyId);
bool applyComboText(const selection& objects, const std::string& text, std::uint32_t propertyId);
bool applyNumberOrUnlimited(const selection& objects, const std::string& text, std::uint32_t propertyId);
bool applySizeOrNone(const selection& objects, const std::string& text, std::uint32_t propertyId);
bool applySizeOrAutomatic(const selection& objects, const std::string& text, std::uint32_t propertyId);
bool applySizeOrPercent(const selection& objects, const std::string& text, std::uint32_t propertyId);

// The rule of a text kind applied to the text; a kind without a rule
// changes nothing and answers false. The 1 to 100 kind answers false for a
// text out of range (its caller tells the user).
bool applyTextOfKind(int kind, const selection& objects, const std::string& text, std::uint32_t propertyId);

}  // namespace qm::pages::grids
