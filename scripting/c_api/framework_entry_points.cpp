// The C entry points of the script framework: the framework object, the
// meta model, models loaded, read from bytes or created, objects and values
// created, models saved.

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "c_api/entry_support.h"
#include "framework/script_framework.h"
#include "models/model_wrapper.h"
#include "models/script_messages.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_builder.h"
#include "nbx/model.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "qm/automation/class_registry.h"

using qm::automation::DispatchPtr;
using qm::automation::Variant;
using tpx::c_entry::guarded;

namespace {

DispatchPtr modelWrapperOfLoaded(opf::model* model) { return DispatchPtr(tpx::TPXModel::CreateForLoadedModel(model)); }

// A C host names no plug-in folder of its own: like the command lines it
// takes QM_PLUGIN_DIR when set, else the folder this library was loaded
// from, where the front-end plug-ins are installed beside it. A folder the
// host process set before is kept.
void usePluginFolderOfTheLibrary() {
    if (!nbx::NBXDBFInterfaces::pluginFolder().empty()) return;
    std::filesystem::path folder;
    if (const char* named = std::getenv("QM_PLUGIN_DIR"); named != nullptr && *named != '\0') {
        folder = std::filesystem::absolute(named);
    } else {
        Dl_info library{};
        if (dladdr(reinterpret_cast<void*>(&usePluginFolderOfTheLibrary), &library) == 0 ||
            library.dli_fname == nullptr)
            return;
        folder = std::filesystem::absolute(library.dli_fname).parent_path();
    }
    // A folder that is not absolute is refused and leaves no folder set: no plug-in loads.
    (void)nbx::NBXDBFInterfaces::setPluginFolder(folder.lexically_normal().string());
}

}  // namespace

extern "C" {

bool QM_Framework_New(QM_ScriptObject** out) {
    return guarded(false, [&] {
        DispatchPtr framework;
        if (qm::automation::failed(qm::automation::ClassRegistry::global().tryCreate("TPX.ScriptFramework", framework)))
            framework = nullptr;
        tpx::c_entry::answerObject(std::move(framework), out);
        return true;
    });
}

bool QM_Framework_Initialize(void) {
    return guarded(false, [] {
        nbx::NBXMetaBuilder builder;
        opf::framework::instance().initialize(builder);
        opf::framework::instance().enable_logging(true);
        usePluginFolderOfTheLibrary();
        return true;
    });
}

bool QM_Framework_LoadModel(QM_ScriptObject**, const char* path, QM_ScriptObject** out) {
    return guarded(false, [&] {
        if (out != nullptr) *out = nullptr;
        opf::framework::instance().log("QM_Framework_LoadModel\n");
        const std::string file(tpx::c_entry::textArgument(path));
        return tpx::c_entry::answerObject(modelWrapperOfLoaded(nbx::NBXModel::load(file.c_str())), out);
    });
}

bool QM_Framework_LoadModelFromData(QM_ScriptObject**, const char* data, size_t length, QM_ScriptObject** out) {
    return guarded(false, [&] {
        if (out != nullptr) *out = nullptr;
        opf::framework::instance().log("QM_Framework_LoadModelFromData");
        if (data == nullptr) return false;
        opf::framework& framework = opf::framework::instance();
        opf::object* root = framework.do_create_object(opf::meta_type::model, nullptr, false);
        opf::model* model = root != nullptr ? root->model() : nullptr;
        if (model == nullptr) return false;
        opf::binary_input in(data, length);
        bool read = false;
        try {
            read = model->read(in, nullptr);
        } catch (...) {
            read = false;
        }
        if (!read) {
            // Closing a model no one was handed has nothing that could refuse.
            (void)framework.delete_object(root);
            return false;
        }
        return tpx::c_entry::answerObject(modelWrapperOfLoaded(model), out);
    });
}

bool QM_Framework_SetFunction(QM_ScriptObject** framework, uintptr_t value) {
    return guarded(false, [&] {
        tpx::TPXScriptFramework* object = tpx::c_entry::objectAs<tpx::TPXScriptFramework>(framework);
        if (object == nullptr) return false;
        object->setHostCallback(value);
        return true;
    });
}

bool QM_Framework_Close(QM_ScriptObject** framework) {
    return guarded(false, [&] {
        opf::framework::instance().log("QM_Framework_Close");
        const bool released = tpx::c_entry::releaseHandle(framework);
        opf::framework::instance().enable_logging(false);
        return released;
    });
}

bool QM_Framework_CreateObject(QM_ScriptObject** framework, const char* typeName, QM_ScriptObject** owner,
                               QM_ScriptObject** out) {
    return guarded(false, [&] {
        return tpx::c_entry::callForObject(
            framework, "CreateObject",
            {Variant::ofString(std::string(tpx::c_entry::textArgument(typeName))), tpx::c_entry::objectArgument(owner)},
            out);
    });
}

bool QM_Framework_CreateObjectById(QM_ScriptObject** framework, int32_t typeId, QM_ScriptObject** owner,
                                   QM_ScriptObject** out) {
    return guarded(false, [&] {
        return tpx::c_entry::callForObject(framework, "CreateObjectById",
                                           {Variant::ofLong(typeId), tpx::c_entry::objectArgument(owner)}, out);
    });
}

bool QM_Framework_CreatePropertyValue(QM_ScriptObject** framework, const char* typeName, const char* propertyName,
                                      QM_ScriptObject** out) {
    return guarded(false, [&] {
        return tpx::c_entry::callForObject(framework, "CreatePropertyValue",
                                           {Variant::ofString(std::string(tpx::c_entry::textArgument(typeName))),
                                            Variant::ofString(std::string(tpx::c_entry::textArgument(propertyName)))},
                                           out);
    });
}

bool QM_Framework_CreatePropertyValueById(QM_ScriptObject** framework, int32_t typeId, int32_t propertyId,
                                          QM_ScriptObject** out) {
    return guarded(false, [&] {
        return tpx::c_entry::callForObject(framework, "CreatePropertyValueById",
                                           {Variant::ofLong(typeId), Variant::ofLong(propertyId)}, out);
    });
}

bool QM_Framework_SaveModel(QM_ScriptObject** framework, const char* path, QM_ScriptObject** model) {
    return guarded(false, [&] {
        return tpx::c_entry::callSucceeds(
            framework, "SaveModel",
            {Variant::ofString(std::string(tpx::c_entry::textArgument(path))), tpx::c_entry::objectArgument(model)});
    });
}

bool QM_Framework_MetaModel(QM_ScriptObject** framework, QM_ScriptObject** out) {
    return guarded(false, [&] { return tpx::c_entry::callForObject(framework, "MetaModel", {}, out); });
}

bool QM_Framework_CreateModel(QM_ScriptObject**, const char* databaseTypeName, const char* sourcePath,
                              QM_ScriptObject** out) {
    return guarded(false, [&] {
        if (out != nullptr) *out = nullptr;
        opf::framework& framework = opf::framework::instance();
        const opf::meta_object* databaseType =
            framework.meta_model().meta_object_by_name(std::string(tpx::c_entry::textArgument(databaseTypeName)));
        if (databaseType == nullptr) {
            tpx::tellScriptUser("QM_Framework_CreateModel");
            return false;
        }
        nbx::NBXModel::m_defaultDatabaseType = databaseType->id();
        if (sourcePath != nullptr) {
            // A model of the type derived from the file's model, which
            // records where it came from; the model read goes again.
            const std::string path(tpx::c_entry::textArgument(sourcePath));
            opf::model* source = nbx::NBXModel::readModel(path);
            if (source == nullptr) return false;
            opf::model* derived = nbx::NBXModel::deriveModel(source, false, databaseType->id(), path.c_str());
            // Closing a model no one was handed has nothing that could refuse.
            (void)framework.delete_object(source->as_object());
            return tpx::c_entry::answerObject(modelWrapperOfLoaded(derived), out);
        }
        const opf::object* root = framework.create_object(opf::meta_type::model, nullptr);
        return tpx::c_entry::answerObject(
            root != nullptr ? DispatchPtr(tpx::TPXModel::Create(root->model()->model_id())) : DispatchPtr(), out);
    });
}

}  // extern "C"
