#pragma once
// A widget that lays out its one content widget itself and tells its own
// parent's layout about a change inside only when the content's size hints
// changed. A button taking a new text asks every layout above it to be
// worked out again, up to the main window's; behind the fence the request
// ends here unless something the parent lays out by really changed.

#include <QSize>
#include <QSizePolicy>
#include <QWidget>

namespace qm::pages {

class LayoutFence : public QWidget {
public:
    explicit LayoutFence(QWidget* parent = nullptr);

    // Where the fenced widgets go: give it a layout and children.
    QWidget* content() const { return content_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What the parent's layout reads of the fence.
    struct Hints {
        QSize size;
        QSize minimum;
        QSize minimumSize;
        QSize maximumSize;
        QSizePolicy policy;
        bool heightForWidth = false;
        bool operator==(const Hints&) const = default;
    };
    Hints contentHints() const;
    // Tells the parent when the content's hints are not those it was given last.
    void passOnIfChanged();

    QWidget* content_ = nullptr;
    // The hints as the parent last read them.
    mutable Hints told_;
};

}  // namespace qm::pages
