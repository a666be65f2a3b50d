#pragma once
// Names of objects as users see them: the Name property, or, while the
// compare engine has the name cache switched on, the name each object had
// when the compare took the names of its trees.

#include <cstddef>
#include <string>
#include <unordered_map>

namespace opf {

class object;

// The names of the objects of one or more sub-trees as they were when taken.
// Held by whoever switches the cache on (a compare, for its run), not by the
// objects: most objects are never compared.
class cached_names {
public:
    // Takes the names of the object and of its whole sub-tree (again).
    void refresh(object* root);
    // The name taken for the object; empty for one whose name was not taken.
    const std::string& name_of(const object* o) const;
    std::size_t size() const { return names_.size(); }

private:
    std::unordered_map<const object*, std::string> names_;
};

// The object's name in one shared buffer that the next call overwrites:
// callers that keep the name copy it (or use object_name). Empty for a null
// object or one without a name. While the name cache is on with a list of
// names, the name taken in that list, without any property lookup or hook.
const std::string& fast_unsafe_object_name(const object* o);
std::string object_name(const object* o);

// The process-wide name-cache switch of the compare engine, and the list of
// names it answers from (none: names are read as usual).
bool name_cache_enabled();
void set_name_cache_enabled(bool on);
const cached_names* cached_name_list();
void set_cached_name_list(const cached_names* names);

// Sets the name-cache switch (and with a list, the list it answers from) for
// its lifetime and restores what it found on every way out, exceptions
// included: a compare that fails half-way must not leave every later name
// lookup answering stale cached names, nor one pointing at a list gone.
class name_cache_scope {
public:
    explicit name_cache_scope(bool on = true) : saved_(name_cache_enabled()), saved_names_(cached_name_list()) {
        set_name_cache_enabled(on);
    }
    explicit name_cache_scope(const cached_names& names) : name_cache_scope(true) { set_cached_name_list(&names); }
    ~name_cache_scope() {
        set_cached_name_list(saved_names_);
        set_name_cache_enabled(saved_);
    }
    name_cache_scope(const name_cache_scope&) = delete;
    name_cache_scope& operator=(const name_cache_scope&) = delete;

private:
    bool saved_;
    const cached_names* saved_names_;
};

}  // namespace opf
