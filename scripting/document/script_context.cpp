#include "document/script_context.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "com/class_registration.h"
#include "document/sql_text.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "qm/automation/conversions.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

using ContextMember = HResult (*)(const TPXClientContext& context, Arguments arguments, Variant& result);

// A member that reads the client context; without one (no evaluation, or
// the evaluation has ended) it answers S_FALSE with `emptyForm`.
qm::automation::ClassBuilder<TPXScriptContext>::StatusGetter readingContext(ContextMember body, Variant emptyForm) {
    return [body, emptyForm = std::move(emptyForm)](TPXScriptContext& self, Arguments arguments, Variant& result) {
        result = emptyForm;
        const TPXClientContext* context = self.context();
        if (context == nullptr) return S_FALSE;
        return body(*context, arguments, result);
    };
}

HResult answerText(Variant& result, std::string text) {
    result = Variant::ofString(std::move(text));
    return S_OK;
}

HResult answerBoolean(Variant& result, bool value) {
    result = Variant::ofBoolean(value);
    return S_OK;
}

// A wrapper of the object, Nothing for null.
HResult answerObject(Variant& result, const opf::object* object) {
    result = object != nullptr ? Variant::ofObject(qm::automation::DispatchPtr(TPXObject::CreateForObject(object)))
                               : Variant::nothing();
    return S_OK;
}

// The live object an object argument stands for; null for anything else.
const opf::object* contextObjectArgument(const Variant& argument) {
    const TPXObject* wrapper = TPXObject::fromVariant(argument);
    return wrapper != nullptr ? wrapper->LiveObject() : nullptr;
}

std::string localTimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

HResult scriptDocument(TPXScriptContext& self, Arguments, Variant& result) {
    result = Variant::ofObject(qm::automation::DispatchPtr(TPXScriptDocument::Create(Ref<TPXScriptContext>(&self))));
    return S_OK;
}

HResult contextObject(const TPXClientContext& context, Arguments, Variant& result) {
    result = Variant::ofObject(qm::automation::DispatchPtr(TPXObject::Create(context.Object(), context.ModelId())));
    return S_OK;
}

HResult options(const TPXClientContext& context, Arguments, Variant& result) {
    return answerObject(result, context.OptionSet());
}

HResult selectedModelSubset(const TPXClientContext& context, Arguments, Variant& result) {
    if (context.ModelSubset() == nullptr) return S_FALSE;
    return answerObject(result, context.ModelSubset());
}

HResult containedInSelectedModelSubset(const TPXClientContext& context, Arguments arguments, Variant& result) {
    if (context.ModelSubset() == nullptr) return answerBoolean(result, true);
    const opf::object* object = contextObjectArgument(arguments[0]);
    if (object == nullptr) return S_FALSE;
    return answerBoolean(result, nbx::NBXModel::modelSubsetContainsObject(context.ModelSubset(), object));
}

HResult isSelectedObject(const TPXClientContext& context, Arguments arguments, Variant& result) {
    const opf::object* object = contextObjectArgument(arguments[0]);
    if (object == nullptr) return S_FALSE;
    return answerBoolean(result, context.IsSelectedObject(object));
}

// The database kind of the model, read from its database object again only
// once the model changed (a change stamp belongs to one model alone):
// templates ask for every name they write (each column's, twice or more).
struct KeptKind {
    bool read = false;
    std::uint64_t stamp = 0;
    std::uint32_t kind = 0;
};

std::uint32_t scriptContextDatabaseKind(const opf::model& model) {
    constinit thread_local KeptKind kept;
    const std::uint64_t stamp = model.change_stamp();
    if (!kept.read || kept.stamp != stamp) {
        kept.kind = nbx::NBXModel::databaseType(&model);
        kept.stamp = stamp;
        kept.read = true;
    }
    return kept.kind;
}

const opf::model* contextModel(const TPXClientContext& context) {
    return context.ModelId().is_null() ? nullptr : opf::framework::instance().find_model(context.ModelId());
}

HResult nameShouldBeQuoted(const TPXClientContext& context, Arguments arguments, Variant& result) {
    std::string converted;
    const std::string& name = nameArgument(arguments[0], converted);
    const opf::model* model = contextModel(context);
    if (model == nullptr) return answerBoolean(result, false);
    return answerBoolean(result, nameMustBeQuoted(scriptContextDatabaseKind(*model), 0, name));
}

// The text as a string literal of the model's database kind.
HResult sqlLiteral(const TPXClientContext& context, Arguments arguments, Variant& result) {
    std::string converted;
    const std::string& text = nameArgument(arguments[0], converted);
    const opf::model* model = contextModel(context);
    return answerText(result, stringLiteralOrRaise(model != nullptr ? scriptContextDatabaseKind(*model) : 0, text));
}

const qm::automation::ClassDescription& scriptContextDescription() {
    const Variant text = Variant::ofString({});
    const Variant nothing = Variant::nothing();
    const Variant no = Variant::ofBoolean(false);
    static const qm::automation::ClassDescription members =
        qm::automation::ClassBuilder<TPXScriptContext>("ScriptContext")
            .methodWithStatus("ScriptDocument", Arity(0), scriptDocument)
            .methodWithStatus("Object", Arity(0), readingContext(contextObject, nothing))
            .methodWithStatus("Options", Arity(0), readingContext(options, nothing))
            .methodWithStatus("PrevDatabase", Arity(0),
                              readingContext([](const TPXClientContext& c, Arguments,
                                                Variant& r) { return answerText(r, c.PreviousDatabase()); },
                                             text))
            .methodWithStatus("HasSelectedModelSubset", Arity(0),
                              readingContext([](const TPXClientContext& c, Arguments,
                                                Variant& r) { return answerBoolean(r, c.ModelSubset() != nullptr); },
                                             no))
            .methodWithStatus("SelectedModelSubset", Arity(0), readingContext(selectedModelSubset, nothing))
            .methodWithStatus("ContainedInSelectedModelSubset", Arity(1),
                              readingContext(containedInSelectedModelSubset, no))
            .methodWithStatus("CurrentDatabase", Arity(0),
                              readingContext([](const TPXClientContext& c, Arguments,
                                                Variant& r) { return answerText(r, c.NewDatabase()); },
                                             text))
            .methodWithStatus("IsAlterContext", Arity(0),
                              readingContext([](const TPXClientContext& c, Arguments,
                                                Variant& r) { return answerBoolean(r, c.IsAlterContext()); },
                                             no))
            .methodWithStatus("IsSelectedObject", Arity(1), readingContext(isSelectedObject, no))
            .method("CurrentTime", Arity(0),
                    [](TPXScriptContext&, Arguments) { return Variant::ofString(localTimeText("%H:%M:%S")); })
            .method("CurrentDate", Arity(0),
                    [](TPXScriptContext&, Arguments) { return Variant::ofString(localTimeText("%m/%d/%y")); })
            .methodWithStatus("NameShouldBeQuoted", Arity(1), readingContext(nameShouldBeQuoted, no))
            .methodWithStatus("SqlLiteral", Arity(1), readingContext(sqlLiteral, text))
            .method("CommentText", Arity(1),
                    [](TPXScriptContext&, Arguments arguments) {
                        std::string converted;
                        return Variant::ofString(nbx::NBXDatabase::commentText(nameArgument(arguments[0], converted)));
                    })
            .methodWithStatus("CurrentProp", Arity(0),
                              readingContext([](const TPXClientContext& c, Arguments,
                                                Variant& r) { return answerText(r, c.CurrentProp()); },
                                             text))
            .methodWithStatus(
                "PropName", Arity(0),
                readingContext(
                    [](const TPXClientContext& c, Arguments, Variant& r) { return answerText(r, c.PropName()); }, text))
            .methodWithStatus("CurrentPage", Arity(0),
                              readingContext([](const TPXClientContext& c, Arguments,
                                                Variant& r) { return answerText(r, std::to_string(c.currentPage())); },
                                             text))
            .methodWithStatus("TotalPages", Arity(0),
                              readingContext([](const TPXClientContext& c, Arguments,
                                                Variant& r) { return answerText(r, std::to_string(c.totalPages())); },
                                             text))
            .methodWithStatus(
                "FileName", Arity(0),
                readingContext(
                    [](const TPXClientContext& c, Arguments, Variant& r) { return answerText(r, c.fileName()); }, text))
            .build();
    return members;
}

const ScriptClassRegistration scriptContextRegistration("ScriptContext", [] {
    return qm::automation::DispatchPtr(TPXScriptContext::CreateForCurrentRun());
});

}  // namespace

TPXScriptContext::TPXScriptContext() : DispatchObject(scriptContextDescription()) {}

Ref<TPXScriptContext> TPXScriptContext::CreateForCurrentRun() {
    Ref<TPXScriptContext> created(new TPXScriptContext());
    created->context_ = TPXClientContext::currentContext;
    if (created->context_ != nullptr) created->serial_ = created->context_->serial();
    return created;
}

TPXClientContext* TPXScriptContext::context() const {
    return TPXClientContext::isAlive(context_, serial_) ? context_ : nullptr;
}

}  // namespace tpx
