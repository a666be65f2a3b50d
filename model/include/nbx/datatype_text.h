#pragma once
// Datatypes written as text ("NUMBER(10,2)", "varchar(MAX)", "VARCHAR(16)
// FOR BIT DATA") turned into the model's Type with its length, precision,
// scale and DB2 character-data option; Types found by name for a database
// kind; the default-value text of a built-in type; and the mapping of the
// built-in Types of two models of different database families onto each
// other for a model compare.

#include <cstdint>
#include <map>
#include <string>

#include "opf/property.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::datatype_text {

// The value of 853 "For Data" of a DB2 character datatype.
enum DB2_FOR_DATA : std::int16_t { ForDataNone = 0, ForDataSBCS = 1, ForDataMixed = 2, ForDataBit = 3 };

// The Type the text names and the numbers it gives. `kind` 0 looks the name
// up among the model's Types ignoring case; another kind prefers a built-in
// Type of that kind's family (findDatatypeByName). With `forData`, a
// trailing " FOR BIT DATA", " FOR MIXED DATA" or " FOR SBCS DATA" (any
// case) is cut off and stored. Out values the text does not give keep what
// the caller set. No blank is trimmed: "VARCHAR (10)" names "VARCHAR ".
// False for an empty text or name, and when no Type bears the name (`type`
// is then null).
bool parseDatatype(std::string text, opf::model* m, opf::object*& type, std::int64_t& length, std::int32_t& scale,
                   std::int32_t& precision, std::uint32_t kind, DB2_FOR_DATA* forData = nullptr);

// Among the model's Types of that name (ignoring case), the last one whose
// built-in datatype belongs to the kind's family; failing that, the first
// user-made Type without a built-in datatype; null when there is neither.
opf::object* findDatatypeByName(opf::model* m, std::uint32_t kind, const std::string& name);

// The default-value text for a column of the Type's built-in type ("0",
// "0.0", "' '", DB2 for z/OS's CURRENT DATE, TIME and TIMESTAMP); empty
// when it has none.
std::string defaultDefault(const opf::object* type);

// Pairs each built-in Type of model B with its counterpart in model A, as
// the host's datatype conversion names it, in both id maps (placeholders
// of an unpaired B Type are dropped) or, without id maps, in `typeMap` (B
// Type -> A Type). Nothing for two models of the same family. Any pointer
// may be null.
void convertAndAddToMap(opf::model* a, opf::model* b, opf::id_map* aToB, opf::id_map* bToA,
                        std::map<opf::object*, opf::object*>* typeMap);

// The name converted from `from` to `to` and back (each time cut before
// "("); false, `out` untouched, when the forward conversion gives nothing.
bool convertDatatypeNameRoundTrip(opf::model* a, opf::model* b, const std::string& name, std::uint32_t from,
                                  std::uint32_t to, std::string& out);

}  // namespace nbx::datatype_text
