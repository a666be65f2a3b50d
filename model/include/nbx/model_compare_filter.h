#pragma once
// NBXModelCompareFilter: what a comparison between two models looks at, kept
// in a Model Compare Filter object (183): the object types and properties
// ("Meta Types"), the chosen objects per type ("Instances") and four options
// that decide which types are offered at all. A model keeps such filters at
// its top level, and each model source owns one for the comparison with its
// source model. Every function is static; the object is the only state.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "opf/meta_types_filter.h"

namespace opf {
class meta_filter;
class object;
}  // namespace opf

namespace nbx {

class NBXModelCompareFilter {
public:
    NBXModelCompareFilter() = delete;

    // Object ids chosen for comparison, per object type.
    using Instances = std::map<std::uint32_t, std::vector<std::uint32_t>>;

    // What decides the types a filter offers: the database kind of the
    // filter's model, the target kind of its model source (0 outside one)
    // and the four options of the filter.
    struct FilterSettings {
        std::uint32_t kind = 34;
        std::uint32_t targetKind = 0;
        bool onlyDatabaseObjects = false;
        bool scriptRelated = false;
        bool graphicsRelated = true;
        bool inheritsRelated = false;

        bool operator==(const FilterSettings&) const = default;
    };

    static bool isModelCompareFilter(std::uint32_t type);
    static bool isModelCompareFilter(const opf::object* o);

    // A copy of the top item of "Meta Types"; an empty item (type 0) for a
    // null object or one without the property.
    static opf::meta_types_filter::filter_item metaTypes(const opf::object* o);
    // A copy of "Instances"; empty for a null object or one without it.
    static Instances idMap(const opf::object* o);

    // The compare meta filter for the filter's settings; with
    // `ignoreOnlyDatabaseObjects` the modelling concepts stay in even when the
    // filter asks for database objects only. Null for a null object.
    static std::unique_ptr<opf::meta_filter> metaModelFilter(const opf::object* o, bool ignoreOnlyDatabaseObjects);

    // The filter's settings as they are now (the graphics option reads true
    // until the filter sets it).
    static FilterSettings readFilterSettings(const opf::object* o);
    // Brings "Meta Types" up to date after the settings changed from
    // `before` to `now` (an option of the filter, or the target kind of its
    // model source): the user's choices stay for what was offered before and
    // still is, what is no longer offered goes, what is newly offered comes
    // in. Answers the set of "Meta Types".
    [[nodiscard]] static bool rebuildMetaTypes(opf::object* o, const FilterSettings& now, const FilterSettings& before);

private:
    static bool readMetaTypes(const opf::object* o, opf::meta_types_filter& out);
    static bool readInstances(const opf::object* o, Instances& out);
};

}  // namespace nbx
