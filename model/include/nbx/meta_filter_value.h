#pragma once
// Datatype 20 "Meta Filter": a tree of meta types with the property ids kept
// for each (the compare engine's meta types filter), held as a value.

#include "opf/meta_types_filter.h"

namespace nbx {

struct NBXMetaFilter {
    opf::meta_types_filter filter;

    bool operator==(const NBXMetaFilter& other) const { return filter == other.filter; }
};

}  // namespace nbx
