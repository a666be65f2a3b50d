#include "hooks/database_objects/observe_inherits_from.h"

#include "opf/object.h"

namespace nbx::database_objects {

namespace {

bool observeTemplate(opf::object* o, opf::object* source) {
    if (source == nullptr || source->is_attached(o)) return true;
    return source->add_observer(o);
}

bool stopObservingTemplate(opf::object* o, opf::object* source) {
    if (source == nullptr || !source->is_attached(o)) return true;
    return source->remove_observer(o);
}

}  // namespace

bool NBXObserveInheritsFrom::ns_post_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    return observeTemplate(o, parent);
}

bool NBXObserveInheritsFrom::ns_post_cancel_inherits_from::do_it(opf::object* o, opf::object* parent) {
    return stopObservingTemplate(o, parent);
}

bool NBXObserveInheritsFrom::ns_post_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                                  opf::object* replaced_parent) {
    return stopObservingTemplate(o, replaced_parent) && observeTemplate(o, new_parent);
}

// An object observes its first template; one read from a file without that
// link is not valid.
bool NBXObserveInheritsFrom::ns_validate::do_it(opf::object* o, std::string& report) {
    opf::object* first = o->inherits_from_at(0);
    if (first == nullptr || first->is_attached(o)) return true;
    if (!report.empty()) report += '\n';
    report += "the object does not observe the first object it inherits from";
    return false;
}

}  // namespace nbx::database_objects
