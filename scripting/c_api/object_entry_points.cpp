// The C entry points of an object wrapper: its name, children and property
// values, evaluated scripts, XML text and create statement, and the tie to
// its object's observer list. The evaluated and XML texts are kept in the
// wrapper between the length call and the copy; the create statement runs
// anew for each of its two calls.

#include <string>

#include "c_api/entry_support.h"
#include "objects/object_wrapper.h"
#include "qm/automation/conversions.h"

using qm::automation::Variant;
using tpx::c_entry::guarded;

namespace {

// The member's text when it answered S_OK.
bool objectEntryText(QM_ScriptObject** object, const char* member, std::initializer_list<Variant> arguments,
                     std::string& text) {
    Variant answer;
    if (tpx::c_entry::callMember(object, member, arguments, answer) != qm::automation::S_OK) return false;
    text = qm::automation::toString(answer);
    return true;
}

Variant objectEntryName(const char* text) { return Variant::ofString(std::string(tpx::c_entry::textArgument(text))); }

}  // namespace

extern "C" {

size_t QM_ObjectNameLen(QM_ScriptObject** object) {
    return guarded(size_t{0}, [&] {
        std::string name;
        return objectEntryText(object, "Name", {}, name) ? name.size() : size_t{0};
    });
}

size_t QM_ObjectName(QM_ScriptObject** object, char* buffer, size_t size) {
    return guarded(size_t{0}, [&] {
        std::string name;
        return objectEntryText(object, "Name", {}, name) ? tpx::c_entry::copyText(name, buffer, size) : size_t{0};
    });
}

bool QM_ObjectChildren(QM_ScriptObject** object, const char* childTypeName, QM_ScriptObject** out) {
    return guarded(false, [&] {
        tpx::c_entry::callForObject(object, "Children", {objectEntryName(childTypeName)}, out);
        return tpx::c_entry::objectOf(object) != nullptr;
    });
}

bool QM_ObjectProperty(QM_ScriptObject** object, const char* propertyName, QM_ScriptObject** out) {
    return guarded(false, [&] {
        tpx::c_entry::callForObject(object, "Property", {objectEntryName(propertyName)}, out);
        return tpx::c_entry::objectOf(object) != nullptr;
    });
}

size_t QM_ObjectEvaluateLen(QM_ScriptObject** object, const char* name) {
    return guarded(size_t{0}, [&] {
        tpx::TPXObject* wrapper = tpx::c_entry::objectAs<tpx::TPXObject>(object);
        if (wrapper == nullptr) return size_t{0};
        tpx::ObjectCEntryTexts& kept = wrapper->cEntryTexts();
        kept.evaluated.clear();
        kept.evaluationFailed = !objectEntryText(object, "Evaluate", {objectEntryName(name)}, kept.evaluated);
        if (kept.evaluationFailed) kept.evaluated.clear();
        return kept.evaluated.size();
    });
}

size_t QM_ObjectEvaluateVal(QM_ScriptObject** object, char* buffer, size_t size) {
    return guarded(size_t{0}, [&] {
        tpx::TPXObject* wrapper = tpx::c_entry::objectAs<tpx::TPXObject>(object);
        if (wrapper == nullptr || wrapper->cEntryTexts().evaluationFailed) return size_t{0};
        return tpx::c_entry::copyText(wrapper->cEntryTexts().evaluated, buffer, size);
    });
}

size_t QM_ObjectXMLLen(QM_ScriptObject** object) {
    return guarded(size_t{0}, [&] {
        tpx::TPXObject* wrapper = tpx::c_entry::objectAs<tpx::TPXObject>(object);
        if (wrapper == nullptr) return size_t{0};
        std::string xml;
        // Without XML now, the text kept from before stays.
        if (objectEntryText(object, "XML", {}, xml)) wrapper->cEntryTexts().xml = std::move(xml);
        return wrapper->cEntryTexts().xml.size();
    });
}

size_t QM_ObjectXMLVal(QM_ScriptObject** object, char* buffer, size_t size) {
    return guarded(size_t{0}, [&] {
        tpx::TPXObject* wrapper = tpx::c_entry::objectAs<tpx::TPXObject>(object);
        return wrapper != nullptr ? tpx::c_entry::copyText(wrapper->cEntryTexts().xml, buffer, size) : size_t{0};
    });
}

bool QM_ObjectAddObserver(QM_ScriptObject** object) {
    return guarded(false, [&] {
        tpx::TPXObject* wrapper = tpx::c_entry::objectAs<tpx::TPXObject>(object);
        return wrapper != nullptr && wrapper->AddObserver();
    });
}

size_t QM_Object_CreateStatementLen(QM_ScriptObject** object) {
    return guarded(size_t{0}, [&] {
        std::string statement;
        return objectEntryText(object, "CreateStatement", {}, statement) ? statement.size() : size_t{0};
    });
}

size_t QM_Object_CreateStatement(QM_ScriptObject** object, char* buffer, size_t size) {
    return guarded(size_t{0}, [&] {
        // Run again: a text longer than the first run's is not copied, and
        // the answer says the size it needs.
        std::string statement;
        return objectEntryText(object, "CreateStatement", {}, statement)
                   ? tpx::c_entry::copyText(statement, buffer, size)
                   : size_t{0};
    });
}

}  // extern "C"
