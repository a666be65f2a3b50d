#pragma once
// The process-wide cache of the meta filters that say whether an object type
// or property exists in a database kind. A filter is built on the first
// request for its key and kept until destroy() or the end of the process;
// callers borrow it and never delete it. Used on the user-interface thread.

#include <cstdint>
#include <map>

#include "opf/meta_filter.h"

namespace nbx {

class NBXModelFilters {
public:
    // The one cache, made on first use.
    static NBXModelFilters& instance();

    NBXModelFilters(const NBXModelFilters&) = delete;
    NBXModelFilters& operator=(const NBXModelFilters&) = delete;
    ~NBXModelFilters();

    // Key: a database kind (the kind's elements without internal and
    // deprecated ones), or 1006 Database Object (the elements whose own
    // attribute 1006 is true). The cache keeps the filter.
    const opf::meta_filter* metaFilter(std::uint32_t key) const;
    // Deletes every cached filter; later requests build them again.
    void destroy();

private:
    NBXModelFilters() = default;

    mutable std::map<std::uint32_t, opf::meta_filter_ptr> filters_;
};

}  // namespace nbx
