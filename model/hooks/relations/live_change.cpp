#include "hooks/relations/live_change.h"

#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx::relations {

bool isLiveChange(const opf::object* observer, const opf::message& msg) {
    if (!msg.flag_a()) return false;
    const opf::model* m = observer != nullptr ? observer->model() : nullptr;
    return m == nullptr || (!m->in_undo() && !m->in_redo() && !m->in_rollback());
}

}  // namespace nbx::relations
