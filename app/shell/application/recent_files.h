#pragma once
// Lists of the files used most recently, newest first, kept in the settings:
// the model files opened (section "Recent File List", values "File1" to
// "File4") and the template models new models were made from (section
// "Recent Templates List", values "Template 1" to "Template 6").

#include <QString>
#include <QStringList>

namespace qm::shell {

class RecentFileList {
public:
    // The value of entry i (from 0) is the format with i + 1 for "%1".
    RecentFileList(QString section, QString valueFormat, int size);

    int size() const { return size_; }
    // The list as the settings hold it (empty entries left out).
    QStringList entries() const;
    // Puts the path first; an earlier entry of the same path goes.
    void add(const QString& path) const;
    // Removes the entry of that index (from 0); an index beyond the list does nothing.
    void remove(int index) const;
    void clear() const;

private:
    QString valueName(int index) const;
    void store(const QStringList& paths) const;

    QString section_;
    QString valueFormat_;
    int size_;
};

class RecentFiles {
public:
    static constexpr int size = 4;

    static QStringList entries();
    static void add(const QString& path);
    static void remove(int index);
    static void clear();
};

// The template models of the Model Type question.
const RecentFileList& recentTemplates();

}  // namespace qm::shell
