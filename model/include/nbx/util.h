#pragma once
// Small services the whole domain library uses: numbers with a size letter
// (2M is 2 times 1024 times 1024), the program's folder and file names, the
// display text of one property value, and the rewriting of whole words in SQL
// text when an object it names is renamed.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace opf {
class abstract_property;
class meta_property;
class model;
class object;
}  // namespace opf

namespace nbx {

class NBXUtil {
public:
    NBXUtil() = delete;

    // Reads a number with an optional size letter: the letters of `modifiers`
    // are searched in order, the text is cut at the first found, and its start
    // read as a signed decimal number (blanks and a sign first; no digits read
    // as 0) multiplied by 1024 per step of K, M, G, T. -1 for an empty text,
    // and also for a number whose digits or product do not fit 64 bits.
    static std::int64_t interpretModifiedNumber(std::string text, std::string modifiers);
    // The same, except that a number whose digits or product do not fit 64
    // bits gives nullopt instead of -1, so that a caller can refuse it.
    static std::optional<std::int64_t> readModifiedNumber(std::string text, const std::string& modifiers);

    // The number with the largest letter of `modifiers` that divides it
    // exactly (negative numbers never get one); the shown number and letter
    // go to the pointers when given (0 and NUL first).
    static std::string modifiedNumberBestDisplayString(std::int64_t value, std::string modifiers,
                                                       std::int64_t* shownNumber = nullptr,
                                                       char* shownLetter = nullptr);

    // The folder of the running program, ending in '/'.
    static std::string getApplicationCurrentDirectory();
    static bool fileExists(const char* path);
    // The file name without folder and extension; empty for a null path.
    static std::string fileNameProper(const char* path);
    // The effective Boolean value; false when unset.
    static bool boolProp(const opf::object* o, std::uint32_t property_id);
};

// The display text of one value of a property, as change descriptions and
// object filters show it: strings as they are, references by the object's
// name, translated values by their display text, numbers with a size letter.
std::string propertyValueDisplayText(const opf::meta_property& property, const opf::abstract_property& value,
                                     opf::model* m, std::uint32_t type);

// One spelling to find and the spelling to put in its place.
using replacement_pair = std::pair<std::string, std::string>;
using replacement_list = std::vector<replacement_pair>;

// Every spelling of a qualified name whose part `renamed` changed from
// `oldPart` to `parts[renamed]`: each part plain or enclosed in `quote`.
void buildQualifiedNameReplacements(replacement_list& list, const std::vector<std::string>& parts,
                                    const std::string& oldPart, std::size_t renamed, std::size_t depth,
                                    const std::string& quote);
// Replaces, pair by pair, every whole-word occurrence (letters compared
// ignoring case) of the first spelling by the second; true when the text changed.
bool replaceWholeWords(std::string& text, const replacement_list& list);
// Whether `word`, found at `position`, stands as a whole word: no letter,
// digit or underscore just before or after it.
bool isWholeWordAt(const std::string& text, const std::string& word, std::size_t position);

}  // namespace nbx
