#pragma once
// The object types a model can hold, each with the chain of types that
// contains it from the model down ("Table.Column"): what the explorer list
// wizard and Find offer to choose an object type by where it lives.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class meta_filter;
class model;
}  // namespace opf

namespace nbx {

struct NBXTypePath {
    // The meta-class ids from the Model type (1) down to the type.
    std::vector<std::uint32_t> types;
    // The display names of the types below the Model, joined by ".".
    std::string text;
};

class NBXTypePaths {
public:
    NBXTypePaths() = delete;

    // Every type reachable from the Model type through child types, by each
    // chain of owners that reaches it (the columns of tables and those of
    // materialized views are two chains), no type twice in one chain; the
    // children of a type in the order of their display names. A type the
    // filter (when given) refuses is left out with everything below it, and
    // so are abstract types, singleton property holders, graphics templates
    // and database versions.
    static std::vector<NBXTypePath> containmentPaths(opf::model* m, const opf::meta_filter* filter);
};

}  // namespace nbx
