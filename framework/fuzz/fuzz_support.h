#pragma once
// What the fuzz targets share: the framework with the tests' meta model at
// the running meta model version, fresh models to read into, the check that
// whatever a reader accepted can be written and read again into the same
// bytes, and the walk of its history by undo and redo, which must give back
// what was read.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/xml_document.h"
#include "test_meta_model.h"

namespace opf_fuzz {

inline void ensure_framework() {
    static const bool ready = [] {
        opf_test::ensure_test_framework();
        opf::framework::instance().meta_model().set_version(7);
        opf::framework::instance().meta_model().set_minor_version(22);
        return true;
    }();
    (void)ready;
}

// An empty model, as the domain library makes one to read a file into;
// closed when the holder goes.
class fresh_model {
public:
    fresh_model()
        : model_(opf::framework::instance().do_create_object(opf::meta_type::model, nullptr, false)->model()) {}
    ~fresh_model() { (void)opf::framework::instance().delete_object(model_->as_object()); }
    fresh_model(const fresh_model&) = delete;
    fresh_model& operator=(const fresh_model&) = delete;
    opf::model* operator->() const { return model_; }
    opf::model& get() const { return *model_; }

private:
    opf::model* model_;
};

// Stops the run with the reason on standard error, so that the log of a
// failed run says what went wrong.
[[noreturn]] inline void refuse(const char* what, const std::string& reason = {}) {
    std::fprintf(stderr, "%s%s%s\n", what, reason.empty() ? "" : ": ", reason.c_str());
    std::abort();
}

// The model's binary file, with its whole history or without any.
inline std::string saved_binary(opf::model& m, bool history = true) {
    opf::binary_output out;
    if (!m.write(out, history, 0, false, nullptr)) refuse("an accepted model was not written");
    return out.take();
}

// Undoes every transaction of the model's history, redoes them all and
// undoes them again: whatever a reader accepted, undo and redo must walk
// without a fault and give back what was read, and closing the model then
// frees what the history holds. The first walk may set the transaction
// counter back (redo leaves it at the last transaction redone, while a file
// may hold a larger one, as after a transaction rolled back): the model is
// compared without its history then, and with it from the second walk on.
inline void walk_history(opf::model& m) {
    const auto undo_all = [&] {
        while (m.can_undo()) m.undo();
    };
    const auto redo_all = [&] {
        while (m.can_redo()) m.redo();
    };
    const std::string read = saved_binary(m, false);
    undo_all();
    redo_all();
    if (saved_binary(m, false) != read) refuse("undo all and redo all of an accepted file changed the model");
    const std::string walked = saved_binary(m);
    undo_all();
    redo_all();
    if (saved_binary(m) != walked) refuse("a second undo all and redo all changed the model or its history");
    undo_all();
}

// A model that was read is written in both forms, with its history, and
// each file must read again into a model that writes the same bytes: the
// reader never accepts what the writer then cannot give back.
inline void expect_rewritable(opf::model& m) {
    std::string reason;
    const std::string binary = saved_binary(m);
    {
        fresh_model again;
        opf::binary_input in(std::string_view{binary});
        if (!again->read(in, nullptr, &reason)) refuse("the rewritten binary file was refused", reason);
        if (saved_binary(again.get()) != binary) refuse("the rewritten binary file reads into another model");
    }
    opf::xml_document doc = opf::xml_document::create("model");
    opf::binary_output unused;
    if (!m.write(unused, true, 0, false, doc.root())) refuse("the XML file of an accepted model was not written");
    fresh_model again;
    opf::binary_input none(nullptr, 0);
    if (!again->read(none, doc.root(), &reason)) refuse("the rewritten XML file was refused", reason);
    if (saved_binary(again.get()) != binary) refuse("the rewritten XML file reads into another model");
}

}  // namespace opf_fuzz
