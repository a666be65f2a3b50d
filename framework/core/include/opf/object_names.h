#pragma once
// Names of objects as users see them: the Name property, or, while the
// compare engine has the name cache switched on, the name each object had
// when the cache was refreshed.

#include <string>

namespace opf {

class object;

// The object's name in one shared buffer that the next call overwrites:
// callers that keep the name copy it (or use object_name). Empty for a null
// object or one without a name. While the name cache is on, the object's
// cached name itself, without any property lookup or hook.
const std::string& fast_unsafe_object_name(const object* o);
std::string object_name(const object* o);

// The process-wide name-cache switch of the compare engine.
bool name_cache_enabled();
void set_name_cache_enabled(bool on);

// Sets the name-cache switch for its lifetime and restores the value it found
// on every way out, exceptions included: a compare that fails half-way must
// not leave every later name lookup answering stale cached names.
class name_cache_scope {
public:
    explicit name_cache_scope(bool on = true) : saved_(name_cache_enabled()) { set_name_cache_enabled(on); }
    ~name_cache_scope() { set_name_cache_enabled(saved_); }
    name_cache_scope(const name_cache_scope&) = delete;
    name_cache_scope& operator=(const name_cache_scope&) = delete;

private:
    bool saved_;
};
// Sets the cached name of the object and of its whole sub-tree.
void refresh_cached_names(object* root);

}  // namespace opf
