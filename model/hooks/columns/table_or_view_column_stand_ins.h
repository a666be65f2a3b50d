#pragma once
// What the column hooks ask of the view semantics, whose own services are
// built elsewhere. Each reads the model the way those
// services define the answer, until the service exists here; then the
// column hooks switch to it and these go.

namespace opf {
class object;
}

namespace nbx::columns::table_or_view_column_stand_in {

// Until the view semantics exist here: the select expression a view column
// is bound to (192 Select Column), or null.
opf::object* selectColumn(const opf::object* view_column);

}  // namespace nbx::columns::table_or_view_column_stand_in
