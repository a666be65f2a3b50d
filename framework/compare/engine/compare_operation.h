#pragma once
// Marks one operation of the compare engine. Nodes taken out of the tree
// while operations run are freed when the outermost one ends (also when it
// ends by an exception), so that no walk over a snapshot of children meets a
// freed node, and the engine is kept alive for the operation's length even
// when an observer drops the last reference to it.

#include <memory>

#include "opf/compare_impl.h"

namespace opf {

class compare_impl::operation_scope {
public:
    explicit operation_scope(compare_impl& engine) : engine_(engine), keep_alive_(engine.weak_from_this().lock()) {
        ++engine_.operation_depth_;
    }
    ~operation_scope() {
        if (--engine_.operation_depth_ == 0) engine_.flush_retired();
    }
    operation_scope(const operation_scope&) = delete;
    operation_scope& operator=(const operation_scope&) = delete;

private:
    compare_impl& engine_;
    std::shared_ptr<compare_impl> keep_alive_;
};

}  // namespace opf
