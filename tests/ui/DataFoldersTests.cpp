#include "DataFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where the program finds its data: its usual places first, the installed
// data folder "<bin>/../share/tesserine" when they have none.
class TDataFoldersTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void usualPlaceWins();
    void installedFolderIsTheFallback();
    void currentDirectoryWhenNeitherHasIt();

private:
    QTemporaryDir FCurrent;
    QString FPrevious;
};

namespace {

void Touch(const QString& FileName) {
    QDir().mkpath(QFileInfo(FileName).path());
    QFile file(FileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

void TDataFoldersTests::init() {
    FPrevious = QDir::currentPath();
    QDir::setCurrent(FCurrent.path());
    QVERIFY(!InstalledDataFolder().exists());
    QVERIFY(InstalledDataFolder().mkpath(QStringLiteral(".")));
}

void TDataFoldersTests::cleanup() {
    QDir::setCurrent(FPrevious);
    QVERIFY(InstalledDataFolder().removeRecursively());
    QVERIFY(QDir(FCurrent.path()).removeRecursively());
    QVERIFY(QDir().mkpath(FCurrent.path()));
}

void TDataFoldersTests::usualPlaceWins() {
    Touch(QDir::current().filePath("Tesserine.html"));
    Touch(InstalledDataFolder().filePath("Tesserine.html"));
    Touch(QDir::current().filePath("GameOfLife/a.gl"));
    Touch(InstalledDataFolder().filePath("Tesserine/b.tsn"));

    QCOMPARE(DataFilePath(QDir::current(), "Tesserine.html"),
             QDir::current().absoluteFilePath("Tesserine.html"));
    QCOMPARE(DataFolderHolding({"Tesserine", "GameOfLife"}), QDir::current());
}

void TDataFoldersTests::installedFolderIsTheFallback() {
    Touch(InstalledDataFolder().filePath("Elvish.lng"));
    Touch(InstalledDataFolder().filePath("Evolution/c.evo"));

    QCOMPARE(DataFilePath(QDir(QCoreApplication::applicationDirPath()), "Elvish.lng"),
             InstalledDataFolder().absoluteFilePath("Elvish.lng"));
    QCOMPARE(DataFolderHolding({"*.lng"}), InstalledDataFolder());
    QCOMPARE(DataFolderHolding({"Tesserine", "Evolution"}), InstalledDataFolder());
}

void TDataFoldersTests::currentDirectoryWhenNeitherHasIt() {
    QCOMPARE(DataFilePath(QDir::current(), "TesserineRu.html"),
             QDir::current().absoluteFilePath("TesserineRu.html"));
    QCOMPARE(DataFolderHolding({"*.lng"}), QDir::current());
}

QTEST_GUILESS_MAIN(TDataFoldersTests)

#include "DataFoldersTests.moc"
