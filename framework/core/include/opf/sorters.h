#pragma once
// Ready-made object sorters and the name orders of the meta model. Every
// sorter is a strict weak order usable with std::sort (through
// opf::object_sorter): do_it(a, b) is true when a comes before b, and objects
// with equal keys are equivalent (no tie-break).
//
// The name sorters build each object's key once and keep it in a cache that
// lives as long as the sorter: a key stays what it was when first built, even
// when the object is renamed, until `clear` is called. A cache entry is
// never handed to another object that happens to get the same address after
// the first one was freed: each entry remembers the object's id, model and
// the model's GUID, and is rebuilt when they no longer match.
//
// Sorting runs on one thread at a time (the user-interface thread), as the
// names come from the shared buffer of fast_unsafe_object_name.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "opf/filter.h"
#include "opf/guid.h"

namespace opf {

class meta_composition;
class meta_object;
class meta_property;
class model;

// Sort keys of objects by address, each checked against the identity of the
// object it was built for. Copying copies the keys; moving takes them over
// and leaves the source empty.
class object_key_cache {
public:
    using key_maker = void (*)(const object* o, std::string& key);

    object_key_cache() = default;
    object_key_cache(const object_key_cache&) = default;
    object_key_cache& operator=(const object_key_cache&) = default;
    object_key_cache(object_key_cache&& other) noexcept;
    object_key_cache& operator=(object_key_cache&& other) noexcept;

    // The object's key: the cached one when it was built for this very
    // object, else a new one made by `make` and stored. The reference stays
    // valid until the entry is rebuilt or the cache is cleared. A null
    // object's key is empty and is not stored.
    const std::string& key(const object* o, key_maker make);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct identity {
        std::uint32_t id = 0;
        const model* owner_model = nullptr;
        guid model_guid{};
        bool operator==(const identity&) const = default;
    };
    struct entry {
        identity who;
        std::string key;
    };
    static identity identity_of(const object* o);

    std::unordered_map<const object*, entry> entries_;
};

// Base of the sorters that order objects by one cached text key.
class cached_key_sorter : public sorter {
public:
    // Empties the key cache (const: the cache is not part of the order's value).
    void clear() const { cache_.clear(); }
    std::size_t cached_keys() const { return cache_.size(); }

protected:
    explicit cached_key_sorter(object_key_cache::key_maker make) : make_(make) {}
    const std::string& key(const object* o) const { return cache_.key(o, make_); }

private:
    object_key_cache::key_maker make_;
    mutable object_key_cache cache_;
};

// By name, byte-wise and case-sensitive ("Zeta" before "alpha").
class obj_sort_name : public cached_key_sorter {
public:
    obj_sort_name();
    bool do_it(const object* a, const object* b) const override;
};

// By name, ignoring ASCII case ("alpha" before "Zeta"; "AB" and "ab" equivalent).
class obj_sort_name_no_case : public cached_key_sorter {
public:
    obj_sort_name_no_case();
    bool do_it(const object* a, const object* b) const override;
};

// By "owner.name", ignoring case; a missing owner gives an empty name.
class owner_obj_sort_name_no_case : public cached_key_sorter {
public:
    owner_obj_sort_name_no_case();
    bool do_it(const object* a, const object* b) const override;
};

// By "owner's owner.owner.name", ignoring case.
class owner_owner_obj_sort_name_no_case : public cached_key_sorter {
public:
    owner_owner_obj_sort_name_no_case();
    bool do_it(const object* a, const object* b) const override;
};

// By the names of the three owners above the object, outermost first, and
// the object's name, joined with ".", ignoring case.
class owner_owner_owner_obj_sort_name_no_case : public cached_key_sorter {
public:
    owner_owner_owner_obj_sort_name_no_case();
    bool do_it(const object* a, const object* b) const override;
};

// By the full path name (object_full_path_name without stop object or
// quotes), ignoring case.
class obj_sort_full_path_name_no_case : public cached_key_sorter {
public:
    obj_sort_full_path_name_no_case();
    bool do_it(const object* a, const object* b) const override;
};

// By the name of the object's meta type (in its model's instance meta
// model), byte-wise; objects of one type are equivalent. The names are
// cached by meta type id.
class obj_sort_by_type_name : public sorter {
public:
    bool do_it(const object* a, const object* b) const override;
    void clear() const { names_.clear(); }

private:
    const std::string& type_name(const object* o) const;
    mutable std::unordered_map<std::uint32_t, std::string> names_;
};

// By meta type id, then by position among the owner's children of that type
// (the owners may differ). A null object comes first; an object without an
// owner counts as position -1.
class obj_sort_order : public sorter {
public:
    bool do_it(const object* a, const object* b) const override;
};

// Name order of meta objects: by display name when `display_name` is set,
// else by name; byte-wise when `case_sensitive`, else ignoring ASCII case.
// Keys are cached per meta object (checked against its id); `clear` empties
// the cache. Copying copies the cache, moving takes it over.
class meta_obj_sort_name {
public:
    explicit meta_obj_sort_name(bool case_sensitive = false, bool display_name = false)
        : case_sensitive_(case_sensitive), display_name_(display_name) {}
    meta_obj_sort_name(const meta_obj_sort_name&) = default;
    meta_obj_sort_name& operator=(const meta_obj_sort_name&) = default;
    meta_obj_sort_name(meta_obj_sort_name&& other) noexcept;
    meta_obj_sort_name& operator=(meta_obj_sort_name&& other) noexcept;

    bool operator()(const meta_object* a, const meta_object* b) const;
    void clear() const { keys_.clear(); }

private:
    struct entry {
        std::uint32_t id = 0;
        std::string key;
    };
    const std::string& key(const meta_object* m) const;

    bool case_sensitive_;
    bool display_name_;
    mutable std::unordered_map<const meta_object*, entry> keys_;
};

// Name orders without a cache: byte-wise when `case_sensitive`, else
// ignoring ASCII case.
class meta_object_name_sorter {
public:
    explicit meta_object_name_sorter(bool case_sensitive = true) : case_sensitive_(case_sensitive) {}
    bool operator()(const meta_object* a, const meta_object* b) const;

private:
    bool case_sensitive_;
};

class meta_property_name_sorter {
public:
    explicit meta_property_name_sorter(bool case_sensitive = true) : case_sensitive_(case_sensitive) {}
    bool operator()(const meta_property* a, const meta_property* b) const;

private:
    bool case_sensitive_;
};

// By display name when `display_name` is set, else by name.
class meta_composition_name_sorter {
public:
    explicit meta_composition_name_sorter(bool case_sensitive = true, bool display_name = false)
        : case_sensitive_(case_sensitive), display_name_(display_name) {}
    bool operator()(const meta_composition* a, const meta_composition* b) const;

private:
    bool case_sensitive_;
    bool display_name_;
};

}  // namespace opf
