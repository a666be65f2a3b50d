// A drawn table or view reads its picture and its dimensions from the host
// when it holds none of its own.

#include "hooks/tables/table_or_view_graphic.h"

#include <memory>
#include <string>
#include <utility>

#include "nbx/graphic_dimensions.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

constexpr std::uint32_t as_jpeg = 586;
constexpr std::uint32_t dimensions = 589;

// The host's callback; none until the program installs one.
NBXTableOrViewGraphic::GraphicDimensionsCallback& dimensionsCallback() {
    static NBXTableOrViewGraphic::GraphicDimensionsCallback callback;
    return callback;
}

}  // namespace

bool NBXTableOrViewGraphic::isTableOrViewGraphic(const opf::object* o) {
    if (o == nullptr) return false;
    const std::uint32_t t = o->type();
    return t == type::table_graphics || t == type::view_graphics || t == type::mview_graphics ||
           t == type::object_graphics;
}

void NBXTableOrViewGraphic::setGraphicDimensionsCallback(GraphicDimensionsCallback callback) {
    dimensionsCallback() = std::move(callback);
}

// Only the picture and the dimensions a figure does not hold come from the
// host: every other read of a drawn table (the object it shows, its entry,
// each read the making of its rows asks) passes the hook by.
bool NBXTableOrViewGraphic::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && (property_id == as_jpeg || property_id == dimensions);
}

bool NBXTableOrViewGraphic::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                    std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    std::string text;
    if (property_id == as_jpeg) {
        int width = 0;
        int height = 0;
        text = NBXObject::objectAsJPEG(o, &width, &height);
    } else if (property_id == dimensions && dimensionsCallback()) {
        text = dimensionsCallback()(o);
    }
    if (!text.empty()) value = std::make_unique<opf::string_property>(std::move(text));
    return true;
}

}  // namespace nbx::tables

namespace nbx {

void setGraphicDimensionsCallback(GraphicDimensionsCallback callback) {
    tables::NBXTableOrViewGraphic::setGraphicDimensionsCallback(std::move(callback));
}

}  // namespace nbx
