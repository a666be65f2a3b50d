#pragma once
// How the script object model reads a property of what a wrapper stands for:
// a live object, or a created or modified change (read in the object's
// current state), through the object's own reading so that its text hooks
// shape the text; a deleted object from the values its deletion record kept.
// Shared by the object wrapper's property members, the property wrappers and
// the statement members.
//
// A deleted object's generation scripts ("Create Script" and its kin) are
// seldom recorded: without a value of its own in the record, such a property
// reads as the database's generic script text for the object's type.

#include <cstdint>
#include <memory>
#include <string>

#include "tpx/object_reference.h"

namespace opf {
class abstract_property;
class delta_detail;
class meta_object;
class meta_property;
class model;
class object;
}  // namespace opf

namespace tpx {

struct PropertyReading {
    bool found = false;
    std::shared_ptr<opf::abstract_property> value;  // may be empty although found (a generic script never is)
    std::string text;
};

// The value reader: the effective value (own, inherited or the meta default)
// with its text. `live`, when the caller found it already, is the live object
// of an id target (TPXObject::lookUp), so it is not looked up again.
PropertyReading readTargetProperty(opf::model& model, const ObjectReference& target, std::uint32_t propertyId,
                                   const opf::object* live = nullptr);

// What the record of a deleted or modified change holds of a property from
// before the span: the value and its text (a reference to an object that
// exists only in the summary described by its recorded name), or the generic
// script text (see readsGenericScript). Not found for a created change.
PropertyReading readRecordedProperty(opf::model& model, const opf::delta_detail& change, std::uint32_t propertyId);

// The text reader: as the value reader without handing out the value; a
// deleted object's recorded value counts as found only when its text is not
// empty.
bool readTargetPropertyText(opf::model& model, const ObjectReference& target, std::uint32_t propertyId,
                            std::string& text);

// Whether the target has a value of its own (`localOnly`) or, besides, one
// inherited along its inherits-from chain; a meta default does not count. A
// deleted object answers from its record either way.
// `live` as for the value reader.
bool targetHasProperty(opf::model& model, const ObjectReference& target, std::uint32_t propertyId, bool localOnly,
                       const opf::object* live = nullptr);

// What a template reads of a property that has no value: "Generate" reads
// as true and any other Boolean property as false, so that templates test
// them without asking first. Answers false (the reading left as it is) for
// other properties.
bool readAbsentPropertyDefault(const opf::meta_property& property, PropertyReading& reading);

// A script property the record of a deleted or modified object holds no
// value of its own for: it reads as the database's generic script text.
bool readsGenericScript(const opf::delta_detail& change, std::uint32_t propertyId);

}  // namespace tpx
