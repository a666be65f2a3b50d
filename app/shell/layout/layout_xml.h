#pragma once
// The layout files of the program (the frame's and each model's workspace)
// are XML documents with the root element "Settings". A section is an
// element, a value an attribute of its section; byte-stream values (blobs)
// are stored as base64 text. LayoutSection holds one section in memory.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <utility>
#include <vector>

namespace qm::shell {

class LayoutSection {
public:
    explicit LayoutSection(QString name = "Settings") : name_(std::move(name)) {}

    const QString& name() const { return name_; }

    // The first sub-section of that name, or null.
    const LayoutSection* section(const QString& name) const;
    // The first sub-section of that name, made when there is none.
    LayoutSection& sectionToWrite(const QString& name);
    // A new sub-section after the others (sections of one name may repeat).
    LayoutSection& addSection(const QString& name);
    const std::vector<LayoutSection>& sections() const { return sections_; }

    bool has(const QString& name) const;
    QString text(const QString& name, const QString& fallback = {}) const;
    // The value read as a number; the fallback when absent or not a number.
    int integer(const QString& name, int fallback) const;
    bool boolean(const QString& name, bool fallback) const;
    QByteArray blob(const QString& name) const;
    // "left,top,right,bottom"; an empty rectangle when absent or damaged.
    QRect rectangle(const QString& name) const;

    void setText(const QString& name, const QString& value);
    void setInteger(const QString& name, int value) { setText(name, QString::number(value)); }
    void setBoolean(const QString& name, bool value) { setText(name, value ? "true" : "false"); }
    void setBlob(const QString& name, const QByteArray& bytes) { setText(name, QString::fromLatin1(bytes.toBase64())); }
    void setRectangle(const QString& name, const QRect& rect);

    const std::vector<std::pair<QString, QString>>& values() const { return values_; }

private:
    QString name_;
    std::vector<std::pair<QString, QString>> values_;
    std::vector<LayoutSection> sections_;
};

// Reads a layout file into `root`; false (with the reason) when it is
// missing, is no XML, or its root element is not "Settings".
bool readLayoutFile(const QString& path, LayoutSection& root, QString* reason = nullptr);
// Writes the layout file, indented, replacing the old one only when the
// whole file was written.
bool writeLayoutFile(const QString& path, const LayoutSection& root);

// One section as XML text of its own (its element the root), and read back
// from such a text; false (with the reason) when it is no XML.
QByteArray layoutSectionText(const LayoutSection& section);
bool readLayoutSectionText(const QByteArray& text, LayoutSection& section, QString* reason = nullptr);

}  // namespace qm::shell
