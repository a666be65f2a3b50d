// A link's caption is drawn as a label draws its mnemonic, and Alt+letter
// clicks the link; an object's name is shown as it is.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>

#include "widgets/hyperlink_label.h"

namespace {

using qm::widgets::HyperlinkLabel;

// The text a widget draws, without any background, at the link's size.
QImage pixels(QWidget& widget, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage pixels(const HyperlinkLabel& link) { return pixels(const_cast<HyperlinkLabel&>(link), link.size()); }

// What another label draws, with the link's font and colours.
QImage drawn(QWidget& widget, const HyperlinkLabel& look) {
    widget.setFont(look.font());
    widget.setPalette(look.palette());
    widget.resize(look.size());
    return pixels(widget, look.size());
}

// A window holding the link and an edit that has the focus, shown and active
// so that shortcuts reach it.
struct LinkWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    HyperlinkLabel* link;
    QLineEdit* edit;
    QSignalSpy clicks;

    explicit LinkWindow(HyperlinkLabel* made)
        : link(made), edit(new QLineEdit), clicks(made, &HyperlinkLabel::clicked) {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(edit);
        layout->addWidget(link);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edit->setFocus();
    }
};

struct CaptionCase {
    const char* caption;
    const char* shown;  // the text a reader sees
    Qt::Key letter;     // Alt+letter clicks the link when `clicks`
    bool clicks;
};

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, IsDrawnAsALabelDrawsItsMnemonicAndAltLetterClicksWhereItHasOne) {
    const CaptionCase& row = GetParam();
    LinkWindow view(new HyperlinkLabel(QString::fromUtf8(row.caption)));
    HyperlinkLabel& link = *view.link;
    EXPECT_EQ(link.text(), QString::fromUtf8(row.caption)) << "the caption is kept as given";

    // As wide as the text a reader sees: no "&" is drawn where none is shown.
    QLabel plain(QString::fromUtf8(row.shown));
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(link.font());
    EXPECT_EQ(link.sizeHint(), plain.sizeHint());

    // Pixel for pixel what a label naming a control draws for this caption
    // (the letter underlined where the platform shows mnemonics).
    QLineEdit named;
    QLabel label(QString::fromUtf8(row.caption));
    label.setTextFormat(Qt::PlainText);
    label.setBuddy(&named);
    EXPECT_EQ(pixels(link), drawn(label, link));
    if (!row.clicks) {
        QLabel literal(QString::fromUtf8(row.shown));
        literal.setTextFormat(Qt::PlainText);
        EXPECT_EQ(pixels(link), drawn(literal, link)) << "no letter is underlined";
    }

    QTest::keyClick(view.window.get(), row.letter, Qt::AltModifier);
    ASSERT_EQ(view.clicks.count(), row.clicks ? 1 : 0);
    if (row.clicks) {
        EXPECT_EQ(view.clicks.front().front().value<Qt::KeyboardModifiers>(), Qt::NoModifier) << "a plain click";
        EXPECT_TRUE(link.hasFocus());
    } else {
        EXPECT_TRUE(view.edit->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionTest,
                         ::testing::Values(CaptionCase{"&Key:", "Key:", Qt::Key_K, true},
                                           CaptionCase{"Key", "Key", Qt::Key_K, false},
                                           CaptionCase{"A && B", "A & B", Qt::Key_B, false},
                                           CaptionCase{"&&x", "&x", Qt::Key_X, false},
                                           CaptionCase{"Key&", "Key", Qt::Key_K, false},
                                           CaptionCase{"Child &Columns", "Child Columns", Qt::Key_C, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// How the link stands once its owner has set it up, and what Alt+K does then.
struct SetupCase {
    const char* name;
    void (*setUp)(HyperlinkLabel& link, QWidget& other);
    bool clicks;
    bool otherFocused;  // else the link has the focus
};

class SetupTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupTest, AltLetterFollowsWhatTheOwnerSetUp) {
    const SetupCase& row = GetParam();
    LinkWindow view(new HyperlinkLabel("Old"));
    auto* other = new QLineEdit;
    view.window->layout()->addWidget(other);
    view.edit->setFocus();
    row.setUp(*view.link, *other);
    QApplication::processEvents();
    QTest::keyClick(view.window.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(view.clicks.count(), row.clicks ? 1 : 0) << row.name;
    EXPECT_EQ(other->hasFocus(), row.otherFocused) << row.name;
    if (!row.otherFocused) { EXPECT_TRUE(view.link->hasFocus()) << row.name; }
}

INSTANTIATE_TEST_SUITE_P(Setups, SetupTest,
                         ::testing::Values(SetupCase{"NewCaption",
                                                     [](HyperlinkLabel& link, QWidget&) { link.setCaption("&Key:"); },
                                                     true, false},
                                           // Nothing to do for a plain click: the link only takes the focus.
                                           SetupCase{"InactiveLink",
                                                     [](HyperlinkLabel& link, QWidget&) {
                                                         link.setCaption("&Key:");
                                                         link.setActiveRule(
                                                             [](Qt::KeyboardModifiers) { return false; });
                                                     },
                                                     false, false},
                                           // The label names another control: its letter goes there, as a label's does.
                                           SetupCase{"Buddy",
                                                     [](HyperlinkLabel& link, QWidget& other) {
                                                         link.setCaption("&Key:");
                                                         link.setBuddy(&other);
                                                     },
                                                     false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An object's name keeps its "&": it is neither hidden nor a shortcut.
TEST(LinkTextTest, AnObjectsNameIsShownAsItIs) {
    LinkWindow view(new HyperlinkLabel("&Key:"));
    view.link->setLinkText("R&D.K&EY");
    QLabel literal("R&D.K&EY");
    literal.setTextFormat(Qt::PlainText);
    EXPECT_EQ(pixels(*view.link), drawn(literal, *view.link));
    for (Qt::Key letter : {Qt::Key_D, Qt::Key_E, Qt::Key_K})
        QTest::keyClick(view.window.get(), letter, Qt::AltModifier);
    EXPECT_EQ(view.clicks.count(), 0);
    EXPECT_TRUE(view.edit->hasFocus());

    view.link->setCaption("&Key:");
    QTest::keyClick(view.window.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(view.clicks.count(), 1) << "a caption set again has its mnemonic again";
}

}  // namespace
