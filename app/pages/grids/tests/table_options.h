#pragma once
// What the grid tests set on the MySQL sample's tables: the table options
// by property id, and a value set the way another part of the program would
// (its own transaction), so that the page hears of it only by the message.

#include <cstdint>
#include <string>

#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "framework/prop_edit_bar.h"
#include "grids/grid_pages.h"
#include "support/window_fixture.h"

namespace qm::pages::grids::table_options {

inline constexpr std::uint32_t engine = 597;
inline constexpr std::uint32_t characterSet = 620;
inline constexpr std::uint32_t collation = 621;
inline constexpr std::uint32_t rowFormat = 622;
inline constexpr std::uint32_t checkSum = 625;
inline constexpr std::uint32_t maxRows = 626;
inline constexpr std::uint32_t dataDirectory = 638;
inline constexpr std::uint32_t connection = 641;
inline constexpr std::uint32_t minRows = 645;

inline bool setLong(opf::object* o, std::uint32_t propertyId, std::int32_t value) {
    opf::transaction_object transaction(o->model(), "Set By Test");
    if (!o->set_property(propertyId, opf::long_property(value))) return false;
    return transaction.commit();
}

// The object's own value as text, "<none>" when it has none.
inline std::string valueOf(const opf::object* o, std::uint32_t propertyId) {
    std::string text;
    if (!o->get_property_as_string(propertyId, text)) return "<none>";
    return text;
}

// The window with its Property Browser and this family's pages, on the
// MySQL sample model.
class MySqlSampleTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
        start({examplePath("orders-mysql.nbx")});
    }
};

}  // namespace qm::pages::grids::table_options
