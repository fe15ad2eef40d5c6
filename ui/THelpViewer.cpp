#include "THelpViewer.h"

#include <QScreen>

#include <algorithm>
#include <QUrl>

namespace {
// Wide enough for the pages' screenshots (1075 pixels) with the page's
// margins and a scroll bar, as far as the screen allows.
constexpr int PreferredWidth = 1180;
constexpr int PreferredHeight = 800;
constexpr double LargestScreenShare = 0.9;
} // namespace

THelpViewer::THelpViewer(QWidget* Parent) : QTextBrowser(Parent) {
    setWindowFlag(Qt::Window);
    setOpenExternalLinks(true);
    connect(this, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(documentTitle()); });
}

void THelpViewer::ShowPage(const QString& Path) {
    setSource(QUrl::fromLocalFile(Path));
    if (!isVisible()) {
        const QSize available = screen()->availableSize() * LargestScreenShare;
        resize(std::min(PreferredWidth, available.width()),
               std::min(PreferredHeight, available.height()));
    }
    show();
    raise();
    activateWindow();
}
