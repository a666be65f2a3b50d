#pragma once
// The application meta model as JSON Lines, the form in which the meta model
// is reviewed: one line per meta attribute, then one per meta type, each group
// in ascending id order. Only what an element declares itself is written,
// nothing it inherits.
//
//   {"attribute":1006,"name":"Database Object","default":true,"inherited":true}
//   {"type":6,"name":"Table","definition":null,"alternative_name":null,"abstract":false,
//    "bases":[118,177],"class_attributes":{"1024":true,...},"hooks":[{"kind":8,"id":10301},...],
//    "children":[13,12,...],"child_attributes":{"46":{"11":"Table Check
//    Constraint"}},"kind_of":[6],"properties":[{"id":35,"name":"DDL Needs Parsing","datatype":"Boolean",
//    "help":"","attributes":{"4":true,...}}],"overrides":[{"id":236,"attributes":{"6":true}}]}
//
// Lists keep definition order; hooks are listed by kind, each kind's in run
// order, own hooks only; child_attributes holds the child types that have own
// attributes on their containment rule. Attributes are keyed by id, every own value
// except 0 Name, 1 Definition and 2 Property Class, which have fields of their
// own. Booleans, numbers and strings are JSON values; values of any other
// datatype are written as their text form.

#include <ostream>

namespace opf {
class framework;
class meta_model;
}  // namespace opf

namespace nbx {

// Writes the framework's meta attributes and the types of its application
// meta model; false when the stream failed.
bool writeMetaModelDump(opf::framework& fw, std::ostream& out);
// The same with the types of another meta model.
bool writeMetaModelDump(opf::framework& fw, const opf::meta_model& types, std::ostream& out);

}  // namespace nbx
