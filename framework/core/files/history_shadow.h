#pragma once
// Private to the library: what undo and redo would make of a model's
// objects and values, followed step by step without touching them. The
// history reader walks a history read from a model file through it, so
// that undo and redo never meet a state the raw primitives cannot handle.
//
// The shadow starts as the model was read and copies what it needs of an
// object the first time a step touches it: whether it is live, where it is
// placed and its owner pointer, how many children, local values, reference
// values pointing at it and inheriting objects it has, its inherits-from
// list, its values (by address: a value moves between objects and messages,
// it is never copied) and the elements of its vector values.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace opf {

class abstract_property;
class model_impl;
class object;

class history_shadow {
public:
    // `deleted`: the objects the history keeps for undo; every other object
    // is live.
    history_shadow(model_impl& m, const std::vector<object*>& deleted);

    // --- objects -------------------------------------------------------------
    bool live(const object* o) { return view(o).live; }
    void set_live(const object* o, bool live) { view(o).live = live; }
    // The object whose child list holds `o`; null when none does.
    const object* placed_in(const object* o) { return view(o).placed_in; }
    // Puts `o` into the child list of `owner` at `at` among the children
    // of its type (at most their number), and `owner` becomes its owner
    // pointer; false when `owner` is `o` or below it.
    bool place(const object* o, const object* owner, std::size_t at);
    // Takes `o` out of its owner's child list; the owner pointer stays.
    void take_out(const object* o);
    // Where `o` sits among the children of its type in its owner's child
    // list; -1 when it sits in none.
    std::ptrdiff_t child_position(const object* o);
    // How many children of the type `owner`'s child list holds.
    std::size_t children_of_type(const object* owner, std::uint32_t type) { return group(owner, type).size(); }
    // Moves the placed `o` to `to` (below their number) among the children
    // of its type.
    void move_child(const object* o, std::size_t to);
    // Sets the owner pointer that the walk up to the model follows; false
    // when `owner` is `o` or below it: the chain would come back.
    bool set_owner_of(const object* o, const object* owner);
    // Whether the owner chain of `o` ends at the model's own object, where
    // undo and redo find the id map an object enters and leaves.
    bool below_model(const object* o);
    // No child, no place in a child list, no reference value and no
    // inherits-from entry pointing at it, none of its own: what an object
    // must be when a message takes it over (freeing it with itself).
    bool unlinked(const object* o);
    std::size_t value_count(const object* o) { return view(o).values; }
    // How many of those values keep a message from taking the object over:
    // values of properties the file saves, whose changes are all the
    // history keeps, and values that refer to objects. The others (caches
    // a program fills once a model is read, which no change of the file
    // names) stay with an object whose creation is undone, and go with it.
    std::size_t linking_value_count(const object* o);
    // Whether every live object a step touched sits in a child list, apart
    // from the model's own object and Libraries: one outside every list
    // belongs to nobody, neither to the tree nor to a message, and would
    // never be freed.
    bool live_objects_placed();
    // The objects whose owner pointer a step changed, with the pointer they
    // were read with; compared once redo has walked the whole history.
    bool owners_as_read();

    // --- values, by address ---------------------------------------------------
    enum class value_swap { done, other_value, refers_to_gone };
    // Replaces the object's own value of the property (null: none) when it
    // is `expected`; else changes nothing and answers other_value. Answers
    // refers_to_gone when the new value refers to an object that is not
    // live: an object's values refer to live objects only.
    value_swap swap_value(const object* o, std::uint32_t property_id, const abstract_property* expected,
                          abstract_property* replacement);
    // The elements of the object's own vector value; null when the value is
    // missing or no vector.
    const std::vector<abstract_property*>* elements(const object* o, std::uint32_t property_id);
    // Element changes of that vector, as the vector primitives make them;
    // positions are checked by the caller. False when an element put in
    // refers to an object that is not live.
    bool set_element(const object* o, std::uint32_t property_id, std::size_t at, abstract_property* element);
    bool insert_element(const object* o, std::uint32_t property_id, std::size_t at, abstract_property* element);
    void erase_element(const object* o, std::uint32_t property_id, std::size_t at);
    void move_element(const object* o, std::uint32_t property_id, std::size_t from, std::size_t to);

    // --- marks and inherits-from lists ------------------------------------------
    bool not_inheritable(const object* o, std::uint32_t property_id);
    void set_not_inheritable(const object* o, std::uint32_t property_id, bool mark);
    const std::vector<const object*>& inherits(const object* o);
    // Whether `from` inherits from `target`, directly or through others.
    bool inherits_deep(const object* from, const object* target);
    void insert_inherits(const object* o, std::size_t at, const object* parent);
    void erase_inherits(const object* o, std::size_t at);
    void replace_inherits(const object* o, std::size_t at, const object* parent);
    void move_inherits(const object* o, std::size_t from, std::size_t to);

private:
    struct object_view {
        bool live = false;
        const object* placed_in = nullptr;
        const object* owner = nullptr;
        const object* owner_as_read = nullptr;
        std::size_t children = 0;
        std::size_t values = 0;
        std::size_t referencing = 0;  // reference values elsewhere that point here
        std::size_t inheriting = 0;   // objects whose inherits-from lists hold this one
        bool inherits_copied = false;
        std::vector<const object*> inherits;
        // The values a step changed, by property id: here while they are
        // few (most objects have a dozen), in values_ once there are more.
        std::vector<std::pair<std::uint32_t, abstract_property*>> changed_values;
        bool changed_values_moved = false;
    };
    struct slot_key {
        const object* holder;
        std::uint32_t property_id;
        bool operator==(const slot_key&) const = default;
    };
    struct slot_hash {
        std::size_t operator()(const slot_key& k) const;
    };

    object_view& view(const object* o);
    // The children of the type in `owner`'s child list, in order, copied
    // from the object the first time a step places or moves one of them.
    std::vector<const object*>& group(const object* owner, std::uint32_t type);
    // The object's own value of the property; null when it has none.
    abstract_property* value(const object* o, std::uint32_t property_id);
    // Where the shadow keeps that value, filled from the object on first use.
    abstract_property*& value_slot(const object* o, object_view& v, std::uint32_t property_id);
    // Whether `o` is `above` or below it (following owner pointers).
    bool at_or_below(const object* above, const object* o);
    std::vector<abstract_property*>& vector_elements(abstract_property* vector);
    // Counts the reference values of `value` (itself, or the elements of a
    // vector value) for their targets, up (+1) or down (-1); false when a
    // reference counted up points at an object that is not live.
    bool count_references(const abstract_property* value, int step);

    const object* root_;
    // No chain of owners is longer than the number of objects; a walk up
    // that goes on longer has met a cycle.
    std::size_t longest_chain_;
    std::unordered_set<const object*> deleted_;
    std::unordered_map<const object*, object_view> objects_;
    // The view asked for last: steps next to each other mostly change the
    // same object. (Views stay where they are when others are added.)
    const object* last_viewed_ = nullptr;
    object_view* last_view_ = nullptr;
    std::unordered_map<slot_key, abstract_property*, slot_hash> values_;  // of objects with many changed values
    std::unordered_map<const abstract_property*, std::vector<abstract_property*>> vectors_;
    std::unordered_map<slot_key, bool, slot_hash> marks_;
    std::unordered_map<slot_key, std::vector<const object*>, slot_hash> child_groups_;  // by owner and type
    std::vector<const object*> owner_changes_;
};

}  // namespace opf
