#include "physical_row_editors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "grid_apply_rules.h"

namespace qm::pages::grids {
namespace {

constexpr std::uint32_t kIndexMetaClass = 11;
constexpr std::uint32_t kIndexTemplateMetaClass = 96;

bool isIndexOrIndexTemplate(std::uint32_t type) { return type == kIndexMetaClass || type == kIndexTemplateMetaClass; }

bool isListed(std::initializer_list<std::uint32_t> ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

PhysicalRowEditor textEditor(int kind) { return {kind, ChoiceSource::none, 0, {}}; }
PhysicalRowEditor keywordEditor(int kind, const char* word) { return {kind, ChoiceSource::fixed, 0, {word}}; }
PhysicalRowEditor pickList(std::vector<std::string> texts) {
    return {editorKind::dropList, ChoiceSource::fixed, 0, std::move(texts)};
}
PhysicalRowEditor modelObjectsEditor(std::uint32_t type) { return {editorKind::reference, ChoiceSource::modelObjects, type, {}}; }
PhysicalRowEditor sourcedEditor(ChoiceSource source, std::vector<std::string> leading = {}) {
    return {editorKind::reference, source, 0, std::move(leading)};
}

std::optional<PhysicalRowEditor> fixedPickList(std::uint32_t id, const PhysicalRowFacts& facts) {
    switch (id) {
    case 63: return pickList({"", "CACHE", "NOCACHE", "CACHE READS"});
    case 127: return pickList({"", "LOGGING", "NOLOGGING"});
    case 128: return pickList({"", "LOCAL", "DICTIONARY"});
    case 129: return pickList({"", "AUTOALLOCATE", "UNIFORM"});
    case 130: return pickList({"", "AUTO", "MANUAL"});
    case 150: return pickList({"", "KEEP", "RECYCLE", "DEFAULT"});
    case 410: return pickList({"", "ON", "OFF"});
    case 420: return pickList({"", "BIGFILE", "SMALLFILE"});
    case 423: return pickList({"", "ON", "OFF"});
    case 425: return pickList({"", "GUARANTEE", "NOGUARANTEE"});
    case 901:
        // EBCDIC is a DB2 for z/OS encoding only.
        return facts.db2zOS ? pickList({"", "ASCII", "EBCDIC", "UNICODE"}) : pickList({"", "ASCII", "UNICODE"});
    case 1350: return pickList({"NONE", "ROW", "PAGE"});
    default: return std::nullopt;
    }
}

std::optional<PhysicalRowEditor> referenceEditor(std::uint32_t id, const PhysicalRowFacts& facts) {
    switch (id) {
    case 131:
    case 850:
    case 851: return modelObjectsEditor(37);
    case 620: return modelObjectsEditor(174);
    case 621: return sourcedEditor(ChoiceSource::collations);
    case 738: return modelObjectsEditor(192);
    case 737: return sourcedEditor(ChoiceSource::dataspaces, {"\"default\""});
    case 757:
        return sourcedEditor(ChoiceSource::dataspaces,
                          {isIndexOrIndexTemplate(facts.firstType) ? "\"NULL\"" : "\"default\""});
    case 748: return modelObjectsEditor(344);
    case 902: return modelObjectsEditor(231);
    case 946: return modelObjectsEditor(224);
    case 951: return modelObjectsEditor(19);
    case 979: return modelObjectsEditor(236);
    case 445: return sourcedEditor(ChoiceSource::indexes);
    case 385:
    case 433:
        if (facts.objectCount == 1 && facts.firstType == kIndexMetaClass) return sourcedEditor(ChoiceSource::tableColumns);
        return PhysicalRowEditor{};
    default: return std::nullopt;
    }
}

}  // namespace

PhysicalRowEditor physicalRowEditor(std::uint32_t id, const PhysicalRowFacts& facts) {
    if (isListed({69, 72, 153, 179, 180, 182, 186, 189, 409, 415, 419, 432, 434, 444, 625, 642, 690, 692, 693, 694,
                695, 696, 697, 699, 768, 769, 770, 772, 827, 897, 898, 899, 900, 953, 955, 956, 984, 985},
               id))
        return textEditor(editorKind::check);
    if (id == 146 && isIndexOrIndexTemplate(facts.firstType)) return {};
    if (isListed({71, 73, 122, 124, 145, 146, 147, 148, 160, 161, 168, 185, 187, 623, 624, 626, 644, 645, 698, 983}, id))
        return textEditor(editorKind::numEdit);
    if (isListed({70, 119, 125, 792, 793, 949}, id)) return textEditor(editorKind::numKMEdit);
    if (isListed({438, 790, 791, 794, 957}, id)) return textEditor(editorKind::numKMGTEdit);
    if (id == 947) return textEditor(editorKind::numKEdit);
    if (id == 958) return textEditor(editorKind::sizeOrPercent);
    if (id == 691) return textEditor(editorKind::oneTo100);
    if (isListed({474, 638, 639, 641, 672, 771, 952, 954, 980, 981}, id)) return textEditor(editorKind::edit);
    if (id == 123) return keywordEditor(editorKind::numOrUnlimited, "UNLIMITED");
    if (id == 959) return keywordEditor(editorKind::sizeOrNone, "NONE");
    if (id == 950) return keywordEditor(editorKind::sizeOrAutomatic, "AUTOMATIC");
    if (isListed({597, 622, 640, 643, 773, 948, 964, 982}, id))
        return {editorKind::dropList, ChoiceSource::translated, 0, {}};
    if (auto list = fixedPickList(id, facts)) return *list;
    if (auto reference = referenceEditor(id, facts)) return *reference;
    return {};
}

std::uint32_t useDefaultFlagOf(std::uint32_t propertyId) {
    switch (propertyId) {
    case 737: return 758;
    case 738: return 759;
    case 757: return 760;
    default: return 0;
    }
}

bool meansDefaultDataspace(const std::string& text) {
    return text.empty() || text == "\"default\"" || text == "\"NULL\"";
}

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Digits after an optional sign, then at most one of the letters.
bool isSignedNumber(std::string_view text, std::string_view letters) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (!text.empty() && letters.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
    return allDigits(text);
}

}  // namespace

bool isNumberTextOfKind(int kind, const std::string& text) {
    if (text.empty()) return true;
    switch (kind) {
    case editorKind::numEdit:
    case editorKind::edit:
    case editorKind::oneTo100: return isSignedNumber(text, "");
    case editorKind::numKMEdit: return isSignedNumber(text, "KM");
    case editorKind::numKEdit: return isSignedNumber(text, "K");
    case editorKind::numKMGTEdit: return isSignedNumber(text, "KMGT");
    case editorKind::numOrUnlimited: return text == "UNLIMITED" || isSignedNumber(text, "");
    case editorKind::sizeOrNone: return text == "NONE" || isSignedNumber(text, "KMGT");
    case editorKind::sizeOrAutomatic: return text == "AUTOMATIC" || isSignedNumber(text, "KMGT");
    case editorKind::sizeOrPercent: {
        std::string_view view(text);
        constexpr std::string_view percent = "PERCENT";
        if (view.size() > percent.size() && view.substr(view.size() - percent.size()) == percent) {
            view.remove_suffix(percent.size());
            while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
            return allDigits(view);
        }
        return isSignedNumber(view, "KMG");
    }
    default: return true;
    }
}

}  // namespace qm::pages::grids
