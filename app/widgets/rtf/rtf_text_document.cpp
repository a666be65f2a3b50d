#include "rtf/rtf_text_document.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QStringList>
#include <QTextCharFormat>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace qm::rtf {
namespace {

RtfAlignment alignmentOf(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter) return RtfAlignment::center;
    if (alignment & Qt::AlignRight) return RtfAlignment::right;
    if (alignment & Qt::AlignJustify) return RtfAlignment::justify;
    return RtfAlignment::left;
}

Qt::Alignment qtAlignment(RtfAlignment alignment) {
    switch (alignment) {
    case RtfAlignment::center: return Qt::AlignHCenter;
    case RtfAlignment::right: return Qt::AlignRight;
    case RtfAlignment::justify: return Qt::AlignJustify;
    case RtfAlignment::left: break;
    }
    return Qt::AlignLeft;
}

// A text's own font, empty for the editor's.
std::string fontOf(const QTextCharFormat& format) {
    if (!format.hasProperty(QTextFormat::FontFamilies)) return {};
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? std::string() : families.front().toStdString();
}

// A text's own size in half points, 0 for the editor's.
int halfPointsOf(const QTextCharFormat& format) {
    if (!format.hasProperty(QTextFormat::FontPointSize)) return 0;
    return static_cast<int>(std::lround(format.fontPointSize() * 2));
}

}  // namespace

RtfDocument rtfDocumentOf(const QTextDocument& text) {
    RtfDocument out;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        RtfParagraph paragraph;
        paragraph.alignment = alignmentOf(block.blockFormat().alignment());
        paragraph.bullet = block.textList() != nullptr;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.isValid()) continue;
            const QTextCharFormat format = piece.charFormat();
            QString words = piece.text();
            words.replace(QChar::LineSeparator, '\n');
            // A text without a colour of its own takes the reader's.
            const bool coloured =
                format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush;
            const auto colour =
                coloured ? static_cast<std::int32_t>(format.foreground().color().rgb() & 0xFFFFFFu) : std::int32_t{-1};
            RtfRun run{words.toStdString(), format.fontWeight() >= QFont::Bold, format.fontItalic(),
                       format.fontUnderline(), colour, fontOf(format), halfPointsOf(format)};
            if (!paragraph.runs.empty() && paragraph.runs.back().bold == run.bold &&
                paragraph.runs.back().italic == run.italic && paragraph.runs.back().underline == run.underline &&
                paragraph.runs.back().colour == run.colour && paragraph.runs.back().font == run.font &&
                paragraph.runs.back().halfPoints == run.halfPoints)
                paragraph.runs.back().text += run.text;
            else
                paragraph.runs.push_back(std::move(run));
        }
        out.paragraphs.push_back(std::move(paragraph));
    }
    // An empty editor holds one empty block: no text at all.
    if (out.paragraphs.size() == 1 && out.paragraphs.front().runs.empty() && !out.paragraphs.front().bullet &&
        out.paragraphs.front().alignment == RtfAlignment::left)
        out.paragraphs.clear();
    return out;
}

void fillTextDocument(QTextDocument& text, const RtfDocument& document) {
    text.clear();
    QTextCursor cursor(&text);
    QTextList* list = nullptr;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        const RtfParagraph& paragraph = document.paragraphs[i];
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(qtAlignment(paragraph.alignment));
        if (i == 0)
            cursor.setBlockFormat(blockFormat);
        else
            cursor.insertBlock(blockFormat, QTextCharFormat());
        if (paragraph.bullet) {
            if (list != nullptr)
                list->add(cursor.block());
            else
                list = cursor.createList(QTextListFormat::ListDisc);
        } else {
            list = nullptr;
        }
        for (const RtfRun& run : paragraph.runs) {
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            format.setFontUnderline(run.underline);
            if (!run.font.empty()) format.setFontFamilies(QStringList{QString::fromStdString(run.font)});
            if (run.halfPoints > 0) format.setFontPointSize(run.halfPoints / 2.0);
            if (run.colour >= 0) format.setForeground(QColor::fromRgb(static_cast<QRgb>(0xFF000000u | std::uint32_t(run.colour))));
            QString words = QString::fromStdString(run.text);
            words.replace('\n', QChar::LineSeparator);
            cursor.insertText(words, format);
        }
    }
}

void fillTextDocumentFromStored(QTextDocument& text, const std::string& stored) {
    if (looksLikeRtf(stored)) {
        fillTextDocument(text, readRtf(stored));
        return;
    }
    text.setPlainText(QString::fromStdString(stored));
}

}  // namespace qm::rtf
