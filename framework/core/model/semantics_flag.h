#pragma once
// The framework's semantics-suspended flag itself, which framework's
// accessors read and write (model/framework.cpp). Every run of a hook sets
// and restores it, and many hooks do less work than reaching it through
// framework::instance() and the virtual accessors, so the framework's own
// code reaches it here. Internal to the framework library.

namespace opf::detail {

extern bool semantics_suspended_flag;

// Sets the flag for its lifetime (when `Sets`) and restores the value it
// found on every way out, exceptions included.
template <bool Sets>
class semantics_flag_scope {
public:
    semantics_flag_scope() : saved_(semantics_suspended_flag) { semantics_suspended_flag = true; }
    ~semantics_flag_scope() { semantics_suspended_flag = saved_; }
    semantics_flag_scope(const semantics_flag_scope&) = delete;
    semantics_flag_scope& operator=(const semantics_flag_scope&) = delete;

private:
    bool saved_;
};

template <>
class semantics_flag_scope<false> {};

}  // namespace opf::detail
