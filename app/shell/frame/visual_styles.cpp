#include "frame/visual_styles.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <array>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"

namespace qm::shell {
namespace {

using namespace command;

// Each style has the Qt style nearest to the look its name stands for, and
// the colours of that look's bars, pane captions and menus.
constexpr auto kStyles = std::to_array<StyleSpec>({
    {style::office2000, "Windows", ""},
    {style::officeXP, "Fusion",
     "QToolBar { background: #f0efe9; } QMenu::item:selected, QMenuBar::item:selected { background: #c1d2ee; "
     "color: black; } QDockWidget::title { background: #dcdad5; padding: 3px; }"},
    {style::office2003, "Fusion",
     "QMainWindow { background: #c4daf6; } QToolBar { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
     "stop: 0 #dde9f8, stop: 1 #9ebfec); } QMenuBar { background: #c4daf6; } QMenu::item:selected, "
     "QMenuBar::item:selected { background: #ffeec2; color: black; } QDockWidget::title { background: #b5cdee; "
     "padding: 3px; }"},
    {style::nativeXP, "", ""},
    {style::whidbey, "Fusion",
     "QMainWindow, QMenuBar { background: #ebe9ed; } QToolBar { background: #f1efe2; } QMenu::item:selected, "
     "QMenuBar::item:selected { background: #c1d2ee; color: black; } QDockWidget::title { background: #d8d4c4; "
     "padding: 3px; }"},
    {style::office2007, "Fusion",
     "QMainWindow, QMenuBar { background: #bfdbff; } QToolBar { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
     "y2: 1, stop: 0 #e3efff, stop: 1 #afd2ff); } QMenu::item:selected, QMenuBar::item:selected { background: "
     "#ffe7a2; color: black; } QDockWidget::title { background: #c9defa; color: #15428b; padding: 3px; }"},
    {style::visualStudio2008, "Fusion",
     "QMainWindow, QMenuBar { background: #e9ecee; } QToolBar { background: #e0e4ea; } QMenu::item:selected, "
     "QMenuBar::item:selected { background: #c1d2ee; color: black; } QDockWidget::title { background: #c4cbd8; "
     "padding: 3px; }"},
    {style::visio, "Fusion",
     "QMainWindow, QMenuBar { background: #d6dbe9; } QToolBar { background: #e8ecf5; } QMenu::item:selected, "
     "QMenuBar::item:selected { background: #ffeec2; color: black; } QDockWidget::title { background: #b9c4dd; "
     "padding: 3px; }"},
    {style::visualStudio2010, "Fusion",
     "QMainWindow, QMenuBar { background: #293955; color: white; } QMenuBar::item { color: white; } "
     "QToolBar { background: #bcc7d8; } QMenu::item:selected, QMenuBar::item:selected { background: #ffeec2; "
     "color: black; } QDockWidget { color: white; } QDockWidget::title { background: #4d6082; padding: 3px; }"},
});

constexpr auto kSkins = std::to_array<SkinSpec>({
    {skin::office2007Blue, "#bfdbff", "#ffe7a2", 100},
    {skin::office2007Aqua, "#c0e0ea", "#ffe7a2", 100},
    {skin::vistaBlue, "#d6e5f5", "#cce8ff", 100},
    {skin::vistaBlack, "#3b3b3b", "#cce8ff", 100},
    {skin::vistaBlack2, "#1f1f1f", "#cce8ff", 100},
    {skin::vistaSilver, "#e6e8ec", "#cce8ff", 100},
    {skin::lunaBlue, "#d6dff7", "#b6cdf5", 100},
    {skin::largeFontsBlue, "#d6dff7", "#b6cdf5", 125},
    {skin::extraLargeBlue, "#d6dff7", "#b6cdf5", 150},
    {skin::homestead, "#e5e5c5", "#d6d69c", 100},
    {skin::largeFontsHomestead, "#e5e5c5", "#d6d69c", 125},
    {skin::extraLargeHomestead, "#e5e5c5", "#d6d69c", 150},
    {skin::metallic, "#e3e2ec", "#c8c8d8", 100},
    {skin::largeFontsMetallic, "#e3e2ec", "#c8c8d8", 125},
    {skin::extraLargeMetallic, "#e3e2ec", "#c8c8d8", 150},
    {skin::royale, "#e6eaf5", "#a4c2f4", 100},
    {skin::royaleLargeFonts, "#e6eaf5", "#a4c2f4", 125},
    {skin::royaleExtraLarge, "#e6eaf5", "#a4c2f4", 150},
    {skin::office2010Black, "#444444", "#fce8a1", 100},
    {skin::office2010Blue, "#cfddee", "#fce8a1", 100},
    {skin::office2010Silver, "#e9ecee", "#fce8a1", 100},
});

const StyleSpec& styleOf(int command) {
    for (const StyleSpec& spec : kStyles)
        if (spec.id == command) return spec;
    // A command of no style has Office 2007's look, as the style commands have always treated one.
    for (const StyleSpec& spec : kStyles)
        if (spec.id == style::office2007) return spec;
    return kStyles.front();
}

const SkinSpec* skinOf(int command) {
    for (const SkinSpec& spec : kSkins)
        if (spec.id == command) return &spec;
    return nullptr;
}

// The style the program started with, before any style command changed it.
QString systemStyleKey() {
    static const QString key = QApplication::style()->name();
    return key;
}

// Dark skins have white text on their bars and pane captions.
bool isDarkColour(const QColor& colour) { return colour.lightness() < 110; }

QString skinSheet(const SkinSpec& skin) {
    const QColor window(QString::fromLatin1(skin.window));
    const QString text = isDarkColour(window) ? "white" : "black";
    QString sheet = QString(
                        "QMainWindow, QMenuBar, QToolBar, QStatusBar { background: %1; color: %2; } "
                        "QMenuBar::item { color: %2; } QDockWidget { color: %2; } "
                        "QDockWidget::title { background: %1; padding: 3px; } "
                        "QMenu::item:selected, QMenuBar::item:selected { background: %3; color: black; }")
                        .arg(window.name(), text, QString::fromLatin1(skin.highlight));
    if (skin.fontPercent != 100) {
        const double points = QApplication::font().pointSizeF() * skin.fontPercent / 100.0;
        sheet += QString(" QWidget { font-size: %1pt; }").arg(points, 0, 'f', 1);
    }
    return sheet;
}

}  // namespace

std::span<const StyleSpec> styleTable() { return kStyles; }
std::span<const SkinSpec> skinTable() { return kSkins; }

FrameLook::FrameLook(CMainFrame& frame) : QObject(&frame), frame_(frame), style_(style::nativeXP), skin_(skin::none) {
    systemStyleKey();
    apply();
}

void FrameLook::setStyleCommand(int command) { setLook(command, skin_); }
void FrameLook::setSkinCommand(int command) { setLook(style_, command); }

void FrameLook::setLook(int styleCommand, int skinCommand) {
    style_ = styleCommand;
    skin_ = skinCommand;
    apply();
}

QString FrameLook::styleSheet() const {
    QString sheet = QString::fromLatin1(styleOf(style_).sheet);
    // The skin is laid over the style: its rules come last and win.
    if (const SkinSpec* skin = skinOf(skin_)) sheet += ' ' + skinSheet(*skin);
    return sheet.trimmed();
}

void FrameLook::apply() {
    const StyleSpec& style = styleOf(style_);
    const QString key = style.qtStyle[0] != '\0' ? QString::fromLatin1(style.qtStyle) : systemStyleKey();
    if (QApplication::style()->name().compare(key, Qt::CaseInsensitive) != 0) {
        // A style this Qt lacks leaves the one the window has.
        if (QStyle* made = QStyleFactory::create(key)) QApplication::setStyle(made);
    }
    frame_.setStyleSheet(styleSheet());
    frame_.update();
}

void installLookCommands(CommandRegistry& commands, FrameLook& look) {
    for (const StyleSpec& spec : kStyles) {
        const int id = spec.id;
        commands.setHandler(id, [&look, id] { look.setStyleCommand(id); });
        commands.setCheckedRule(id, [&look, id] { return look.styleCommand() == id; });
    }
    auto skinCommands = [] {
        std::vector<int> ids{skin::none};
        for (const SkinSpec& spec : kSkins) ids.push_back(spec.id);
        return ids;
    };
    for (int id : skinCommands()) {
        commands.setHandler(id, [&look, id] { look.setSkinCommand(id); });
        commands.setCheckedRule(id, [&look, id] { return look.skinCommand() == id; });
    }
}

}  // namespace qm::shell
