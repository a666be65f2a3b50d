#pragma once
// Takes the addresses the desktop would open (installed as the handler of
// their schemes), so that a test sees what the program asked to open.

#include <QList>
#include <QObject>
#include <QUrl>

namespace qm::shell::testing {

class AddressCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace qm::shell::testing
