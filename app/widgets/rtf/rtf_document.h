#pragma once
// Formatted text as the model stores it: RTF. The program writes a small
// subset of RTF (paragraphs with their alignment and bullets, runs in bold,
// italic, underline, a text colour, a font and a size) and reads that subset back from any RTF writer,
// passing over what it does not know. No Qt here: the page converts between
// this document and its editor.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::rtf {

struct RtfRun {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The text colour as 0xRRGGBB; none (-1) draws in the reader's own colour.
    std::int32_t colour = -1;
    // The font's name; empty for the document's default font.
    std::string font = {};
    // The size in half points (RTF's unit: 20 is 10 points); 0 for the
    // reader's own size.
    int halfPoints = 0;
    bool operator==(const RtfRun&) const = default;
};

enum class RtfAlignment { left, center, right, justify };

struct RtfParagraph {
    std::vector<RtfRun> runs;
    RtfAlignment alignment = RtfAlignment::left;
    bool bullet = false;
    bool operator==(const RtfParagraph&) const = default;
    std::string text() const;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    bool operator==(const RtfDocument&) const = default;
    // The paragraphs' texts, one line each.
    std::string plainText() const;
};

// A complete RTF document of the text.
std::string writeRtf(const RtfDocument& document);

// The document an RTF text holds. A text that is not RTF, or is damaged
// (unbalanced groups, cut short), gives what could be read up to the fault
// and, with `reason`, says what was wrong; it never reads past the text.
RtfDocument readRtf(const std::string& rtf, std::string* reason = nullptr);

// Whether the text starts as an RTF document does.
bool looksLikeRtf(const std::string& text);

}  // namespace qm::rtf
