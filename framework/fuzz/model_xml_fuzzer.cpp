// The XML model file reader on arbitrary text, both ways it reads: from the
// tree of the parsed document, as the domain library reads it, and straight
// from the parse. Each must refuse or accept without a crash, a leak or
// undefined behaviour, and the two must agree: the same answer, the same
// reason, and a model that writes the same file. What they accept must
// write and read again, and its history must undo, redo and close cleanly.
// A text the checks before the parse refuse (a document type, an element of
// more attributes than a model file has) is refused with their reason; the
// damage the readers note is told with its place either way.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "opf/model_files.h"
#include "xml/xml_faults.h"

namespace {

// The model's file without its GUID: a missing or malformed one gives each
// read a new one of its own.
std::string saved_xml(opf::model& m) {
    std::string text;
    if (!m.write_xml_text(text, true, 0, false)) opf_fuzz::refuse("an accepted model was not written");
    const std::string_view attribute = "model_id=\"";
    const std::size_t start = text.find(attribute);
    if (start != std::string::npos) text.erase(start, text.find('"', start + attribute.size()) + 1 - start);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    opf_fuzz::ensure_framework();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    opf_fuzz::fresh_model streamed;
    std::string stream_reason;
    bool not_xml = false;
    const bool stream_read = streamed->read_xml_text(text, &stream_reason, &not_xml);

    std::string checked_reason;
    if (!opf::check_xml_model_prolog(text, checked_reason) || !opf::check_xml_model_attributes(text, checked_reason)) {
        if (stream_read || not_xml || stream_reason != checked_reason)
            opf_fuzz::refuse("a text refused before the parse was read otherwise", stream_reason);
        return 0;
    }

    std::string tree_reason;
    const opf::xml_document doc = opf::xml_document::parse(text, tree_reason);
    if (!doc) {
        if (stream_read || !not_xml || stream_reason != tree_reason)
            opf_fuzz::refuse("text that is not XML was taken otherwise straight from the parse", stream_reason);
        return 0;
    }
    opf_fuzz::fresh_model m;
    opf::binary_input none(nullptr, 0);
    const opf::xml_fault_scope faults;
    bool tree_read = m->read(none, doc.root(), &tree_reason);
    if (faults.failed()) {
        if (tree_read) opf_fuzz::refuse("a tree read with damage noted was taken");
        tree_read = false;
        tree_reason = opf::with_context(opf::describe_xml_fault(faults, text), tree_reason);
    }
    if (stream_read != tree_read || stream_reason != tree_reason)
        opf_fuzz::refuse("read straight from the parse and from the tree, the answers differ",
                         stream_reason + " / " + tree_reason);
    if (!tree_read) return 0;
    if (saved_xml(streamed.get()) != saved_xml(m.get()))
        opf_fuzz::refuse("read straight from the parse and from the tree, the models differ");
    opf_fuzz::expect_rewritable(m.get());
    opf_fuzz::walk_history(m.get());
    opf_fuzz::walk_history(streamed.get());
    return 0;
}
