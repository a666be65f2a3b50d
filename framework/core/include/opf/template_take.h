#pragma once
// A fresh object taking the template of its kind: the first time a fresh
// object of a kind takes a template under given conditions, the take runs
// its hooks for real while what they read and what they changed are
// recorded; a later fresh object of the same kind taking the same template
// under the same conditions, while none of the objects that run read has
// changed, gets the same changes and the same history messages applied
// directly, without the hooks (a column taking its template runs the hooks
// of every value the template brings, each setting marks that run more).

#include <cstdint>

namespace opf {

class object;

// Adds `template_object` to the inherits-from list of `o`, as
// object::add_inherits_from does, with the same result, changes and
// history. Only an object being created, with no values other than those
// its creation hooks gave it, no marks, entries, children or observers,
// inside an open transaction with the semantics running, is served from a
// recording; any other is a plain add_inherits_from.
// `replayed`, when given, tells whether the take was served from a
// recording: the caller then makes again the notes that the hooks leave
// outside the model (see note_beside_the_model).
[[nodiscard]] bool take_template(object* o, object* template_object, bool* replayed = nullptr);

// Held by a hook while it notes the object in a store kept beside the model
// (the index of names), for which it reads the object's id: such a read
// would otherwise keep the take from being recorded, as the id differs from
// one fresh object to the next. The caller of take_template makes the same
// note after a replay.
class note_beside_the_model {
public:
    note_beside_the_model();
    ~note_beside_the_model();
    note_beside_the_model(const note_beside_the_model&) = delete;
    note_beside_the_model& operator=(const note_beside_the_model&) = delete;

private:
    bool saved_;
};

// For tests, which build the same model both ways: off, every take runs
// its hooks. On by default; per thread, as the recordings are.
void set_template_replay(bool on);
// The takes served from a recording on this thread so far.
std::uint64_t template_replays();

}  // namespace opf
