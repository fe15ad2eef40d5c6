// The language logic on its own: language files, the lookup table, comment
// sections, the language menu's file list, the automatic choice and help.

#include "CommentSections.h"
#include "HelpFile.h"
#include "LanguageFile.h"
#include "LanguageMenu.h"
#include "TLanguageTable.h"
#include "TUrlRecorder.h"
#include "UserLocale.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TLanguageTests : public QObject {
    Q_OBJECT

private slots:
    void TranslateLooksKeysUp_data();
    void TranslateLooksKeysUp();
    void ReverseLinesTurnTranslationsBack();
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
    void ShippedLanguagesTurnBackExactly_data();
    void ShippedLanguagesTurnBackExactly();
};

void TLanguageTests::TranslateLooksKeysUp_data() {
    QTest::addColumn<QStringList>("Lines");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Expected");
    const QStringList German{"Cell Type=Zellentyp", "Empty=Leer", "Move=Zug", "Moves:=Züge:"};
    QTest::newRow("same case") << German << "Empty"
                               << "Leer";
    QTest::newRow("other case") << QStringList{"cell type=Zellentyp"} << "Cell Type"
                                << "Zellentyp";
    QTest::newRow("trailing blank in key") << QStringList{"Cell Type =Zellentyp"} << "Cell Type"
                                           << "Cell Type";
    QTest::newRow("blank in text") << German << "Empty "
                                   << "Empty ";
    QTest::newRow("cyrillic other case") << QStringList{"ЯЗЫК=Language"} << "Язык"
                                         << "Language";
    QTest::newRow("no line") << German << "Wall"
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

void TLanguageTests::ReverseLinesTurnTranslationsBack() {
    const QStringList Example{
        "Cell Type=Zellentyp", "Empty=Leer",       "Active=Aktiv",    "Wall=Wand", "Move=Zug",
        "Moves:=Zuege:",       "Faster=Schneller", "Language=Sprache"};
    const QStringList Reverse = TLanguageTable(Example).ReverseLines();
    QCOMPARE(Reverse.size(), 8);
    QCOMPARE(Reverse.at(0), "Zellentyp=Cell Type");
    QCOMPARE(Reverse.at(1), "Leer=Empty");
    QCOMPARE(TLanguageTable(Reverse).Translate("Schneller"), "Faster");

    const QStringList Awkward{"Wall=Wand", "wall=Mauer", "no key", "Tag=a=b"};
    QCOMPARE(TLanguageTable(Awkward).ReverseLines(),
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
    QTemporaryDir Folder;
    QVERIFY(!ReadLanguageFile(Folder.filePath("Missing.lng")));
    QVERIFY(QDir(Folder.path()).mkdir("Folder.lng"));
    QVERIFY(!ReadLanguageFile(Folder.filePath("Folder.lng")));
    QFile File(Folder.filePath("Deutsch.lng"));
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write("Wall=Wand\r\nEmpty=Leer\r\n");
    File.close();
    QCOMPARE(ReadLanguageFile(File.fileName()), (QStringList{"Wall=Wand", "Empty=Leer"}));
}

void TLanguageTests::ReadLanguageFileReportsUnreadableFile() {
    // Root reads any file its permissions forbid; a write-only kernel
    // attribute refuses every reader.
    const QString Unreadable = "/sys/bus/pci/rescan";
    QFile Probe(Unreadable);
    if (!QFileInfo(Unreadable).isFile() || Probe.open(QIODevice::ReadOnly))
        QSKIP("no unreadable file on this machine");
    try {
        ReadLanguageFile(Unreadable);
        QFAIL("no error raised");
    } catch (const ELanguageFileError& Error) {
        QCOMPARE(QString::fromStdString(Error.what()),
                 "Cannot open file \"/sys/bus/pci/rescan\". Permission denied");
    }
}

void TLanguageTests::CommentSectionsFollowLanguage_data() {
    QTest::addColumn<QStringList>("Comments");
    QTest::addColumn<QString>("LanguageFile");
    QTest::addColumn<QStringList>("Expected");
    const QStringList Sections{"General", "[Russian.lng]", "Русский", "[Deutsch.lng]", "Deutsch"};
    QTest::newRow("German") << Sections << "Deutsch.lng" << QStringList{"Deutsch"};
    QTest::newRow("Russian") << Sections << "Russian.lng" << QStringList{"Русский"};
    QTest::newRow("English") << Sections << "English.lng" << QStringList{"General"};
    QTest::newRow("none applied") << Sections << "" << QStringList{"General"};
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
    QTemporaryDir Folder;
    for (const char* Name : {"Deutsch.lng", "Russian.lng", "Upper.LNG", "notes.txt", "lng"}) {
        QFile File(Folder.filePath(Name));
        QVERIFY(File.open(QIODevice::WriteOnly));
    }
    QStringList Names = LanguageFileNames(QDir(Folder.path()));
    Names.sort();
    QCOMPARE(Names, (QStringList{"Deutsch.lng", "Russian.lng", "Upper.LNG"}));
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
    const auto Set = [](const char* Name, const QByteArray& Value) {
        if (Value.isEmpty())
            qunsetenv(Name);
        else
            qputenv(Name, Value);
    };
    Set("LC_ALL", All);
    Set("LC_MESSAGES", Messages);
    Set("LANG", Lang);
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
                            << "Tesserine.html";
    QTest::newRow("English") << "English.lng"
                             << "Tesserine.html";
    QTest::newRow("none applied") << ""
                                  << "Tesserine.html";
}

void TLanguageTests::HelpFollowsLanguage() {
    QFETCH(QString, LanguageFile);
    QFETCH(QString, HelpFile);
    TUrlRecorder Viewer;
    QDesktopServices::setUrlHandler("file", &Viewer, "Open");
    OpenHelp(LanguageFile);
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(Viewer.Opened, QList<QUrl>{QUrl::fromLocalFile(QDir::current().filePath(HelpFile))});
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
    const std::optional<QStringList> Lines = ReadLanguageFile(LanguageFilePath(FileName));
    QVERIFY(Lines);
    const TLanguageTable Table(*Lines);
    const TLanguageTable Reverse(Table.ReverseLines());
    for (const QString& Line : *Lines) {
        QVERIFY2(Line.indexOf(u'=') > 0, qPrintable(Line));
        const QString Key = Line.left(Line.indexOf(u'='));
        const QString Translation = Table.Translate(Key);
        QCOMPARE(Translation, Line.mid(Line.indexOf(u'=') + 1));
        QCOMPARE(Reverse.Translate(Translation), Key);
        QCOMPARE(Table.Translate(Translation), Translation);
    }
}

QTEST_MAIN(TLanguageTests)
#include "LanguageTests.moc"
