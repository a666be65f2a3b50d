#pragma once
// NBXCompare: the data-modelling compare over the framework's compare
// engine: which types are compared first and which rules decide matches,
// differences and order. compareSqlText is the comparison of SQL texts the
// rules share.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace opf {
class compare;
class meta_filter;
class meta_types_filter;
class model;
}  // namespace opf

namespace nbx {

class NBXModelToDatabaseCompare;

class NBXCompare {
public:
    NBXCompare() = delete;

    struct Options {
        bool compareWithDatabase = false;      // the right side is a model read from a database
        bool matchUsingOwners = false;         // schema-owned objects match only within like-named schemas
        bool caseSensitive = false;            // names compare exactly
        bool normalizeSqlText = false;         // SQL texts compare without case and layout
        bool localPropertiesOnly = false;      // hide properties neither side holds itself
        bool matchRelationsByContent = false;  // relations match by their ends and columns only
    };
    using IdMap = std::multimap<std::uint32_t, std::uint32_t>;
    using InstanceSelection = std::map<std::uint32_t, std::vector<std::uint32_t>>;

    // An engine over the two models with the domain's order and rules, which
    // has compared them. The maps, the mapping, the auxiliary compare and
    // the conversion model are borrowed by the rules: they must outlive it.
    static std::shared_ptr<opf::compare> createCompare(
        const opf::model* left, const opf::model* right, const opf::meta_types_filter& types, const Options& options,
        NBXModelToDatabaseCompare* databaseMapping = nullptr, IdMap* leftToRight = nullptr,
        IdMap* rightToLeft = nullptr, const InstanceSelection* selection = nullptr, IdMap* datatypeIdMap = nullptr,
        opf::compare* auxiliary = nullptr, opf::model* conversionModel = nullptr);

    // The object types and properties to compare between a model of
    // `firstKind` and one of `secondKind` (0: no database kind): what both
    // kinds hold, with the modelling concepts unless `databaseObjectsOnly`,
    // the script, graphics and inheritance types as asked, never what the
    // compare skips, always what the user defined. The caller owns it.
    static std::unique_ptr<opf::meta_filter> compareFilter(std::uint32_t firstKind, std::uint32_t secondKind,
                                                           bool databaseObjectsOnly, bool includeScriptTypes,
                                                           bool includeGraphicsTypes, bool includeInheritsRelated);

    // The order in which the children of a node are compared, by meta type.
    static const std::vector<std::uint32_t>& metaObjectOrder();

    // True only while createCompare runs a model-to-model comparison.
    static bool modelToModelCompareRunning();

private:
    static void defineRules(opf::compare& engine, const opf::model* left, const opf::model* right,
                            const opf::meta_types_filter& types, const Options& options,
                            NBXModelToDatabaseCompare* databaseMapping, IdMap* leftToRight, IdMap* rightToLeft,
                            const InstanceSelection* selection, IdMap* datatypeIdMap, opf::compare* auxiliary,
                            opf::model* conversionModel);
};

// Equal texts after double quotes and comments are dropped; with
// `normalise`, runs of white space between tokens and letter case do not
// count either, while white space that splits a word on one side only does.
bool compareSqlText(bool normalise, const std::string& first, const std::string& second);

}  // namespace nbx
