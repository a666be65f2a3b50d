#pragma once
// The names of an object's siblings, indexed per model so that a unique name
// costs a few look-ups instead of a pass over every sibling: creating n
// objects under one owner stays linear.
//
// A scope is the children of one owner of exactly one type, or every object
// of one type in the model (a global unique-name record). The index of a
// scope is built from the model when first asked and then kept current:
// - the hooks of every object call `touch` when an object's Name, "N Value",
//   life or templates may have changed; the object is read again before the next
//   answer;
// - undo, redo and the rollback of any transaction change objects without
//   hooks: the index hears undo and redo from the model root by their
//   brackets, and reads again the objects the transaction replayed changed
//   (and those inheriting their names), so that an undo costs what the
//   transaction holds; it hears outermost rollbacks, and before each answer
//   it checks that the innermost transaction that was open when it last
//   took changes in is still in the history (a nested rollback removes it):
//   after a rollback, or a question asked in the middle of a replay, it
//   starts again;
// - a moved object runs no hook of ours: a scope whose member count differs
//   from its owner's number of children of the type is built again;
// - every hit is checked against the object itself before it counts;
// - a new object that asks for namesakes of the name it is about to take
//   is read after that name is set, not before: until then it answers for
//   itself and counts among its owner's children.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::naming {

class sibling_names {
public:
    sibling_names() = delete;

    // The object's name, owner, life or templates may have changed: it is
    // read again before the next answer. Nothing happens while no index of
    // its model exists, nor while the index keeps no scope of its type (one
    // made later reads its members from the model).
    static void touch(const opf::object* o);

    // The objects of the object's scope (its owner's children of its type, or
    // with `global` every object of its type in the model) whose name equals
    // `name` ignoring case. The object itself is among them when it is one.
    static std::vector<opf::object*> namesakes(const opf::object* o, bool global, const std::string& name);
    // The same but for the object itself, whose name is not read for it.
    static std::vector<opf::object*> otherNamesakes(const opf::object* o, bool global, const std::string& name);

    // The first of stem + separator + n (n = 1, 2, ...) that no object of the
    // scope other than `o` holds, ignoring case. With a maximum length the
    // stem is cut so that the name fits: to the maximum length less the
    // digits and the separator, and a cut once made stays for the larger
    // numbers. False only when the object has no scope.
    [[nodiscard]] static bool firstFreeName(const opf::object* o, bool global, const std::string& stem,
                                            const std::string& separator, std::int32_t maxLength, std::string& name);

    // The largest "N Value" among the other children of the object's owner
    // of its type; 0 when none has one.
    static std::int32_t largestNValue(const opf::object* o);
};

}  // namespace nbx::naming
