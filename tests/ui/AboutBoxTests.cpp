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
    TAboutBox box;
    QCOMPARE(box.BuildLabel()->text(), "Build: " TESSERINE_FILE_VERSION);
    QVERIFY(!box.isVisible());
}

void TAboutBoxTests::FileWithoutVersionGivesEmptyText() {
    QTemporaryFile notAProgram;
    QVERIFY(notAProgram.open());
    notAProgram.write("\x7f"
                      "ELF\x02\x01\x01 but nothing else");
    notAProgram.close();
    QCOMPARE(FileVersionString(notAProgram.fileName()), "");
    QCOMPARE(FileVersionString("/nonexistent/tesserine"), "");
    QCOMPARE(FileVersionString("/bin/sh"), "");
}

void TAboutBoxTests::LinkOpensPageAndTurnsPurple() {
    TAboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(TextColor(box.Link()), QColor(0, 0, 255));
    QTest::mouseClick(box.Link(), Qt::LeftButton);
    QCOMPARE(FBrowser.Opened, QList<QUrl>{QUrl(TAboutBox::WebPageAddress)});
    QCOMPARE(TextColor(box.Link()), QColor(128, 0, 128));
    QVERIFY(box.isVisible());
}

void TAboutBoxTests::ReleaseElsewhereOnlyTurnsLinkPurple() {
    TAboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mousePress(box.Link(), Qt::LeftButton);
    QTest::mouseRelease(box.Link(), Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(FBrowser.Opened.isEmpty());
    QCOMPARE(TextColor(box.Link()), QColor(128, 0, 128));
}

QTEST_MAIN(TAboutBoxTests)
#include "AboutBoxTests.moc"
