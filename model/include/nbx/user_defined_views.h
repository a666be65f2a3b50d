#pragma once
// A view's own SQL text and its modelled SELECT, as a caller outside the
// domain library turns the one into the other.

namespace opf {
class object;
}

namespace nbx {

class NBXUserDefinedViews {
public:
    NBXUserDefinedViews() = delete;

    // Whether the view (or materialized view) holds the user's own SQL.
    static bool isUserDefinedView(const opf::object* view);
    // Parses the view's own SQL into its modelled SELECT, clearing the
    // user-defined flag, in a transaction of its own; false (the model's
    // rules roll it back) when the SQL does not parse. A modelled view
    // is left as it is (true).
    static bool parseUserDefinedViewSQL(opf::object* view);
};

}  // namespace nbx
