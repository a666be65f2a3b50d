#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "support/address_catcher.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class ObjectLinksTest : public WindowTest {
protected:
    void TearDown() override {
        for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
        WindowTest::TearDown();
    }
    opf::object* tableNamed(const std::string& name) const {
        std::vector<opf::object*> all;
        currentModel()->all_objects(all);
        for (opf::object* o : all)
            if (o->type() == nbx::meta_type::table && opf::object_name(o) == name) return o;
        return nullptr;
    }
    // The links of ORDERS, in this order.
    void addLinks() {
        opf::model* m = currentModel();
        opf::object* orders = tableNamed("ORDERS");
        ASSERT_NE(orders, nullptr);
        struct Link {
            std::int16_t kind;
            const char* path;
            opf::object* reference;
        };
        const Link links[] = {
            {1, "", tableNamed("CUSTOMER")},
            {3, "https://example.org/orders", nullptr},
            {3, "ftp://example.org/orders", nullptr},
            {2, "/no/such/folder/orders.txt", nullptr},
        };
        m->begin_transaction("Add Links");
        for (const Link& link : links) {
            opf::object* holder = opf::framework::instance().create_object(nbx::meta_type::shortcut_link, orders);
            ASSERT_NE(holder, nullptr);
            ASSERT_TRUE(holder->set_property(800, opf::short_property(link.kind)));
            if (link.path[0] != '\0') {
                ASSERT_TRUE(holder->set_property(801, opf::string_property(link.path)));
            }
            if (link.reference != nullptr) {
                ASSERT_TRUE(holder->set_property(802, opf::reference_property(link.reference)));
            }
        }
        ASSERT_NE(m->end_transaction(), nullptr);
        QApplication::processEvents();
    }
    bool openLink(int n) {
        const bool ran = frame().commands().run(command::openLinkFirst + n);
        QApplication::processEvents();
        return ran;
    }
    AddressCatcher catcher_;
};

TEST_F(ObjectLinksTest, ALinkToAnObjectSelectsIt) {
    start({examplePath("orders-postgresql.nbx")});
    addLinks();
    EXPECT_FALSE(frame().commands().isEnabled(command::openLinkFirst)) << "nothing selected";
    clickObjectRow("Tables", "ORDERS");
    EXPECT_TRUE(frame().commands().isEnabled(command::openLinkFirst + 3));
    EXPECT_FALSE(frame().commands().isEnabled(command::openLinkFirst + 4)) << "ORDERS has four links";
    ASSERT_TRUE(openLink(0));
    ASSERT_EQ(frame().observedSelection().size(), 1u);
    EXPECT_EQ(opf::object_name(frame().observedSelection()[0]), "CUSTOMER");
    // Back to where the link was followed from.
    ASSERT_TRUE(frame().commands().run(command::previousSelection));
    EXPECT_EQ(opf::object_name(frame().observedSelection()[0]), "ORDERS");
}

TEST_F(ObjectLinksTest, AnAddressOpensOnlyAfterTheUserSaysYes) {
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::setUrlHandler(scheme, &catcher_, "open");
    start({examplePath("orders-postgresql.nbx")});
    addLinks();
    clickObjectRow("Tables", "ORDERS");
    answerNext(clickMessageButton(QMessageBox::No));
    ASSERT_TRUE(openLink(1));
    EXPECT_TRUE(catcher_.opened.isEmpty());
    answerNext(clickMessageButton(QMessageBox::Yes));
    ASSERT_TRUE(openLink(1));
    ASSERT_EQ(catcher_.opened.size(), 1);
    EXPECT_EQ(catcher_.opened[0], QUrl("https://example.org/orders"));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].contains("https://example.org/orders"));
}

TEST_F(ObjectLinksTest, OtherAddressesAndMissingFilesAreTold) {
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::setUrlHandler(scheme, &catcher_, "open");
    start({examplePath("orders-postgresql.nbx")});
    addLinks();
    clickObjectRow("Tables", "ORDERS");
    ASSERT_TRUE(openLink(2));
    ASSERT_EQ(messages().size(), 1) << "refused without asking";
    EXPECT_TRUE(messages()[0].contains("only http, https and file")) << messages()[0].toStdString();

    answerNext(clickMessageButton(QMessageBox::Yes));
    ASSERT_TRUE(openLink(3));
    ASSERT_EQ(messages().size(), 3);
    EXPECT_EQ(messages()[2], "Error executing shell command: file = '/no/such/folder/orders.txt', code = 2.\n");
    EXPECT_TRUE(catcher_.opened.isEmpty());
}

}  // namespace
}  // namespace qm::shell::testing
