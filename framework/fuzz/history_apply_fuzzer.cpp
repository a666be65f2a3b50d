// Applying recorded changes given as XML text, as the script engine does:
// the text is parsed and its messages carried out on a small model. Whatever
// the text holds, applying must end without a crash, a leak or undefined
// behaviour, and the model must be left outside any transaction; then the
// model's history, with what was applied, must undo, redo and close cleanly.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "opf/io_reference_manager.h"
#include "opf/message_history.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

// Tables with ids 3, 5, 7 and a column in each (4, 6, 8), so that texts can
// name objects that exist.
void fill(opf::model& m) {
    opf::transaction_object t(&m, "Fill");
    for (int i = 0; i < 3; ++i) {
        opf::object* table = opf::framework::instance().create_object(opf_test::type::table, m.as_object());
        if (!table->set_property(opf::property_id::name, opf::string_property("T" + std::to_string(i))) ||
            opf::framework::instance().create_object(opf_test::type::column, table) == nullptr)
            std::abort();
    }
    if (!t.commit()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    opf_fuzz::ensure_framework();
    std::string error;
    const opf::xml_document doc =
        opf::xml_document::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!doc) return 0;
    opf::model* m = opf::framework::instance().create_object(opf::meta_type::model, nullptr)->model();
    fill(*m);
    std::vector<opf::message*> messages;
    std::vector<opf::object*> deleted;
    opf::io_reference_manager refs;
    opf::binary_input none(nullptr, 0);
    opf::message_history::read_transactions(doc.root(), none, messages, refs, *m, 10, 0, deleted, true);
    if (m->in_transaction()) std::abort();
    opf_fuzz::walk_history(*m);
    opf::message_history::free_messages(messages);
    for (opf::object* o : deleted) delete o;
    (void)opf::framework::instance().delete_object(m->as_object());
    return 0;
}
