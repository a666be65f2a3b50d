#pragma once
// Pairs the left and right children of one child type under an owner pair:
// each left child, in sorter order, is paired with the first remaining right
// child that the engine holds to be the same, and what is left over on
// either side gets a one-sided node.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace opf {

class compare_impl;
class meta_composition;
class object;
class object_node_impl;

class child_matcher {
public:
    explicit child_matcher(object_node_impl& owner);
    // Appends the nodes of the composition's child type to the owner node.
    void match(const meta_composition& composition);

private:
    // The remaining right children, in sorter order. The indexes are flat
    // sorted lists: a full compare matches every child of a model, and a
    // node-based map would allocate for each of them.
    struct candidates {
        std::vector<object*> list;
        std::vector<char> taken;
        // A scan skips taken runs through these: from a position, the next
        // one that may be free (path-compressed as it is followed), so that
        // children met in the same order on both sides cost no rescans.
        std::vector<std::size_t> next_free;
        // (object, position) in that order: an object's positions side by side.
        std::vector<std::pair<const object*, std::size_t>> positions;
        // (name, position) in that order, filled on first need; `cursor`
        // holds, at the first entry of each name, how many of that name's
        // entries are known to be taken.
        std::vector<std::pair<std::string, std::size_t>> by_name;
        std::vector<std::size_t> cursor;
        bool names_indexed = false;
        // (match key, position) in that order, and the positions of the right
        // children without a key (every keyed left child's candidates), both
        // filled on first need.
        std::vector<std::pair<std::string, std::size_t>> by_key;
        std::vector<std::size_t> unkeyed;
        std::size_t unkeyed_cursor = 0;
        bool keys_indexed = false;
    };
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    void load(std::vector<object*> rights);
    // The position of the first free occurrence of the object; none if absent.
    std::size_t free_position(const object* o) const;
    std::size_t first_same_by_scan(object* left);
    // The first free right child that the caller's known pairs give the left
    // child and that the engine holds to be the same; none when none.
    std::size_t first_known_partner(object* left);
    // The first free position at or after `from`; list.size() when none.
    std::size_t next_free_from(std::size_t from);
    void take(std::size_t position);
    std::size_t first_same_by_name(object* left);
    void index_names();
    // The first free right child with the left child's match key, or without
    // a key, that the engine holds to be the same.
    std::size_t first_same_by_key(object* left, const std::string& key);
    void index_keys();

    compare_impl& engine_;
    object_node_impl& owner_;
    candidates rights_;
};

}  // namespace opf
