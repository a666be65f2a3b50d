#include "values/property_value.h"

#include <type_traits>
#include <typeinfo>
#include <vector>

#include "com/class_registration.h"
#include "com/script_classes.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "qm/automation/conversions.h"
#include "values/vector_property_value.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

namespace {

const ScriptClassRegistration propertyValueClassRegistration("QMPropertyValue", [] {
    return qm::automation::DispatchPtr(TPXPropertyValue::CreateNull());
});

// Depth first, in list order: the deletion record of the object `id` among
// `records` and the records of the children deleted with them.
opf::delta_detail* deletionRecordWithId(const std::vector<opf::delta_detail*>& records, std::uint32_t id) {
    for (opf::delta_detail* record : records) {
        if (record == nullptr) continue;
        if (record->object_id() == id) return record;
        if (const auto* deleted = dynamic_cast<const opf::detail_delete*>(record)) {
            if (opf::delta_detail* found = deletionRecordWithId(deleted->children(), id)) return found;
        }
    }
    return nullptr;
}

// The scalar of a value of exactly the class property<T>; null otherwise.
// The class is final, so comparing the value's own type tells it: the
// run-time cast searched the class's bases for every As and From a
// template asks.
template <class T>
T* scalarOf(opf::abstract_property* value) {
    static_assert(std::is_final_v<opf::property<T>>);
    if (value == nullptr || typeid(*value) != typeid(opf::property<T>)) return nullptr;
    return &static_cast<opf::property<T>*>(value)->value();
}

// A member that answers whether the value is of one datatype; false for null.
template <std::uint32_t... Codes>
HResult answerIsOfDatatype(const TPXPropertyValue& self, Variant& result) {
    const std::uint32_t code = self.datatypeCode();
    result = Variant::ofBoolean(code != 0 && ((code == Codes) || ...));
    return S_OK;
}

}  // namespace

TPXPropertyValue::TPXPropertyValue() : DispatchObject(description()) {}

Ref<TPXPropertyValue> TPXPropertyValue::Create(const ObjectReference& owner, const opf::guid& modelId,
                                               std::shared_ptr<opf::abstract_property> value,
                                               std::optional<std::string> displayText) {
    Ref<TPXPropertyValue> created(new TPXPropertyValue());
    created->owner_ = owner;
    created->modelId_ = modelId;
    created->value_ = std::move(value);
    if (displayText) {
        created->displayText_ = std::move(*displayText);
        created->displayTextGiven_ = true;
    }
    return created;
}

Ref<TPXPropertyValue> TPXPropertyValue::CreateRead(const ObjectReference& owner, const opf::guid& modelId,
                                                   std::shared_ptr<opf::abstract_property> value,
                                                   std::string&& displayText) {
    Ref<TPXPropertyValue> created(new TPXPropertyValue());
    created->owner_ = owner;
    created->modelId_ = modelId;
    created->value_ = std::move(value);
    created->displayText_ = std::move(displayText);
    created->displayTextGiven_ = true;
    return created;
}

Ref<TPXPropertyValue> TPXPropertyValue::CreateNull() { return Ref<TPXPropertyValue>(new TPXPropertyValue()); }

TPXPropertyValue* TPXPropertyValue::fromVariant(const Variant& value) {
    const Variant& held = value.deref();
    if (!held.isObject()) return nullptr;
    return dynamic_cast<TPXPropertyValue*>(held.object().get());
}

std::uint32_t TPXPropertyValue::datatypeCode() const {
    return value_ != nullptr ? opf::framework::instance().datatype_code(*value_) : opf::datatype::none;
}

// Every reader answers S_FALSE, with the empty form of its answer, for a null
// value and for a value of a datatype it does not read. The writers leave
// such a value as it is (S_FALSE) and never touch the display text.
const qm::automation::ClassDescription& TPXPropertyValue::description() {
    using Self = TPXPropertyValue;
    static const qm::automation::ClassDescription members =
        qm::automation::ClassBuilder<Self>("QMPropertyValue")
            .methodWithStatus(
                "AsString", Arity(0),
                [](Self& self, Arguments, Variant& result) -> HResult {
                    result = Variant::ofString({});
                    if (self.displayTextGiven_) {
                        result = Variant::ofString(self.displayText_);
                        return S_OK;
                    }
                    // A reference's text is its object's name: once the
                    // model is closed there is no object to ask.
                    if (self.value_ == nullptr || (self.value_->may_reference_objects() && !self.modelId_.is_null() &&
                                                   self.openModel() == nullptr)) {
                        return S_FALSE;
                    }
                    std::string text;
                    self.value_->to_string(text);
                    result = Variant::ofString(std::move(text));
                    return S_OK;
                })
            .methodWithStatus("AsBoolean", Arity(0),
                              [](Self& self, Arguments, Variant& result) -> HResult {
                                  const bool* value = scalarOf<bool>(self.value_.get());
                                  result = Variant::ofBoolean(value != nullptr && *value);
                                  return value != nullptr ? S_OK : S_FALSE;
                              })
            .methodWithStatus("AsInteger", Arity(0),
                              [](Self& self, Arguments, Variant& result) -> HResult {
                                  result = Variant::ofLong(0);
                                  opf::abstract_property* value = self.value_.get();
                                  if (const auto* v = scalarOf<std::int16_t>(value)) {
                                      result = Variant::ofLong(*v);
                                  } else if (const auto* v32 = scalarOf<std::int32_t>(value)) {
                                      result = Variant::ofLong(*v32);
                                  } else if (const auto* vLong = scalarOf<opf::long_int>(value)) {
                                      result = Variant::ofLong(vLong->v);
                                  } else if (const auto* v64 = scalarOf<std::int64_t>(value)) {
                                      // The low 32 bits, as a script's Long holds them.
                                      result = Variant::ofLong(
                                          static_cast<std::int32_t>(static_cast<std::uint32_t>(*v64 & 0xFFFFFFFF)));
                                  } else {
                                      return S_FALSE;
                                  }
                                  return S_OK;
                              })
            .methodWithStatus("AsDouble", Arity(0),
                              [](Self& self, Arguments, Variant& result) -> HResult {
                                  const double* value = scalarOf<double>(self.value_.get());
                                  result = Variant::ofDouble(value != nullptr ? *value : 0.0);
                                  return value != nullptr ? S_OK : S_FALSE;
                              })
            .methodWithStatus("AsObject", Arity(0),
                              [](Self& self, Arguments, Variant& result) -> HResult {
                                  result = Variant::nothing();
                                  auto wrapper = self.referencedObject();
                                  if (!wrapper) return S_FALSE;
                                  result = Variant::ofObject(std::move(wrapper));
                                  return S_OK;
                              })
            .methodWithStatus(
                "AsVector", Arity(0),
                [](Self& self, Arguments, Variant& result) -> HResult {
                    result = Variant::nothing();
                    const auto* vector = dynamic_cast<const opf::vector_property*>(self.value_.get());
                    if (vector == nullptr) return S_FALSE;
                    result = Variant::ofObject(TPXVectorPropertyValue::Create(
                        self.owner_, self.modelId_,
                        std::shared_ptr<opf::vector_property>(static_cast<opf::vector_property*>(vector->clone()))));
                    return S_OK;
                })
            .methodWithStatus("IsStringProperty", Arity(0),
                              [](Self& self, Arguments, Variant& result) {
                                  return answerIsOfDatatype<opf::datatype::string>(self, result);
                              })
            .methodWithStatus("IsBooleanProperty", Arity(0),
                              [](Self& self, Arguments, Variant& result) {
                                  return answerIsOfDatatype<opf::datatype::boolean>(self, result);
                              })
            .methodWithStatus("IsIntegerProperty", Arity(0),
                              [](Self& self, Arguments, Variant& result) {
                                  return answerIsOfDatatype<opf::datatype::short_int, opf::datatype::integer,
                                                            opf::datatype::long_int, opf::datatype::long_long>(self,
                                                                                                               result);
                              })
            .methodWithStatus("IsDoubleProperty", Arity(0),
                              [](Self& self, Arguments, Variant& result) {
                                  return answerIsOfDatatype<opf::datatype::real>(self, result);
                              })
            .methodWithStatus("IsObjectProperty", Arity(0),
                              [](Self& self, Arguments, Variant& result) {
                                  return answerIsOfDatatype<opf::datatype::object_reference>(self, result);
                              })
            .methodWithStatus("IsVectorProperty", Arity(0),
                              [](Self& self, Arguments, Variant& result) {
                                  return answerIsOfDatatype<opf::datatype::vector>(self, result);
                              })
            .method("IsNull", Arity(0),
                    [](Self& self, Arguments) { return Variant::ofBoolean(self.value_ == nullptr); })
            .methodWithStatus("FromString", Arity(1),
                              [](Self& self, Arguments arguments, Variant&) -> HResult {
                                  if (self.value_ == nullptr) return S_FALSE;
                                  const std::string text = qm::automation::toString(arguments[0]);
                                  // A reference reads an object of its model from the text.
                                  if (const opf::model* model = self.openModel()) {
                                      self.value_->from_string(text, *model);
                                  } else {
                                      self.value_->from_string(text);
                                  }
                                  return S_OK;
                              })
            .methodWithStatus("FromBoolean", Arity(1),
                              [](Self& self, Arguments arguments, Variant&) -> HResult {
                                  // The argument arrives as a script Boolean: True is -1.
                                  const bool given = qm::automation::toBoolean(arguments[0]);
                                  bool* value = scalarOf<bool>(self.value_.get());
                                  if (value == nullptr) return S_FALSE;
                                  *value = given;
                                  return S_OK;
                              })
            .methodWithStatus("FromInteger", Arity(1),
                              [](Self& self, Arguments arguments, Variant&) -> HResult {
                                  const std::int32_t given = qm::automation::toLong(arguments[0]);
                                  opf::abstract_property* value = self.value_.get();
                                  if (auto* v = scalarOf<std::int16_t>(value)) {
                                      // The low 16 bits: 70000 stores 4464.
                                      *v = static_cast<std::int16_t>(static_cast<std::uint16_t>(given & 0xFFFF));
                                  } else if (auto* v32 = scalarOf<std::int32_t>(value)) {
                                      *v32 = given;
                                  } else if (auto* vLong = scalarOf<opf::long_int>(value)) {
                                      *vLong = given;
                                  } else if (auto* v64 = scalarOf<std::int64_t>(value)) {
                                      *v64 = given;
                                  } else {
                                      return S_FALSE;
                                  }
                                  return S_OK;
                              })
            .methodWithStatus("FromDouble", Arity(1),
                              [](Self& self, Arguments arguments, Variant&) -> HResult {
                                  const double given = qm::automation::toDouble(arguments[0]);
                                  double* value = scalarOf<double>(self.value_.get());
                                  if (value == nullptr) return S_FALSE;
                                  *value = given;
                                  return S_OK;
                              })
            .methodWithStatus("FromObject", Arity(1),
                              [](Self& self, Arguments arguments, Variant&) -> HResult {
                                  opf::object** value = scalarOf<opf::object*>(self.value_.get());
                                  if (value == nullptr) return S_FALSE;
                                  // Another kind of object is no object to refer to.
                                  const TPXObject* named = TPXObject::fromVariant(arguments[0]);
                                  opf::object* live = named != nullptr ? named->LiveObject() : nullptr;
                                  if (live == nullptr) return S_FALSE;
                                  *value = live;
                                  // A new value belongs to no model until it names an object of one.
                                  if (self.modelId_.is_null()) self.modelId_ = named->modelId();
                                  return S_OK;
                              })
            .build();
    return members;
}

opf::model* TPXPropertyValue::openModel() const {
    return modelId_.is_null() ? nullptr : opf::framework::instance().find_model(modelId_);
}

qm::automation::DispatchPtr TPXPropertyValue::referencedObject() const {
    opf::object* const* referenced = scalarOf<opf::object*>(value_.get());
    if (referenced == nullptr || *referenced == nullptr) return nullptr;
    opf::model* model = openModel();
    // Without its open model the value cannot tell whether its object still exists.
    if (model == nullptr) return nullptr;
    const std::uint32_t id = (*referenced)->id();
    if (const opf::object* live = model->find_object(id)) return TPXObject::CreateFound(*model, modelId_, id, live);
    // An alter script may name an object the same transaction deleted: it
    // lives on as its deletion record in the summary the value was read from.
    const opf::delta_detail* change = referencedChange(owner_);
    if (change == nullptr || change->delta() == nullptr) return nullptr;
    opf::delta_detail* record = deletionRecordWithId(change->delta()->deleted(), id);
    if (record == nullptr) return nullptr;
    return TPXObject::Create(record, modelId_);
}

qm::automation::DispatchPtr newEmptyPropertyValue(std::uint32_t datatypeCode) {
    opf::abstract_property* value = opf::framework::instance().create_property(datatypeCode);
    if (value == nullptr) return nullptr;
    return TPXPropertyValue::Create(std::uint32_t{0}, opf::guid{}, std::shared_ptr<opf::abstract_property>(value));
}

}  // namespace tpx
