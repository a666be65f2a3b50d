#pragma once
// What the column hooks ask of the datatype-user and view semantics, whose
// own services are built elsewhere. Each reads the model the way those
// services define the answer, until the service exists here; then the
// column hooks switch to it and these go.

namespace opf {
class object;
}

namespace nbx::columns::table_or_view_column_stand_in {

// Until the datatype-user services exist here: the object's datatype,
// followed through alias Types, is the built-in Type named "REF" (any case).
bool isRef(const opf::object* o);

// Until the datatype-user services exist here: the handling of a datatype
// user whose alias datatype changed. A 7 Column takes the follow-ups of a
// datatype change with the datatype it reads; other columns need nothing.
[[nodiscard]] bool datatypeUserDatatypeChanged(opf::object* column);

// Until the view semantics exist here: the select expression a view column
// is bound to (192 Select Column), or null.
opf::object* selectColumn(const opf::object* view_column);

}  // namespace nbx::columns::table_or_view_column_stand_in
