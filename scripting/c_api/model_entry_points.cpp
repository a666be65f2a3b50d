// The C entry points of a model: its name, root object and meta model, the
// transactions a program opens through it, saving, its bytes, the replay of
// transactions written as XML, and closing.

#include <string>
#include <vector>

#include "c_api/entry_support.h"
#include "models/model_wrapper.h"
#include "nbx/model.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/io_reference_manager.h"
#include "opf/message_history.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/model_hold.h"
#include "opf/object.h"
#include "opf/xml_document.h"

using qm::automation::Variant;
using tpx::c_entry::guarded;

namespace {

opf::model* openModelOf(QM_ScriptObject* const* handle) {
    const tpx::TPXModel* wrapper = tpx::c_entry::objectAs<tpx::TPXModel>(handle);
    return wrapper != nullptr ? wrapper->model() : nullptr;
}

}  // namespace

extern "C" {

size_t QM_ModelNameLen(QM_ScriptObject** model) {
    return guarded(size_t{0}, [&] { return tpx::c_entry::callForText(model, "Name").size(); });
}

size_t QM_ModelName(QM_ScriptObject** model, char* buffer, size_t size) {
    return guarded(size_t{0}, [&] {
        if (openModelOf(model) == nullptr) return size_t{0};
        return tpx::c_entry::copyText(tpx::c_entry::callForText(model, "Name"), buffer, size);
    });
}

bool QM_ModelAsObject(QM_ScriptObject** model, QM_ScriptObject** out) {
    return guarded(false, [&] { return tpx::c_entry::callForObject(model, "AsObject", {}, out); });
}

bool QM_Model_MetaModel(QM_ScriptObject** model, QM_ScriptObject** out) {
    return guarded(false, [&] { return tpx::c_entry::callForObject(model, "MetaModel", {}, out); });
}

bool QM_Model_BeginTransaction(QM_ScriptObject** model, const char* name) {
    return guarded(false, [&] {
        return tpx::c_entry::callSucceeds(model, "BeginTransaction",
                                          {Variant::ofString(std::string(tpx::c_entry::textArgument(name)))});
    });
}

bool QM_Model_EndTransaction(QM_ScriptObject** model) {
    return guarded(false, [&] { return tpx::c_entry::callSucceeds(model, "EndTransaction"); });
}

bool QM_Model_RollbackTransaction(QM_ScriptObject** model) {
    return guarded(false, [&] { return tpx::c_entry::callSucceeds(model, "RollbackTransaction"); });
}

bool QM_Model_Save(QM_ScriptObject** model, const char* path) {
    return guarded(false, [&] {
        opf::model* m = openModelOf(model);
        if (m == nullptr || m->in_transaction() || path == nullptr) return false;
        // The domain's atomic save: a failure leaves the old file as it was
        // and tells the user why. It saves the history the model's own
        // settings ask for.
        return nbx::NBXModel::saveFile(m, path, false, false);
    });
}

size_t QM_Model_Data_Len(QM_ScriptObject** model) {
    return guarded(size_t{0}, [&] {
        tpx::TPXModel* wrapper = tpx::c_entry::objectAs<tpx::TPXModel>(model);
        opf::model* m = wrapper != nullptr ? wrapper->model() : nullptr;
        if (m == nullptr) return size_t{0};
        std::string& data = wrapper->cEntryData();
        data.clear();
        opf::binary_output out;
        if (!m->write(out, false, -1, false, nullptr)) return size_t{0};
        data = out.take();
        return data.size();
    });
}

size_t QM_Model_Data(QM_ScriptObject** model, char* buffer, size_t size) {
    return guarded(size_t{0}, [&] {
        tpx::TPXModel* wrapper = tpx::c_entry::objectAs<tpx::TPXModel>(model);
        if (wrapper == nullptr) return size_t{0};
        return tpx::c_entry::copyBytes(wrapper->cEntryData(), buffer, size);
    });
}

bool QM_Model_Apply_Transaction(QM_ScriptObject** model, const char* xmlText) {
    return guarded(false, [&] {
        opf::model* m = openModelOf(model);
        if (m == nullptr || xmlText == nullptr) return false;
        std::string error;
        const opf::xml_document document = opf::xml_document::parse(xmlText, error);
        if (!document) return false;
        std::vector<opf::message*> messages;
        std::vector<opf::object*> deleted;
        opf::io_reference_manager references;
        opf::binary_input none(nullptr, 0);
        const bool applied = opf::message_history::read_transactions(document.root(), none, messages, references, *m,
                                                                     m->meta_model().version(),
                                                                     m->meta_model().minor_version(), deleted, true);
        opf::message_history::free_messages(messages);
        // Applied, the deleted objects of the record are loose copies.
        for (opf::object* copy : deleted) delete copy;
        return applied;
    });
}

bool QM_Model_Close(QM_ScriptObject** model) {
    return guarded(false, [&] {
        bool closed = true;
        if (opf::model* m = openModelOf(model)) {
            // What is still open goes with the model; a run on the model
            // keeps it, with the transactions it opened (the framework
            // refuses the close and tells the user why).
            if (!opf::model_held_open(*m) && m->in_transaction()) m->rollback_all_transactions();
            closed = opf::framework::instance().delete_object(m->as_object());
        }
        return tpx::c_entry::releaseHandle(model) && closed;
    });
}

}  // extern "C"
