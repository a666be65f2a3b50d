#pragma once
// Transaction summaries: a span of the change history summed up as net
// changes per object. Objects that exist now and did not before the span are
// created, objects that existed before and are gone are deleted, and objects
// that existed throughout and changed are modified; deleted and modified
// objects also tell the values they had before the span (their original
// values). Repeated changes of one object collapse into one detail, and an
// object created and deleted inside the span is not in the summary at all.
//
// Summaries come from the model (transaction_delta, last_delta, make_delta)
// and are read-only. A summary owns its details; it points at objects and at
// values that the objects and the history's messages hold, so it is valid
// only while the summed-up messages are still in the history (or on the redo
// list) and the objects exist.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace opf {

class abstract_property;
class delta_detail;
class detail_base_original_properties;
class meta_property;
class object;

// What a detail says about its object.
namespace detail_kind {
inline constexpr int deleted = 0;
inline constexpr int created = 1;
inline constexpr int modified = 2;
}  // namespace detail_kind

// A change of position, owned by the detail that lists it. -1 means absent.
// For a child-order change: the child, its position before the span, its
// position after. For an inherits-from change: the entry, its index in the
// original list (-1: added), its index in the current list (-1: removed).
struct position_change {
    opf::object* object = nullptr;
    std::int32_t original_position = -1;
    std::int32_t final_position = -1;
};

class delta {
public:
    // The roots of the deleted trees: deleted objects whose owner before the
    // span was not itself deleted in it.
    virtual std::vector<delta_detail*> deleted() const = 0;
    // The roots of the created trees: created objects whose owner was not
    // itself created in the span.
    virtual std::vector<delta_detail*> created() const = 0;
    // Every modified object (a flat list).
    virtual std::vector<delta_detail*> modified() const = 0;

protected:
    delta() = default;
    delta(const delta&) = default;
    delta& operator=(const delta&) = default;
    // Summaries are freed by opf::delete_delta, by their last shared pointer
    // or by the model that caches them, never by their readers.
    virtual ~delta() = default;
};

class delta_detail {
public:
    // detail_kind::deleted, created or modified.
    virtual int kind() const = 0;
    // A deleted object's original name ("<unknown name>" without one); the
    // current name of a created or modified object.
    virtual std::string object_name() const = 0;
    virtual std::uint32_t object_type() const = 0;
    virtual std::uint32_t object_id() const = 0;
    // The summary that owns the detail.
    virtual opf::delta* delta() const = 0;

protected:
    delta_detail() = default;
    delta_detail(const delta_detail&) = default;
    delta_detail& operator=(const delta_detail&) = default;
    virtual ~delta_detail() = default;
};

// A created object's detail is a delta_detail and a detail_create.
class detail_create {
public:
    // The detail of the created owner when the object was created under an
    // owner that was itself created in the span; null otherwise.
    virtual delta_detail* parent() const = 0;
    // The details of objects created in the span under this one, by id.
    virtual std::vector<delta_detail*> children() const = 0;

protected:
    detail_create() = default;
    detail_create(const detail_create&) = default;
    detail_create& operator=(const detail_create&) = default;
    virtual ~detail_create() = default;
};

// Lets a user adapt the original values a detail reports.
class original_properties_semantics {
public:
    virtual ~original_properties_semantics() = default;
    // `value` is a copy the caller owns, or null when there is no original
    // value. Return `value` itself, or another value: the caller then takes
    // the returned value over and deletes its copy. Null reports no value.
    virtual abstract_property* do_it(const detail_base_original_properties* detail, std::uint32_t property_id,
                                     abstract_property* value) = 0;
};

// Lets a user adapt the text of the original values a detail reports.
class original_properties_as_string_semantics {
public:
    virtual ~original_properties_as_string_semantics() = default;
    // `value` is the original value (lent for the call), or null; `text` is
    // the text computed so far. Answers the text to report.
    virtual std::string do_it(const detail_base_original_properties* detail, std::uint32_t property_id,
                              const abstract_property* value, const std::string& text) = 0;
};

// Deleted and modified details tell the values their object had before the
// span. A value found nowhere in the detail is looked up through the
// object's inherits-from list as it was before the span.
class detail_base_original_properties {
public:
    // The detail's own record holds an entry for the property.
    virtual bool has_original_entry(std::uint32_t property_id) const = 0;
    virtual bool has_original_value(std::uint32_t property_id) const = 0;
    // A copy of the original value (adapted by `semantics` when given); null
    // when there is none.
    virtual std::shared_ptr<abstract_property> original_value(
        std::uint32_t property_id, original_properties_semantics* semantics = nullptr) const = 0;
    // The text of the original value: object references as the referenced
    // object's name ("NULL" for none), vectors as their elements' texts
    // joined by ","; empty when there is no value.
    virtual std::string original_value_as_string(
        std::uint32_t property_id, original_properties_as_string_semantics* semantics = nullptr) const = 0;

protected:
    detail_base_original_properties() = default;
    detail_base_original_properties(const detail_base_original_properties&) = default;
    detail_base_original_properties& operator=(const detail_base_original_properties&) = default;
    virtual ~detail_base_original_properties() = default;
};

// A deleted object's detail is a delta_detail, a
// detail_base_original_properties and a detail_delete.
class detail_delete {
public:
    // The detail of the owner when that owner was deleted in the span too.
    virtual delta_detail* parent() const = 0;
    // The owner the object had before the span, when it still exists.
    virtual opf::object* owner() const = 0;
    // The details of objects deleted in the span under this one.
    virtual std::vector<delta_detail*> children() const = 0;
    // The object's former position among its owner's children of its type;
    // -1 when the span does not tell.
    virtual std::int32_t position() const = 0;

protected:
    detail_delete() = default;
    detail_delete(const detail_delete&) = default;
    detail_delete& operator=(const detail_delete&) = default;
    virtual ~detail_delete() = default;
};

// A modified object's detail is a delta_detail, a
// detail_base_original_properties and a detail_modified.
class detail_modified {
public:
    // Children of this object whose position changed in the span.
    virtual std::vector<position_change*> child_order_changes() const = 0;
    // The properties whose current value differs from the original one.
    virtual std::vector<std::uint32_t> changed_properties() const = 0;
    // Entries added to, removed from or moved within the inherits-from list.
    virtual std::vector<position_change*> inherits_from_changes() const = 0;
    // The owner before the span when the object now has another; else null.
    virtual opf::object* old_owner() const = 0;

protected:
    detail_modified() = default;
    detail_modified(const detail_modified&) = default;
    detail_modified& operator=(const detail_modified&) = default;
    virtual ~detail_modified() = default;
};

// Frees a summary made by opf::model::make_delta. A pointer that is not one
// of the framework's summaries is left alone.
void delete_delta(delta* summary);

// Whether a summary leaves the property of the object out: "Skip in
// Transaction Summary", "Skip in Transaction Summary Unless Local" when the
// object has no local value, and "Non Persistent Object/Property".
bool skip_in_tran_history_fp(const object* o, const meta_property* property);

}  // namespace opf
