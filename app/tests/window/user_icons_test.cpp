// The pictures of a model's User Defined Icons: decoded when the model
// becomes current and when an icon is added or its "Image Data" changes,
// forgotten when the icon goes; the objects that show an icon are told when
// its picture changes.

#include <QBuffer>
#include <QImage>
#include <algorithm>

#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

constexpr std::uint32_t kImageData = 211;
constexpr std::uint32_t kIconShown = 1348;

nbx::binary_property pictureBytes(int size, Qt::GlobalColor colour) {
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    return nbx::binary_property(nbx::NBXBinary(static_cast<std::int32_t>(bytes.size()), bytes.constData()));
}

// Counts the changes of the icon an object shows.
struct IconShownWatcher : opf::observer {
    int told = 0;
    bool notify(opf::subject&, const opf::message& msg) override {
        const auto* change = dynamic_cast<const opf::property_change_message*>(&msg);
        if (change != nullptr && change->property_id() == kIconShown) ++told;
        return true;
    }
};

class UserIconsTest : public WindowTest {
protected:
    template <class Change>
    void change(const char* name, Change&& step) {
        opf::model* m = currentModel();
        m->begin_transaction(name);
        step();
        ASSERT_NE(m->end_transaction(), nullptr);
    }
    // A table's symbol on the sample's diagram, made to show the icon.
    opf::object* showIcon(opf::object* icon) {
        std::vector<opf::object*> all;
        currentModel()->all_objects(all);
        const auto symbol = std::find_if(
            all.begin(), all.end(), [](const opf::object* o) { return o->type() == nbx::meta_type::table_graphics; });
        if (symbol == all.end()) return nullptr;
        change("Show Icon", [&] { ASSERT_TRUE((*symbol)->set_property(kIconShown, opf::reference_property(icon))); });
        return *symbol;
    }
};

TEST_F(UserIconsTest, AnIconsPictureFollowsItsImageDataAndTheObjectsShowingItAreTold) {
    start({examplePath("orders-postgresql.nbx")});
    nubixSingleton& state = nubixSingleton::instance();
    opf::object* icon = nullptr;
    change("New Icon", [&] {
        icon = opf::framework::instance().create_object(nbx::meta_type::user_defined_icon, currentModel()->as_object());
    });
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(state.userIcon(icon), nullptr) << "no image data: no picture";
    EXPECT_FALSE(state.loadUserIcon(icon));

    opf::object* shower = showIcon(icon);
    ASSERT_NE(shower, nullptr) << "the sample's diagram shows its tables";
    IconShownWatcher watcher;
    ASSERT_TRUE(shower->attach(&watcher));
    change("Set Image", [&] { ASSERT_TRUE(icon->set_property(kImageData, pictureBytes(16, Qt::red))); });
    ASSERT_NE(state.userIcon(icon), nullptr);
    EXPECT_EQ(state.userIcon(icon)->size(), QSize(16, 16));
    EXPECT_EQ(state.userIcon(icon)->pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(watcher.told, 1) << "the object showing the icon was told";

    change("Set Image", [&] { ASSERT_TRUE(icon->set_property(kImageData, pictureBytes(24, Qt::blue))); });
    EXPECT_EQ(state.userIcon(icon)->size(), QSize(24, 24));
    // Bytes no image format reads give no picture.
    const char junk[] = "not a picture";
    change("Set Image", [&] {
        ASSERT_TRUE(icon->set_property(kImageData, nbx::binary_property(nbx::NBXBinary(sizeof junk, junk))));
    });
    EXPECT_EQ(state.userIcon(icon), nullptr);
    EXPECT_TRUE(shower->detach(&watcher));

    // Undo gives the picture back; deleting the icon forgets it.
    frame().undoRedoNotify(1, true);
    ASSERT_NE(state.userIcon(icon), nullptr);
    change("Delete Icon", [&] { ASSERT_TRUE(opf::framework::instance().delete_object(icon)); });
    EXPECT_EQ(state.userIcon(icon), nullptr);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(UserIconsTest, TheIconsOfAnOpenedModelAreDecodedAndForgottenWhenItCloses) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* icon = nullptr;
    change("New Icon", [&] {
        icon = opf::framework::instance().create_object(nbx::meta_type::user_defined_icon, currentModel()->as_object());
        ASSERT_TRUE(icon->set_property(kImageData, pictureBytes(16, Qt::green)));
    });
    const QString path = tempPath("with-icon.nbx");
    ASSERT_TRUE(frame().saveModelAs(path));
    ASSERT_NE(frame().openModel(examplePath("orders-oracle.nbx")), nullptr);
    EXPECT_EQ(nubixSingleton::instance().userIcon(icon), nullptr) << "the closed model's icons are forgotten";
    ASSERT_NE(frame().openModel(path), nullptr);
    std::vector<opf::object*> icons;
    opf::children_by_type(currentModel()->as_object(), icons, nbx::meta_type::user_defined_icon);
    ASSERT_EQ(icons.size(), 1u);
    ASSERT_NE(nubixSingleton::instance().userIcon(icons.front()), nullptr);
    EXPECT_EQ(nubixSingleton::instance().userIcon(icons.front())->pixelColor(1, 1), QColor(Qt::green));
}

}  // namespace
}  // namespace qm::shell::testing
