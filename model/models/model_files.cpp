// Loading, saving and copying whole models. The file forms themselves are
// the framework's; here the form is chosen by the file name, the history
// settings of the model are passed to the writer, files are read whole and
// replaced atomically, and failures become a reason for the caller and a
// message for the user (through the program's notifier: the library shows
// nothing itself). All text is UTF-8, in the files and in the libraries.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "models/model_file_read.h"
#include "models/model_file_temporary.h"
#include "models/model_file_write.h"
#include "models/model_ids.h"
#include "nbx/completeness_manager.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_files.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/model_files.h"
#include "opf/notifier.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_sequence.h"

namespace nbx {
namespace {

constexpr const char* write_error_text = "Error writing model. Please ensure that the file is writeable.";

// A new empty model, made without hooks or messages, as every reader needs.
opf::model* new_empty_model() {
    opf::object* root = opf::framework::instance().do_create_object(opf::meta_type::model, nullptr, false);
    return root != nullptr ? root->model() : nullptr;
}

// Closes a model that was never handed to a caller.
void discard(opf::model* m) {
    // Closing a model has no hook that could refuse; nothing is left to do on false.
    if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());
}

// A new model read from the file, in the form its first bytes show
// (whatever its name); null, with the reason, when the file cannot be read
// or holds no model we can open. What killed saves of this file left
// beside it goes first. The XML form is read as its text is parsed: no
// tree of the whole file is held beside the model.
opf::model* read_model_file(const std::string& fileName, std::string& reason) {
    model_files::model_file_bytes file;
    if (!model_files::readModelFile(fileName, file, reason)) return nullptr;
    const std::filesystem::path real(file.path);
    model_files::remove_stale_temporaries(real.has_parent_path() ? real.parent_path().string() : ".",
                                          real.filename().string());
    // A reason left by an earlier read is not this file's.
    (void)upgrades::takeUpgradeFailure();
    opf::model* m = new_empty_model();
    if (m == nullptr) {
        reason = "no model can be made before the meta model is built";
        return nullptr;
    }
    bool read = false;
    if (file.form == model_files::file_form::xml) {
        bool not_xml = false;
        read = m->read_xml_text(file.bytes(), &reason, &not_xml);
        if (not_xml) reason = "not a readable XML document (" + reason + ")";
    } else {
        opf::binary_input in{file.bytes()};
        read = m->read(in, nullptr, &reason);
    }
    if (read) {
        model_files::remember_model_file(*m, file.path, file.stamp);
        return m;
    }
    // An upgrade step that refused the model says which object and why.
    if (std::string upgrade_failure = upgrades::takeUpgradeFailure(); !upgrade_failure.empty())
        reason = std::move(upgrade_failure);
    discard(m);
    return nullptr;
}

// How much of the history the model's own settings save with it.
struct history_settings {
    bool save_history;
    std::int32_t transactions;
};

history_settings history_settings_of(opf::model& m) {
    const opf::object& root = *m.as_object();
    return {opf::value_of<bool>(root, model_ops::property::save_undo_stack, false),
            opf::value_of<std::int32_t>(root, model_ops::property::save_num_transactions, 0)};
}

// The model's file text, written with the model's own history settings.
bool model_text(opf::model& m, bool resetModified, bool xml, std::string& text) {
    const history_settings history = history_settings_of(m);
    opf::binary_output out;
    if (!xml) {
        if (!m.write(out, history.save_history, history.transactions, resetModified, nullptr)) return false;
        text = out.take();
        return true;
    }
    // Written straight out: no tree of the whole file is held beside the text.
    return m.write_xml_text(text, history.save_history, history.transactions, resetModified);
}

// The same text written into the stream as it is made, never whole beside
// the stream's copy (a large model's XML text is hundreds of megabytes).
bool write_model_text(opf::model& m, bool resetModified, bool xml, std::ostream& stream) {
    const history_settings history = history_settings_of(m);
    if (xml) return m.write_xml_text(stream, history.save_history, history.transactions, resetModified);
    opf::binary_output out(stream);
    if (!m.write(out, history.save_history, history.transactions, resetModified, nullptr)) return false;
    out.flush();
    return true;
}

std::string exception_text(const std::exception& e) {
    const std::string text = e.what();
    return text.empty() ? "Unknown exception" : text;
}

}  // namespace

bool NBXModel::isXmlFileName(const std::string& fileName) {
    constexpr std::string_view suffix = ".xml";
    return fileName.size() > suffix.size() &&
           opf::compare_no_case(std::string_view(fileName).substr(fileName.size() - suffix.size()), suffix) == 0;
}

opf::model* NBXModel::load(const char* fileName, std::string* reason) {
    const std::string name = fileName != nullptr ? fileName : "";
    std::string why;
    try {
        if (opf::model* m = read_model_file(name, why)) return m;
    } catch (const std::exception& e) {
        why = exception_text(e);
    }
    if (why.empty()) why = "Unknown exception";
    opf::notify_user("Error reading file " + name + ": " + why);
    if (reason != nullptr) *reason = why;
    return nullptr;
}

opf::model* NBXModel::readModel(std::string fileName) {
    std::error_code error;
    if (!std::filesystem::exists(fileName, error)) return nullptr;
    try {
        std::string reason;
        return read_model_file(fileName, reason);
    } catch (const std::exception&) {
        // Never a message from here: the caller is told by the null answer.
        return nullptr;
    }
}

bool NBXModel::save(opf::model* m, bool newId, bool resetModified, std::stringstream& stream, bool xml) {
    if (m == nullptr || m->in_transaction()) return false;
    try {
        // A new id is given only when the model can be written at all, so a
        // refused save leaves the model's GUID as it was.
        if (newId) {
            m->new_model_id();
            resetModified = true;
        }
        if (!write_model_text(*m, resetModified, xml, stream)) return false;
        if (!stream) {
            opf::notify_user(write_error_text);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        opf::notify_user(exception_text(e));
        return false;
    }
}

bool saveModelFile(opf::model* m, const std::string& fileName, bool newId, bool resetModified,
                   bool overwriteChangesOnDisk, std::string* reason) {
    std::string why;
    if (m == nullptr) {
        why = "no model";
    } else if (m->in_transaction()) {
        why = "a change of the model is still in progress";
    } else {
        // The model takes a new id only with a file that holds it.
        const opf::guid old_id = m->model_id();
        try {
            model_files::save_request request;
            request.last_seen = model_files::remembered_model_file(*m);
            request.overwrite = overwriteChangesOnDisk;
            if (newId) m->new_model_id();
            std::string text;
            model_files::saved_file saved;
            // The model is marked saved only once its file has been replaced.
            if (!model_text(*m, false, NBXModel::isXmlFileName(fileName), text)) {
                why = "the model cannot be written";
            } else if (model_files::replaceFileAtomically(fileName, text, request, saved, why)) {
                model_files::remember_model_file(*m, saved.path, saved.stamp);
                if (newId || resetModified) m->reset_modified();
                return true;
            }
        } catch (const std::exception& e) {
            why = exception_text(e);
        }
        opf::restore_model_id(*m, old_id);
    }
    opf::notify_user("Error writing model " + fileName + ": " + why);
    if (reason != nullptr) *reason = why;
    return false;
}

bool NBXModel::saveFile(opf::model* m, const std::string& fileName, bool newId, bool resetModified,
                        std::string* reason) {
    return saveModelFile(m, fileName, newId, resetModified, false, reason);
}

opf::model* NBXModel::copyModel(opf::model* source) {
    if (source == nullptr) return nullptr;
    opf::binary_output out;
    // The copy is not a save: the source keeps its count of unsaved changes.
    if (!source->write(out, false, 0, false, nullptr)) return nullptr;
    opf::model* copy = new_empty_model();
    if (copy == nullptr) return nullptr;
    opf::binary_input in(out.bytes());
    if (copy->read(in, nullptr)) return copy;
    discard(copy);
    return nullptr;
}

opf::model* NBXModel::createSnapshot(opf::model* source, bool removeFromCompletenessManager) {
    opf::model* copy = copyModel(source);
    if (copy == nullptr) return nullptr;
    copy->new_model_id();
    if (removeFromCompletenessManager) NBXCompletenessManager::instance().removeModel(copy);
    // The copy's model sources read the models they hold anew and own them:
    // those are closed with the last of the sources' values.
    if (removeModelSources(copy)) {
        copy->clear_history();
    } else {
        discard(copy);
        copy = nullptr;
    }
    return copy;
}

bool NBXModel::removeModelSources(opf::model* m) {
    if (m == nullptr) return false;
    std::vector<opf::object*> sources;
    opf::children_by_type(m->as_object(), sources, meta_type::model_source);
    if (sources.empty()) return true;
    opf::transaction_object transaction(m, "Remove Model Source Info");
    if (!opf::framework::instance().delete_objects(sources)) return false;  // the handle rolls back
    return transaction.commit();
}

}  // namespace nbx
