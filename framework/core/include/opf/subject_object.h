#pragma once
// The object a subject is (the sender of a message an observer hears), null
// for a subject that is no object or for none: what a run-time cast from the
// subject answers, found from the subject's own class rather than by the
// search across the virtual bases that such a cast makes (an observer of
// many objects asks it of most messages it hears).

namespace opf {

class object;
class subject;

object* object_of(subject* s);
const object* object_of(const subject* s);

}  // namespace opf
