#pragma once
// The rich-text page of an object's Definition or Note: formatted text in an
// editor with its tool bar (bold, italic, underline, alignment, bullets,
// undo, the font and its size). The text is stored twice on the object, as RTF in one property and
// as plain text in another, so that reports, generation and the diagrams can
// take either; both change in one transaction when the user leaves the
// editor, leaves the page or commits, and only when the text changed.
// The "Diagram Note" form of the page edits diagram notes and note
// templates: the text their Display Property names (an attached note's Note
// or Definition is its table's), and above the editor the note's Display
// Property and its link (Link Type, the linked object or path, "&Browse..."),
// the template the notes inherit from, and a note's outline colour and
// width; the editor's background is the notes' Fill Color, which the
// Background Color command of the second tool bar changes.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/prop_page.h"

class QAction;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolBar;

namespace opf {
class abstract_property;
}

namespace qm::pages::grids {

namespace richText {
inline constexpr int editor = 59648;
// Format Font (the font dialog), the font name and the font size lists.
inline constexpr int formatFont = 57696;
inline constexpr int fontName = 33218;
inline constexpr int fontSize = 33202;
inline constexpr int bold = 33211;
inline constexpr int italic = 33212;
inline constexpr int underline = 33214;
inline constexpr int alignLeft = 33215;
inline constexpr int alignCenter = 33216;
inline constexpr int alignRight = 33217;
inline constexpr int bullets = 33207;
inline constexpr int undo = 33232;
inline constexpr int redo = 33233;
inline constexpr int find = 33228;
inline constexpr int cut = 33229;
inline constexpr int copy = 33230;
inline constexpr int paste = 33231;
inline constexpr int dateTime = 33208;
// The Text Color button: the button itself gives the selected text the
// colour last chosen; its list offers Automatic, a colour selector and
// "More Colors...".
inline constexpr int textColour = 33221;
inline constexpr int textAutomatic = 9948;
inline constexpr int textSelector = 33200;
inline constexpr int textMoreColours = 9949;
// The Background Color button: the button itself applies the colour the
// editor shows; its list offers a colour selector and "More Colors...".
inline constexpr int backgroundColour = 33258;
inline constexpr int backgroundSelector = 33205;
inline constexpr int moreColours = 33330;
inline constexpr int firstToolBar = 33219;
inline constexpr int secondToolBar = 33220;
inline constexpr std::uint32_t fillColour = 216;
inline constexpr std::uint32_t lineColour = 212;
inline constexpr std::uint32_t lineWidth = 215;
inline constexpr int templateLink = 1239;
inline constexpr int templateCombo = 1415;
inline constexpr int outlineColourLabel = 1070;
inline constexpr int outlineColour = 1069;
inline constexpr int outlineWidthLabel = 1074;
inline constexpr int outlineWidth = 1073;
// The widths the outline list offers, 0 to 8 pixels.
inline constexpr int outlineWidths = 9;
// White, the background of a note without a Fill Color of its own.
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t rtfNote = 651;
inline constexpr std::uint32_t rtfDefinition = 652;
inline constexpr std::uint32_t rtfDisplayText = 1109;
inline constexpr std::uint32_t displayText = 1104;
inline constexpr std::uint32_t displayProperty = 1103;
inline constexpr int noteTemplate = 1766;
inline constexpr int displayPropertyLabel = 1240;
inline constexpr int displayPropertyCombo = 1416;
}  // namespace richText

// Sets the integer property on every object whose value (the default value
// when unset) differs, in one change named after the property; true when no
// object refused it.
bool changeIntProp(const std::vector<opf::object*>& objects, std::uint32_t propertyId, std::int32_t value,
                   std::int32_t defaultValue);

class CPPRTFText : public CnubixPropPage {
    Q_OBJECT
public:
    // The page of the text property (2 Definition or 647 Note); 0 with the
    // template of the diagram note's page.
    CPPRTFText(CnubixPropSheet* sheet, std::uint32_t textProperty, const QString& caption, int templateId);
    ~CPPRTFText() override;

    bool accepts(const opf::object* o) const override;
    int dialogId() const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void selectionChanging(const selection& outgoing) override;
    void clearObjects() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    std::uint32_t textProperty() const { return textProperty_; }
    std::uint32_t rtfProperty() const { return rtfProperty_; }
    QTextEdit* editor() const { return editor_; }
    QToolBar* toolBar() const { return toolBar_; }
    QToolBar* secondToolBar() const { return secondToolBar_; }
    QAction* action(int command) const;
    // The font name and size lists of the first tool bar.
    QFontComboBox* fontNameList() const { return fontName_; }
    QComboBox* fontSizeList() const { return fontSize_; }
    // Gives the selected text (or what is typed next) the font, the size in
    // points, or both as the font dialog chose them.
    void applyFontName(const QString& family);
    void applyFontSize(double points);
    void chooseFont();
    // The button of the command on whichever tool bar holds it.
    QWidget* commandButton(int command) const;
    // The colour the editor's background shows, as a stored colour value.
    std::uint32_t backgroundColour() const { return backgroundColour_; }
    // Sets the notes' Fill Color to the colour, in one change; the active
    // diagram draws it at once. False when the model refused it.
    bool applyBackgroundColour(std::uint32_t colour);
    // The editor's text as RTF, as it would be stored.
    std::string editorRtf() const;
    std::string editorPlainText() const;
    // Stores the editor's text when it changed; false when the model refused.
    bool commitText();
    // The objects whose text the page edits: an attached note stands for its
    // table unless it shows its own text.
    std::vector<opf::object*> textSources() const;
    bool isNotePage() const { return notePage_; }
    // The link's target asked for by the notes' Link Type, as "&Browse..."
    // does; false when nothing was chosen or the model refused it.
    bool browseLinkTarget();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;
    bool applyControl(int controlId) override;
    void hideEvent(QHideEvent* event) override;

private:
    void loadText();
    void showFormat();
    void bindFontControls();
    // The text and RTF properties the notes' Display Property names.
    void followDisplayProperty();
    void refreshNoteControls(std::uint32_t propertyId);
    void enableNoteControls();
    int noteLinkType() const;
    void chooseDisplayProperty(int index);
    void chooseLinkType(int index);
    void bindNoteControls();
    void bindSecondToolBar(QWidget* content);
    void showBackground();
    void enableEditCommands(bool enabled);
    // The colour dialog on the editor's background; a colour accepted is applied.
    void chooseMoreColours();
    // Asks for a text and selects its next occurrence in the editor, from
    // the start again after the end; says so when there is none.
    void findInEditor();
    // Gives the selected text (or what is typed next) the colour, none
    // (-1) for the editor's own.
    void applyTextColour(std::int32_t colour);
    void chooseTemplate();
    // One named change of the property on every edited note whose value differs.
    bool setOnNotes(const std::string& undoText, std::uint32_t propertyId, const opf::abstract_property& value);
    // Watches the text sources that are not edited objects (an attached
    // note's table), so that the editor follows their text.
    void observeTextSources();

    std::uint32_t textProperty_;
    std::uint32_t rtfProperty_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* secondToolBar_ = nullptr;
    QFontComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    std::uint32_t backgroundColour_ = richText::white;
    std::int32_t textColour_ = -1;
    QString findText_;
    bool findMatchCase_ = false;
    QTextEdit* editor_ = nullptr;
    bool modified_ = false;
    bool committing_ = false;
    bool notePage_ = false;
    std::vector<opf::object*> observed_;
};

// The Note on the same template, told apart by its identity 607.
class CPPNote : public CPPRTFText {
    Q_OBJECT
public:
    explicit CPPNote(CnubixPropSheet* sheet);
    int dialogId() const override;
};

}  // namespace qm::pages::grids
