// The C entry points of the meta model, of properties and values, and of
// the collections, with the release entry points of every kind of object a
// program is handed. Each is the member of the same name called through the
// handle; collections count from 0 here and from 1 for scripts.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "c_api/entry_support.h"
#include "qm/automation/conversions.h"

using qm::automation::Variant;
using tpx::c_entry::guarded;

namespace {

Variant metaEntryText(const char* text) { return Variant::ofString(std::string(tpx::c_entry::textArgument(text))); }

bool metaEntryObject(QM_ScriptObject** handle, const char* member, std::initializer_list<Variant> arguments,
                     QM_ScriptObject** out) {
    return guarded(false, [&] { return tpx::c_entry::callForObject(handle, member, arguments, out); });
}

// The name of a meta object or meta property, or of a property with a value.
size_t metaEntryName(QM_ScriptObject** handle, char* buffer, size_t size) {
    return guarded(size_t{0}, [&] {
        Variant name;
        if (tpx::c_entry::callMember(handle, "Name", {}, name) != qm::automation::S_OK) return size_t{0};
        return tpx::c_entry::copyText(qm::automation::toString(name), buffer, size);
    });
}

int32_t metaEntryCount(QM_ScriptObject** collection) {
    return guarded(int32_t{0}, [&] { return tpx::c_entry::callForLong(collection, "Count"); });
}

bool metaEntryItem(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out) {
    if (out != nullptr) *out = nullptr;
    if (index < 0 || index == INT32_MAX) return false;
    return metaEntryObject(collection, "Item", {Variant::ofLong(index + 1)}, out);
}

bool metaEntryRelease(QM_ScriptObject** handle) {
    return guarded(false, [&] { return tpx::c_entry::releaseHandle(handle); });
}

}  // namespace

extern "C" {

bool QM_MetaModel_MetaObjects(QM_ScriptObject** metaModel, QM_ScriptObject** out) {
    return metaEntryObject(metaModel, "MetaObjects", {}, out);
}
bool QM_MetaModel_MetaObjectById(QM_ScriptObject** metaModel, int32_t id, QM_ScriptObject** out) {
    return metaEntryObject(metaModel, "MetaObjectById", {Variant::ofLong(id)}, out);
}
bool QM_MetaModel_MetaObject(QM_ScriptObject** metaModel, const char* name, QM_ScriptObject** out) {
    return metaEntryObject(metaModel, "MetaObject", {metaEntryText(name)}, out);
}

int32_t QM_MetaObject_Type(QM_ScriptObject** metaObject) {
    return guarded(int32_t{0}, [&] { return tpx::c_entry::callForLong(metaObject, "Type"); });
}
size_t QM_MetaObject_Name(QM_ScriptObject** metaObject, char* buffer, size_t size) {
    return metaEntryName(metaObject, buffer, size);
}
bool QM_MetaObject_MetaObjects(QM_ScriptObject** metaObject, QM_ScriptObject** out) {
    return metaEntryObject(metaObject, "MetaObjects", {}, out);
}
bool QM_MetaObject_MetaProperties(QM_ScriptObject** metaObject, QM_ScriptObject** out) {
    return metaEntryObject(metaObject, "MetaProperties", {}, out);
}
bool QM_MetaObject_MetaObjectById(QM_ScriptObject** metaObject, int32_t id, QM_ScriptObject** out) {
    return metaEntryObject(metaObject, "MetaObjectById", {Variant::ofLong(id)}, out);
}
bool QM_MetaObject_MetaObject(QM_ScriptObject** metaObject, const char* name, QM_ScriptObject** out) {
    return metaEntryObject(metaObject, "MetaObject", {metaEntryText(name)}, out);
}
bool QM_MetaObject_MetaPropertyById(QM_ScriptObject** metaObject, int32_t id, QM_ScriptObject** out) {
    return metaEntryObject(metaObject, "MetaPropertyById", {Variant::ofLong(id)}, out);
}
bool QM_MetaObject_MetaProperty(QM_ScriptObject** metaObject, const char* name, QM_ScriptObject** out) {
    return metaEntryObject(metaObject, "MetaProperty", {metaEntryText(name)}, out);
}

int32_t QM_MetaProperty_Type(QM_ScriptObject** metaProperty) {
    return guarded(int32_t{0}, [&] { return tpx::c_entry::callForLong(metaProperty, "Type"); });
}
size_t QM_MetaProperty_Name(QM_ScriptObject** metaProperty, char* buffer, size_t size) {
    return metaEntryName(metaProperty, buffer, size);
}

int32_t QM_Property_Type(QM_ScriptObject** property) {
    return guarded(int32_t{0}, [&] { return tpx::c_entry::callForLong(property, "Type"); });
}
size_t QM_Property_NameLen(QM_ScriptObject** property) {
    return guarded(size_t{0}, [&] { return tpx::c_entry::callForText(property, "Name").size(); });
}
size_t QM_Property_Name(QM_ScriptObject** property, char* buffer, size_t size) {
    return metaEntryName(property, buffer, size);
}
bool QM_Property_Value(QM_ScriptObject** property, QM_ScriptObject** out) {
    return metaEntryObject(property, "Value", {}, out);
}

size_t QM_PropertyValue_StringLen(QM_ScriptObject** value) {
    return guarded(size_t{0}, [&] { return tpx::c_entry::callForText(value, "AsString").size(); });
}
size_t QM_PropertyValue_AsString(QM_ScriptObject** value, char* buffer, size_t size) {
    return guarded(size_t{0}, [&] {
        if (tpx::c_entry::objectOf(value) == nullptr) return size_t{0};
        return tpx::c_entry::copyText(tpx::c_entry::callForText(value, "AsString"), buffer, size);
    });
}

int32_t QM_MetaObjectCollection_Count(QM_ScriptObject** collection) { return metaEntryCount(collection); }
int32_t QM_MetaPropertyCollection_Count(QM_ScriptObject** collection) { return metaEntryCount(collection); }
int32_t QM_ObjectCollectionCount(QM_ScriptObject** collection) { return metaEntryCount(collection); }
int32_t QM_PropertyCollection_Count(QM_ScriptObject** collection) { return metaEntryCount(collection); }

bool QM_MetaObjectCollection_Item(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out) {
    return metaEntryItem(collection, index, out);
}
bool QM_MetaPropertyCollection_Item(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out) {
    return metaEntryItem(collection, index, out);
}
bool QM_ObjectCollectionItem(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out) {
    return metaEntryItem(collection, index, out);
}
bool QM_PropertyCollection_Item(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out) {
    return metaEntryItem(collection, index, out);
}

bool QM_MetaModel_Close(QM_ScriptObject** handle) { return metaEntryRelease(handle); }
bool QM_MetaObject_Release(QM_ScriptObject** handle) { return metaEntryRelease(handle); }
bool QM_MetaObjectCollection_Release(QM_ScriptObject** handle) { return metaEntryRelease(handle); }
bool QM_MetaPropertyCollection_Release(QM_ScriptObject** handle) { return metaEntryRelease(handle); }
bool QM_ObjectRelease(QM_ScriptObject** handle) { return metaEntryRelease(handle); }
bool QM_ObjectCollectionRelease(QM_ScriptObject** handle) { return metaEntryRelease(handle); }
bool QM_PropertyCollection_Close(QM_ScriptObject** handle) { return metaEntryRelease(handle); }
bool QM_Property_Close(QM_ScriptObject** handle) { return metaEntryRelease(handle); }
bool QM_PropertyValue_Close(QM_ScriptObject** handle) { return metaEntryRelease(handle); }

}  // extern "C"
