#pragma once

#include <QTextBrowser>

// The program's own window for the help pages, for desktops that name no
// HTML viewer. It shows a page with its pictures, follows the page's links
// to other local pages and anchors, and hands web links to the desktop. One
// window serves every request: showing a page again raises it.
class THelpViewer : public QTextBrowser {
    Q_OBJECT

public:
    explicit THelpViewer(QWidget* Parent = nullptr);

    // Shows the page at Path (a local HTML file) and brings the window up.
    void ShowPage(const QString& Path);
};
