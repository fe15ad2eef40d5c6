// The About box and the build number it reads from the executable.

#include "About.h"
#include "FileVersion.h"
#include "TUrlRecorder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>

namespace {
QColor TextColor(const QLabel* Label) {
    return Label->palette().color(QPalette::WindowText);
}
} // namespace

class TAboutBoxTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void BuildLabelShowsFileVersion();
    void FileWithoutVersionGivesEmptyText();
    void LinkOpensPageAndTurnsPurple();
    void ReleaseElsewhereOnlyTurnsLinkPurple();

private:
    TUrlRecorder FBrowser;
};

void TAboutBoxTests::init() {
    QDesktopServices::setUrlHandler("https", &FBrowser, "Open");
}

void TAboutBoxTests::cleanup() {
    QDesktopServices::unsetUrlHandler("https");
    FBrowser.Opened.clear();
}

void TAboutBoxTests::BuildLabelShowsFileVersion() {
    QCOMPARE(FileVersionString(QCoreApplication::applicationFilePath()), TESSERINE_FILE_VERSION);
    TAboutBox Box;
    QCOMPARE(Box.BuildLabel()->text(), "Build: " TESSERINE_FILE_VERSION);
    QVERIFY(!Box.isVisible());
}

void TAboutBoxTests::FileWithoutVersionGivesEmptyText() {
    QTemporaryFile NotAProgram;
    QVERIFY(NotAProgram.open());
    NotAProgram.write("\x7f"
                      "ELF\x02\x01\x01 but nothing else");
    NotAProgram.close();
    QCOMPARE(FileVersionString(NotAProgram.fileName()), "");
    QCOMPARE(FileVersionString("/nonexistent/tesserine"), "");
    QCOMPARE(FileVersionString("/bin/sh"), "");
}

void TAboutBoxTests::LinkOpensPageAndTurnsPurple() {
    TAboutBox Box;
    Box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Box));
    QCOMPARE(TextColor(Box.Link()), QColor(0, 0, 255));
    QTest::mouseClick(Box.Link(), Qt::LeftButton);
    QCOMPARE(FBrowser.Opened, QList<QUrl>{QUrl(TAboutBox::WebPageAddress)});
    QCOMPARE(TextColor(Box.Link()), QColor(128, 0, 128));
    QVERIFY(Box.isVisible());
}

void TAboutBoxTests::ReleaseElsewhereOnlyTurnsLinkPurple() {
    TAboutBox Box;
    Box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Box));
    QTest::mousePress(Box.Link(), Qt::LeftButton);
    QTest::mouseRelease(Box.Link(), Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(FBrowser.Opened.isEmpty());
    QCOMPARE(TextColor(Box.Link()), QColor(128, 0, 128));
}

QTEST_MAIN(TAboutBoxTests)
#include "AboutBoxTests.moc"
