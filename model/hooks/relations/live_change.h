#pragma once
// Whether a message an observer hears is a change being made now, which the
// observer may follow up, or a replay by undo, redo or rollback, whose
// consequences the history already holds.

namespace opf {
class message;
class object;
}  // namespace opf

namespace nbx::relations {

// True for a change as it is made. Replays clear the message's flag_a, but
// the notices of inherited values that a replayed inheritance change sends
// still carry it, so the observer's model is asked as well.
bool isLiveChange(const opf::object* observer, const opf::message& msg);

}  // namespace nbx::relations
