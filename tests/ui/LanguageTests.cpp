// The language logic on its own: language files, the lookup table, comment
// sections, the language menu's file list, the automatic choice and help.

#include "CommentSections.h"
#include "HelpFile.h"
#include "LanguageFile.h"
#include "LanguageMenu.h"
#include "TEnvironmentValue.h"
#include "THelpViewer.h"
#include "TLanguageTable.h"
#include "TUrlRecorder.h"
#include "UserLocale.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

class TLanguageTests : public QObject {
    Q_OBJECT

private slots:
    void TranslateLooksKeysUp_data();
    void TranslateLooksKeysUp();
    void ReverseLinesTurnTranslationsBack();
    void TranslateMessageFillsPlaces_data();
    void TranslateMessageFillsPlaces();
    void SplitLanguageTextBreaksLines_data();
    void SplitLanguageTextBreaksLines();
    void ReadLanguageFileTreatsMissingFileAsNoError();
    void ReadLanguageFileReportsUnreadableFile();
    void CommentSectionsFollowLanguage_data();
    void CommentSectionsFollowLanguage();
    void LanguageMenuListsLanguageFiles();
    void LanguageCaptionDropsExtension_data();
    void LanguageCaptionDropsExtension();
    void AutomaticChoiceFollowsEnvironment_data();
    void AutomaticChoiceFollowsEnvironment();
    void HelpFollowsLanguage_data();
    void HelpFollowsLanguage();
    void HelpWithoutDesktopViewerOpensOwnWindow();
    void ShippedLanguagesTurnBackExactly_data();
    void ShippedLanguagesTurnBackExactly();
};

void TLanguageTests::TranslateLooksKeysUp_data() {
    QTest::addColumn<QStringList>("Lines");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Expected");
    const QStringList german{"Cell Type=Zellentyp", "Empty=Leer", "Move=Zug", "Moves:=Züge:"};
    QTest::newRow("same case") << german << "Empty"
                               << "Leer";
    QTest::newRow("other case") << QStringList{"cell type=Zellentyp"} << "Cell Type"
                                << "Zellentyp";
    QTest::newRow("trailing blank in key") << QStringList{"Cell Type =Zellentyp"} << "Cell Type"
                                           << "Cell Type";
    QTest::newRow("blank in text") << german << "Empty "
                                   << "Empty ";
    QTest::newRow("cyrillic other case") << QStringList{"ЯЗЫК=Language"} << "Язык"
                                         << "Language";
    QTest::newRow("no line") << german << "Wall"
                             << "Wall";
    QTest::newRow("empty value") << QStringList{"Wall="} << "Wall"
                                 << "Wall";
    QTest::newRow("first line counts") << QStringList{"Wall=Wand", "Wall=Mauer"} << "Wall"
                                       << "Wand";
    QTest::newRow("value keeps equals signs") << QStringList{"a=b=c"} << "a"
                                              << "b=c";
    QTest::newRow("line without equals sign has no key") << QStringList{"Wall"} << "Wall"
                                                         << "Wall";
    QTest::newRow("value keeps blanks") << QStringList{"Move= Zug "} << "Move"
                                        << " Zug ";
}

void TLanguageTests::TranslateLooksKeysUp() {
    QFETCH(QStringList, Lines);
    QFETCH(QString, Text);
    QFETCH(QString, Expected);
    QCOMPARE(TLanguageTable(Lines).Translate(Text), Expected);
}

void TLanguageTests::TranslateMessageFillsPlaces_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Expected");
    QTest::newRow("whole line") << "Unknown file type"
                                << "Unbekannter Dateityp";
    QTest::newRow("a place") << "''B9'' is not a valid rule"
                             << "„B9“ ist keine gültige Regel";
    QTest::newRow("places translated in turn")
        << "0 is not a valid number of rows: it must be from 1 to 4096"
        << "0 ist keine gültige Zeilenzahl: erlaubt sind 1 bis 4096";
    QTest::newRow("a message in a place") << "Line 1: Unsupported rule \"B3/S23/Q\""
                                          << "Zeile 1: Nicht unterstützte Regel \"B3/S23/Q\"";
    QTest::newRow("each line") << "Unknown file type\n\nFile: /tmp/x.tsn"
                               << "Unbekannter Dateityp\n\nDatei: /tmp/x.tsn";
    QTest::newRow("no key matches") << "Disk full"
                                    << "Disk full";
    QTest::newRow("a place must hold text") << " is not a valid rule"
                                            << " is not a valid rule";
}

void TLanguageTests::TranslateMessageFillsPlaces() {
    QFETCH(QString, Text);
    QFETCH(QString, Expected);
    const TLanguageTable german({"Unknown file type=Unbekannter Dateityp",
                                 "''%1'' is not a valid rule=„%1“ ist keine gültige Regel",
                                 "%1 is not a valid %2: it must be from %3 to %4=%1 ist keine "
                                 "gültige %2: erlaubt sind %3 bis %4",
                                 "number of rows=Zeilenzahl", "Line %1: %2=Zeile %1: %2",
                                 "Unsupported rule %1=Nicht unterstützte Regel %1",
                                 "File: %1=Datei: %1"});
    QCOMPARE(german.TranslateMessage(Text), Expected);
}

void TLanguageTests::ReverseLinesTurnTranslationsBack() {
    const QStringList example{
        "Cell Type=Zellentyp", "Empty=Leer",       "Active=Aktiv",    "Wall=Wand", "Move=Zug",
        "Moves:=Zuege:",       "Faster=Schneller", "Language=Sprache"};
    const QStringList reverse = TLanguageTable(example).ReverseLines();
    QCOMPARE(reverse.size(), 8);
    QCOMPARE(reverse.at(0), "Zellentyp=Cell Type");
    QCOMPARE(reverse.at(1), "Leer=Empty");
    QCOMPARE(TLanguageTable(reverse).Translate("Schneller"), "Faster");

    const QStringList awkward{"Wall=Wand", "wall=Mauer", "no key", "Tag=a=b"};
    QCOMPARE(TLanguageTable(awkward).ReverseLines(),
             (QStringList{"Wand=Wall", "Wand=wall", "=", "a=b=Tag"}));
}

void TLanguageTests::SplitLanguageTextBreaksLines_data() {
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QStringList>("Expected");
    QTest::newRow("CR LF") << QByteArray("a=b\r\nc=d\r\n") << QStringList{"a=b", "c=d"};
    QTest::newRow("LF and CR") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
    QTest::newRow("empty lines kept")
        << QByteArray("a\r\n\r\n\nb") << QStringList{"a", "", "", "b"};
    QTest::newRow("NUL ends text") << QByteArray("a\nb\0c\nd", 7) << QStringList{"a", "b"};
    QTest::newRow("UTF-8") << QByteArray("Wall=Стена\n") << QStringList{"Wall=Стена"};
    QTest::newRow("UTF-8 signature skipped")
        << QByteArray("\xEF\xBB\xBFWall=Wand") << QStringList{"Wall=Wand"};
    QTest::newRow("empty") << QByteArray() << QStringList{};
}

void TLanguageTests::SplitLanguageTextBreaksLines() {
    QFETCH(QByteArray, Bytes);
    QFETCH(QStringList, Expected);
    QCOMPARE(SplitLanguageText(Bytes), Expected);
}

void TLanguageTests::ReadLanguageFileTreatsMissingFileAsNoError() {
    QTemporaryDir folder;
    QVERIFY(!ReadLanguageFile(folder.filePath("Missing.lng")));
    QVERIFY(QDir(folder.path()).mkdir("Folder.lng"));
    QVERIFY(!ReadLanguageFile(folder.filePath("Folder.lng")));
    QFile file(folder.filePath("Deutsch.lng"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Wall=Wand\r\nEmpty=Leer\r\n");
    file.close();
    QCOMPARE(ReadLanguageFile(file.fileName()), (QStringList{"Wall=Wand", "Empty=Leer"}));
}

void TLanguageTests::ReadLanguageFileReportsUnreadableFile() {
    // Root reads any file its permissions forbid; a write-only kernel
    // attribute refuses every reader.
    const QString unreadable = "/sys/bus/pci/rescan";
    QFile probe(unreadable);
    if (!QFileInfo(unreadable).isFile() || probe.open(QIODevice::ReadOnly))
        QSKIP("no unreadable file on this machine");
    try {
        ReadLanguageFile(unreadable);
        QFAIL("no error raised");
    } catch (const ELanguageFileError& error) {
        QCOMPARE(QString::fromStdString(error.what()),
                 "Cannot open file \"/sys/bus/pci/rescan\". Permission denied");
    }
}

void TLanguageTests::CommentSectionsFollowLanguage_data() {
    QTest::addColumn<QStringList>("Comments");
    QTest::addColumn<QString>("LanguageFile");
    QTest::addColumn<QStringList>("Expected");
    const QStringList sections{"General", "[Russian.lng]", "Русский", "[Deutsch.lng]", "Deutsch"};
    QTest::newRow("German") << sections << "Deutsch.lng" << QStringList{"Deutsch"};
    QTest::newRow("Russian") << sections << "Russian.lng" << QStringList{"Русский"};
    QTest::newRow("English") << sections << "English.lng" << QStringList{"General"};
    QTest::newRow("none applied") << sections << "" << QStringList{"General"};
    QTest::newRow("tag in other case")
        << QStringList{"General", "[deutsch.LNG]", "Deutsch", "[Russian.lng]", "Русский"}
        << "Deutsch.lng" << QStringList{"Deutsch"};
    QTest::newRow("tag with blank does not match")
        << QStringList{"General", "[Deutsch.lng] ", "Deutsch"} << "Deutsch.lng"
        << QStringList{"General"};
    QTest::newRow("no section at all")
        << QStringList{"one", "two"} << "Deutsch.lng" << QStringList{"one", "two"};
    QTest::newRow("sections only, none for the language")
        << QStringList{"[Russian.lng]", "Русский"} << "Deutsch.lng" << QStringList{};
    QTest::newRow("section runs to the end")
        << QStringList{"General", "[Deutsch.lng]", "eins", "", "zwei"} << "Deutsch.lng"
        << QStringList{"eins", "", "zwei"};
    QTest::newRow("section ends at any bracket line")
        << QStringList{"[Deutsch.lng]", "eins", "[note]", "zwei"} << "Deutsch.lng"
        << QStringList{"eins"};
}

void TLanguageTests::CommentSectionsFollowLanguage() {
    QFETCH(QStringList, Comments);
    QFETCH(QString, LanguageFile);
    QFETCH(QStringList, Expected);
    QCOMPARE(CommentLinesForLanguage(Comments, LanguageFile), Expected);
}

void TLanguageTests::LanguageMenuListsLanguageFiles() {
    QTemporaryDir folder;
    for (const char* name : {"Deutsch.lng", "Russian.lng", "Upper.LNG", "notes.txt", "lng"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList names = LanguageFileNames(QDir(folder.path()));
    names.sort();
    QCOMPARE(names, (QStringList{"Deutsch.lng", "Russian.lng", "Upper.LNG"}));
}

void TLanguageTests::LanguageCaptionDropsExtension_data() {
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<QString>("Caption");
    QTest::newRow("plain") << "Deutsch.lng"
                           << "Deutsch";
    QTest::newRow("upper case extension") << "Upper.LNG"
                                          << "Upper";
    QTest::newRow("first occurrence of the extension") << "a.lng.b.lng"
                                                       << "a.b.lng";
    QTest::newRow("extension only") << ".lng"
                                    << "";
}

void TLanguageTests::LanguageCaptionDropsExtension() {
    QFETCH(QString, FileName);
    QFETCH(QString, Caption);
    QCOMPARE(LanguageCaption(FileName), Caption);
}

void TLanguageTests::AutomaticChoiceFollowsEnvironment_data() {
    QTest::addColumn<QByteArray>("All");
    QTest::addColumn<QByteArray>("Messages");
    QTest::addColumn<QByteArray>("Lang");
    QTest::addColumn<QString>("Expected");
    QTest::newRow("German LANG") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8")
                                 << "Deutsch.lng";
    QTest::newRow("Russian LANG") << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8")
                                  << "Russian.lng";
    QTest::newRow("Austrian German")
        << QByteArray() << QByteArray() << QByteArray("de_AT") << "Deutsch.lng";
    QTest::newRow("English") << QByteArray() << QByteArray() << QByteArray("en_GB.UTF-8") << "";
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << "";
    QTest::newRow("C locale") << QByteArray("C") << QByteArray() << QByteArray("de_DE") << "";
    QTest::newRow("LC_ALL before LANG")
        << QByteArray("ru_RU") << QByteArray("en_US") << QByteArray("de_DE") << "Russian.lng";
    QTest::newRow("LC_MESSAGES before LANG")
        << QByteArray() << QByteArray("de_CH") << QByteArray("ru_RU") << "Deutsch.lng";
}

void TLanguageTests::AutomaticChoiceFollowsEnvironment() {
    QFETCH(QByteArray, All);
    QFETCH(QByteArray, Messages);
    QFETCH(QByteArray, Lang);
    QFETCH(QString, Expected);
    const auto set = [](const char* Name, const QByteArray& Value) {
        if (Value.isEmpty())
            qunsetenv(Name);
        else
            qputenv(Name, Value);
    };
    set("LC_ALL", All);
    set("LC_MESSAGES", Messages);
    set("LANG", Lang);
    QCOMPARE(AutomaticLanguageFile(), Expected);
}

void TLanguageTests::HelpFollowsLanguage_data() {
    QTest::addColumn<QString>("LanguageFile");
    QTest::addColumn<QString>("HelpFile");
    QTest::newRow("Russian") << "Russian.lng"
                             << "TesserineRu.html";
    QTest::newRow("Russian in other case") << "rUSSIAN.LNG"
                                           << "TesserineRu.html";
    QTest::newRow("German") << "Deutsch.lng"
                            << "TesserineDe.html";
    QTest::newRow("English") << "English.lng"
                             << "Tesserine.html";
    QTest::newRow("none applied") << ""
                                  << "Tesserine.html";
}

void TLanguageTests::HelpFollowsLanguage() {
    QFETCH(QString, LanguageFile);
    QFETCH(QString, HelpFile);
    const TEnvironmentValue browser("BROWSER", "firefox");
    TUrlRecorder viewer;
    THelpViewer fallback;
    QDesktopServices::setUrlHandler("file", &viewer, "Open");
    OpenHelp(LanguageFile, fallback);
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(viewer.Opened, QList<QUrl>{QUrl::fromLocalFile(QDir::current().filePath(HelpFile))});
    QVERIFY(!fallback.isVisible());
}

// With no viewer named anywhere (no $BROWSER, nothing on the path), handing
// the page to the desktop would start nothing: the page shows in the
// program's own window, pictures included.
void TLanguageTests::HelpWithoutDesktopViewerOpensOwnWindow() {
    const TEnvironmentValue browser("BROWSER", "");
    const TEnvironmentValue path("PATH", "");
    QVERIFY(!DesktopHasHtmlViewer());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(TESSERINE_SOURCE_DIR);
    THelpViewer fallback;
    OpenHelp("English.lng", fallback);
    OpenHelp("Russian.lng", fallback);
    QString missingMessage;
    try {
        QDir::setCurrent(QDir::tempPath());
        OpenHelp("English.lng", fallback);
    } catch (const std::exception& error) {
        missingMessage = QString::fromUtf8(error.what());
    }
    QDir::setCurrent(previous);

    QVERIFY(fallback.isVisible());
    QCOMPARE(fallback.source(),
             QUrl::fromLocalFile(QDir(TESSERINE_SOURCE_DIR).filePath("TesserineRu.html")));
    QVERIFY(fallback.windowTitle().contains("Tesserine"));
    const QImage shipped(QDir(TESSERINE_SOURCE_DIR).filePath("help/MainWindowRu.png"));
    const QVariant shown =
        fallback.document()->resource(QTextDocument::ImageResource, QUrl("help/MainWindowRu.png"));
    QCOMPARE(shown.value<QImage>().size(), shipped.size());
    QCOMPARE(missingMessage,
             "Cannot open file \"" +
                 QDir::toNativeSeparators(QDir(QDir::tempPath()).filePath("Tesserine.html")) +
                 "\". No such file or directory");
}

void TLanguageTests::ShippedLanguagesTurnBackExactly_data() {
    QTest::addColumn<QString>("FileName");
    QTest::newRow("German") << "Deutsch.lng";
    QTest::newRow("Russian") << "Russian.lng";
}

// Switching languages relies on the reverse lines and on translated texts
// staying as they are when the same file is applied again.
void TLanguageTests::ShippedLanguagesTurnBackExactly() {
    QFETCH(QString, FileName);
    const std::optional<QStringList> lines = ReadLanguageFile(LanguageFilePath(FileName));
    QVERIFY(lines);
    const TLanguageTable table(*lines);
    const TLanguageTable reverse(table.ReverseLines());
    for (const QString& line : *lines) {
        QVERIFY2(line.indexOf(u'=') > 0, qPrintable(line));
        const QString key = line.left(line.indexOf(u'='));
        const QString translation = table.Translate(key);
        QCOMPARE(translation, line.mid(line.indexOf(u'=') + 1));
        QCOMPARE(reverse.Translate(translation), key);
        QCOMPARE(table.Translate(translation), translation);
    }
}

QTEST_MAIN(TLanguageTests)
#include "LanguageTests.moc"
