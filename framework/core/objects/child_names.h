#pragma once
// The names of an owner's children of one type, ignoring case, in order:
// which names stand first and last, kept as children come, go and are
// renamed, so that asking whether a child has a neighbour by name costs a
// look-up where a pass would read every sibling's name (a model root's
// thousands of tables, after every change). Internal: the child list holds
// one, made on the first question, and groups are filled on the first
// question about their type.
//
// A group answers only while every name in it is the child's own stored
// value: a child without a name of its own that inherits one, or whose type
// reads names through hooks, makes its group answer "unknown" (the caller
// reads the names itself). A child whose hooks or inherits-from list change
// is read again like a renamed one (a name it inherits follows its sources
// only while it has none of its own, and then its group answers "unknown"
// already); a change of meta types drops every group, to be filled again on
// the next question.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "opf/meta_changes.h"

namespace opf {

class object;

class child_names {
public:
    enum class side { none, some, unknown };

    void added(const object* child, std::uint32_t type);
    void removed(const object* child, std::uint32_t type);
    void renamed(const object* child, std::uint32_t type);

    // Whether a child of the group (`children`, all of `type`) stands before
    // `child` (`previous`) or after it, by name ignoring case and, for equal
    // names, by place.
    side neighbour(const object* child, std::uint32_t type, std::span<object* const> children, bool previous);

private:
    struct group {
        std::uint32_t type = 0;
        // How many children hold each name (lower-cased), and each child's.
        std::map<std::string, std::uint32_t> counts;
        std::unordered_map<const object*, std::string> keys;
        // The children whose name could be read otherwise: while there are
        // any, the group does not answer.
        std::unordered_set<const object*> unsure;
    };

    group* find(std::uint32_t type);
    void drop_if_stale();
    static void put(group& g, const object* child);
    // False when the child is not in the group.
    static bool take(group& g, const object* child);
    // The child's name, lower-cased, when it is the child's own stored
    // value as every read of it answers; false when a read could differ.
    static bool stored_name(const object* child, std::string& key);

    std::vector<group> groups_;
    // Hooks of meta types decide whether a read of a name is the stored one.
    std::uint64_t meta_seen_ = meta_structure_changes::current();
};

}  // namespace opf
