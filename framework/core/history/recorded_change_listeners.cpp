// The recorded-change listeners of a thread and the dispatch of what the
// history records to them and to the template takes' watch.

#include <algorithm>
#include <vector>

#include "history/change_watch.h"
#include "history/message_impl.h"
#include "objects/per_thread.h"
#include "opf/message.h"
#include "opf/recorded_change_listener.h"

namespace opf {

namespace change_watch {
thread_local constinit bool active __attribute__((tls_model("initial-exec"))) = false;
thread_local constinit bool takes_watching __attribute__((tls_model("initial-exec"))) = false;
thread_local constinit bool listening __attribute__((tls_model("initial-exec"))) = false;
}  // namespace change_watch

namespace {

using listener_list = std::vector<recorded_change_listener*>;
struct listeners_tag {};
listener_list& listeners() { return per_thread<listener_list, listeners_tag>::get(); }

void refresh_listening() {
    change_watch::listening = !listeners().empty();
    change_watch::refresh_active();
}

// Newest first, by index: a listener may take itself away while told, which
// moves only the ones after it, already told.
template <class Tell>
void tell_each(Tell tell) {
    listener_list& all = listeners();
    for (std::size_t i = all.size(); i-- > 0;)
        if (i < all.size()) tell(*all[i]);
}

}  // namespace

void add_recorded_change_listener(recorded_change_listener* listener) {
    listener_list& all = listeners();
    if (listener == nullptr || std::find(all.begin(), all.end(), listener) != all.end()) return;
    all.push_back(listener);
    refresh_listening();
}

void remove_recorded_change_listener(recorded_change_listener* listener) {
    listener_list& all = listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
    refresh_listening();
}

void change_watch::message_recorded(message_impl* msg) {
    if (listening) {
        const std::uint32_t kind = msg->message_impl::kind();
        object* subject = msg->message_impl::object();
        if (kind != message_kind::tran_begin && kind != message_kind::tran_end && subject != nullptr) {
            const message* told = msg;
            const std::uint32_t property_id =
                told->as_property_change() != nullptr ? told->as_property_change()->property_id() : 0;
            tell_each([&](recorded_change_listener& l) { l.change_recorded(*subject, told, property_id); });
        }
    }
    if (takes_watching) take_message_recorded(msg);
}

void change_watch::marks_recorded(std::span<const mark_run_message_impl::new_mark> marks) {
    if (listening)
        for (const mark_run_message_impl::new_mark& mark : marks) {
            if (mark.object == nullptr) continue;
            object* subject = mark.object;
            tell_each([&](recorded_change_listener& l) { l.change_recorded(*subject, nullptr, mark.property_id); });
        }
    if (takes_watching) take_marks_recorded(marks);
}

void change_watch::history_moved() {
    forget_all();
    if (listening) tell_each([](recorded_change_listener& l) { l.history_moved(); });
}

}  // namespace opf
