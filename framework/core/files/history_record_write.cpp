// Writing the history record of a model file: the counters, the objects the
// written transactions deleted (kept alive for undo), then one record per
// message, each a frame (kind, object id, user-created flag) followed by the
// message's own body.

#include <map>
#include <vector>

#include "files/history_record.h"
#include "files/message_record.h"
#include "files/object_record.h"
#include "history/mark_runs.h"
#include "history/message_history_impl.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "objects/object_impl.h"
#include "xml/xml_writer.h"

namespace opf {
namespace {

// Refresh variants go to file under codes of their own.
std::uint32_t kind_on_file(const message_impl& m) {
    if (dynamic_cast<const property_refresh_set_message_impl*>(&m) != nullptr)
        return message_kind::property_refresh_set_file_code;
    if (dynamic_cast<const property_refresh_delete_message_impl*>(&m) != nullptr)
        return message_kind::property_refresh_delete_file_code;
    return m.kind();
}

bool is_outermost_begin(const message_impl* m) {
    const auto* begin = dynamic_cast<const tran_begin_message_impl*>(m);
    return begin != nullptr && begin->level() == 0;
}

bool is_outermost_end(const message_impl* m) {
    const auto* end = dynamic_cast<const tran_end_message_impl*>(m);
    return end != nullptr && end->level() == 0;
}

bool is_bracket(const message_impl* m) {
    return m->kind() == message_kind::tran_begin || m->kind() == message_kind::tran_end;
}

void write_deleted_objects(const std::map<std::uint32_t, const object_impl*>& deleted, xml_writer* xml,
                           binary_output& out) {
    if (xml == nullptr) {
        out.write_uint32(static_cast<std::uint32_t>(deleted.size()));
        for (const auto& [id, o] : deleted) {
            const object* owner = o->owner();
            out.write_uint32(owner != nullptr ? owner->id() : 0);
            out.write_uint32(o->type());
            object_record_io::write_binary(*o, out);
        }
        return;
    }
    if (deleted.empty()) return;
    xml->start_element("deleted_objs");
    for (const auto& [id, o] : deleted) {
        xml->start_element("deleted_obj");
        xml->attribute("type", std::int64_t{o->type()});
        object_record_io::write_xml_attributes(*o, *xml);
        const object* owner = o->owner();
        xml->number_element("parent_id", std::int64_t{owner != nullptr ? owner->id() : 0});
        object_record_io::write_xml_content(*o, *xml);
        xml->end_element();
    }
    xml->end_element();
}

}  // namespace

bool saved_in_model_file(const message_impl& m) {
    if (m.kind() < message_kind::property_set || m.kind() > message_kind::element_position_vec_prop) return true;
    const auto* change = dynamic_cast<const property_change_message*>(&m);
    if (change == nullptr) return true;
    const auto saved_by = [&](const object* holder) {
        return holder == nullptr ||
               object_record_io::saves_property(static_cast<const object_impl&>(*holder), change->property_id());
    };
    bool saved = saved_by(m.object()) && saved_by(change->real_owner());
    if (const auto* set = dynamic_cast<const property_set_message*>(&m)) saved = saved && saved_by(set->old_owner());
    return saved;
}

void message_history_impl::write(binary_output& out, bool save, std::int32_t count, xml_element* parent) const {
    if (parent != nullptr) {
        xml_tree_writer tree(parent);
        write_xml(tree, save, count);
        return;
    }
    out.write_byte(save ? 1 : 0);
    if (!save) return;
    out.write_uint32(model_ != nullptr ? model_->current_transaction_id() : 0);
    out.write_int32(executed_count_);
    write_transaction_records(nullptr, out, count, false);
}

void message_history_impl::write_xml(xml_writer& out, bool save, std::int32_t count) const {
    if (!save) return;
    out.start_element("message_history_impl");
    out.attribute("last_tran_id", std::int64_t{model_ != nullptr ? model_->current_transaction_id() : 0});
    out.attribute("trans_executed", std::int64_t{executed_count_});
    binary_output unused;
    write_transaction_records(&out, unused, count, false);
    out.end_element();
}

void message_history_impl::write_transactions(xml_element* element, binary_output& out, std::int32_t count,
                                              bool user_created_only) const {
    if (element == nullptr) {
        write_transaction_records(nullptr, out, count, user_created_only);
        return;
    }
    xml_tree_writer tree(element);
    write_transaction_records(&tree, out, count, user_created_only);
}

void message_history_impl::write_transaction_records(xml_writer* xml, binary_output& out, std::int32_t count,
                                                     bool user_created_only) const {
    // The span: the last `count` outermost transactions, or everything.
    std::size_t first = 0;
    std::uint32_t transactions = 0;
    if (count <= 0) {
        for (const message_impl* m : messages_)
            if (is_outermost_end(m)) ++transactions;
    } else {
        for (std::size_t i = messages_.size(); i-- > 0;) {
            if (!is_outermost_begin(messages_[i])) continue;
            ++transactions;
            if (transactions == static_cast<std::uint32_t>(count)) {
                first = i;
                break;
            }
        }
    }

    // What is written: everything, or (for applied text) what the user did
    // with the brackets around it, whose values all go whole. A model file
    // leaves out the changes of values its objects do not save.
    auto written = [&](const message_impl* m) {
        if (user_created_only) return m->user_created() || is_bracket(m);
        return saved_in_model_file(*m);
    };

    // The objects the span deleted, ascending by id, and the values the
    // written messages own, numbered as the reader numbers the messages it
    // reads. An object whose deletion was refused half-way is alive in the
    // tree, and the tree record already holds it.
    // The messages of the span one by one: a run's marks each as a message
    // of its own, so that the record is the one its messages would give.
    auto each_message = [&](auto&& f) {
        for (std::size_t i = first; i < messages_.size(); ++i) {
            const message_impl* m = messages_[i];
            if (m->kind() != mark_run_message_impl::run_kind) {
                f(*m);
                continue;
            }
            const auto* run = static_cast<const mark_run_message_impl*>(m);
            for (std::uint32_t k = 0; k < run->size(); ++k) run->with_mark(k, f);
        }
    };
    std::map<std::uint32_t, const object_impl*> deleted;
    shared_value_index index;
    std::vector<bool> writes;
    std::uint32_t entries = 0;
    each_message([&](const message_impl& m) {
        if (m.kind() == message_kind::obj_pre_delete && m.object() != nullptr && m.object()->state() == state_deleted)
            deleted.emplace(m.object()->id(), static_cast<const object_impl*>(m.object()));
        writes.push_back(written(&m));
        if (writes.back()) m.register_shared_values(index, static_cast<std::int32_t>(entries++));
    });
    write_deleted_objects(deleted, xml, out);

    if (xml == nullptr) {
        out.write_uint32(transactions);
        out.write_uint32(entries);
    } else if (entries != 0) {
        // Also without a whole transaction: changes made outside any would
        // otherwise be lost from the XML form.
        xml->start_element("transactions");
    }

    message_write_context context;
    context.out = &out;
    context.index = &index;
    context.write_in_full = user_created_only;
    std::size_t at = 0;
    each_message([&](const message_impl& message) {
        if (!writes[at++]) return;
        const message_impl* m = &message;
        const std::uint32_t object_id = m->object() != nullptr ? m->object()->id() : 0;
        if (xml == nullptr) {
            out.write_uint32(kind_on_file(*m));
            out.write_uint32(object_id);
            out.write_byte(m->user_created() ? 1 : 0);
            context.element = nullptr;
            m->write(context);
            return;
        }
        // A message body may still set attributes of its element after its
        // children, so each message is filled as a tree of its own.
        xml_element* record = xml->start_tree_element("message");
        add_xml_text(add_xml_elem(record, "type"), std::int64_t{kind_on_file(*m)});
        add_xml_text(add_xml_elem(record, "obj_id"), std::int64_t{object_id});
        add_xml_text(add_xml_elem(record, "user_created"), std::int64_t{m->user_created() ? 1 : 0});
        context.element = record;
        m->write(context);
        xml->end_tree_element();
    });
    if (xml != nullptr && entries != 0) xml->end_element();
}

}  // namespace opf
