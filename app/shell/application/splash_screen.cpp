#include "application/splash_screen.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSplashScreen>
#include <QTimer>

#include "dialogs/product_version.h"

namespace qm::shell {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 220;

QPixmap splashPicture(const QString& appName) {
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0, QColor(38, 84, 124));
    background.setColorAt(1, QColor(18, 44, 70));
    painter.fillRect(picture.rect(), background);
    painter.setPen(QColor(255, 255, 255, 60));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setBold(true);
    // As large as the card holds the whole name.
    for (int size = 26; size > 8; --size) {
        title.setPointSize(size);
        if (QFontMetrics(title).horizontalAdvance(appName) <= kWidth - 48) break;
    }
    painter.setFont(title);
    painter.drawText(QRect(24, 40, kWidth - 48, 60), Qt::AlignLeft | Qt::AlignVCenter, appName);
    QFont line = painter.font();
    line.setPointSize(10);
    line.setBold(false);
    painter.setFont(line);
    painter.drawText(QRect(24, 104, kWidth - 48, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     "Version " + versionText(productVersion()));
    painter.setPen(QColor(220, 230, 240));
    painter.drawText(QRect(24, kHeight - 48, kWidth - 48, 32), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     noticeText());
    return picture;
}

}  // namespace

QSplashScreen* showSplashScreen(const QString& appName, QWidget* owner) {
    auto* splash = new QSplashScreen(splashPicture(appName));
    splash->setObjectName("splashScreen");
    splash->setWindowTitle(appName);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    // It shows; it never takes the keyboard from the window coming up.
    splash->setAttribute(Qt::WA_ShowWithoutActivating);
    splash->show();
    const QPointer<QSplashScreen> guarded(splash);
    QTimer::singleShot(kSplashTimeoutMs, splash, &QWidget::close);
    if (owner != nullptr)
        QObject::connect(owner, &QObject::destroyed, splash, [guarded] {
            if (guarded != nullptr) guarded->close();
        });
    return splash;
}

}  // namespace qm::shell
