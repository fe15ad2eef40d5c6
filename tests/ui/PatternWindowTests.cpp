#include "Main.h"
#include "ModelOpening.h"
#include "TApplication.h"
#include "TModelListBox.h"
#include "TextConversion.h"
#include "WindowTestKit.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QTest>
#include <QUrl>

// Life patterns in the window: File > Open and Save of RLE and plaintext
// files, Edit > Copy Pattern and Paste Pattern, and files handed to the
// window from outside (the command line, drag and drop).
class TPatternWindowTests : public QObject {
    Q_OBJECT

private slots:
    void editMenuStandsBetweenFileAndView();
    void openPattern_data();
    void openPattern();
    void savePattern_data();
    void savePattern();
    void evolutionModelHasNoPatternForm();
    void copiedPatternPastesAsANewModel();
    void clipboardWithoutPatternShowsAnErrorBox();
    void longPasteLeavesTheWindowPaintingAndCanBeCancelled();
    void openFilesOpensEachAndShowsTheLast();
    void droppedFileOpens();
};

namespace {

// The save dialog's pattern filters: every format the program writes.
const QString WrittenPatterns =
    "RLE|*.rle|Plaintext|*.cells|Life 1.06|*.lif|Macrocell|*.mc|MCell|*.mcl";

const char* const GliderRle = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";

TModelListBox* ListBox(TForm2& Window, const QString& Name) {
    return Window.findChild<TModelListBox*>(Name);
}

void WriteText(const QString& FileName, const QByteArray& Text) {
    QFile file(FileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Text);
}

// The model shown is the last item of List, and highlighted there.
void ExpectShownAtEndOf(TForm2& Window, const QString& List) {
    TModelListBox* list = ListBox(Window, List);
    QVERIFY(list->count() > 0);
    QCOMPARE(list->Models().Item(list->count() - 1).Model.get(), Window.CurrentManager());
    QCOMPARE(list->SelectedModel(), Window.CurrentManager());
}

} // namespace

void TPatternWindowTests::editMenuStandsBetweenFileAndView() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions())
        titles.append(menu->text());
    QCOMPARE(titles, (QStringList{"File", "&Edit", "GIF", "Video", "View", "Simulation", "Help"}));
}

void TPatternWindowTests::openPattern_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");

    QTest::newRow("RLE") << "glider.rle" << QByteArray(GliderRle) << "lbGameOfLifeList"
                         << "Glider";
    QTest::newRow("plaintext") << "blinker.CELLS" << QByteArray("!\nOOO\n") << "lbGameOfLifeList"
                               << "blinker";
    QTest::newRow("Tesserine rule")
        << "walls.rle" << QByteArray("x=2,y=1,rule=1357/1357\nAB!\n") << "lbTesserineList"
        << "walls";
}

void TPatternWindowTests::openPattern() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, text);
    QFETCH(QString, list);
    QFETCH(QString, caption);
    TTemporaryCurrentDirectory folder;
    WriteText(folder.FilePath(fileName), text);
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    dialogs->Answers.push_back(folder.FilePath(fileName));

    Trigger(*window, "Open1");

    QVERIFY(dialogs->LastShown.Filter.contains("|Life patterns|*.rle;*.rle.gz;*.cells;"));
    ExpectShownAtEndOf(*window, list);
    TMatrixManager* model = window->CurrentManager();
    QCOMPARE(ToQString(model->Caption()), caption);
    QVERIFY(model->ActivePixelsCount() > 0);
    QCOMPARE(model->FirstMatrix(), model->PixelsMatrix());
}

void TPatternWindowTests::savePattern_data() {
    QTest::addColumn<QString>("newAction");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("sameGrid");

    QTest::newRow("Game Of Life as RLE") << "GameOfLife1"
                                         << "saved.rle"
                                         << "Game Of Life|*.gl|" + WrittenPatterns << true;
    QTest::newRow("Game Of Life as plaintext") << "GameOfLife1"
                                               << "saved.cells"
                                               << "Game Of Life|*.gl|" + WrittenPatterns << false;
    QTest::newRow("Tesserine as RLE") << "Tesserine2"
                                      << "saved.RLE"
                                      << "Tesserine|*.tsn|" + WrittenPatterns << true;
    QTest::newRow("Game Of Life as macrocell, compressed")
        << "GameOfLife1"
        << "saved.mc.gz"
        << "Game Of Life|*.gl|" + WrittenPatterns << true;
}

void TPatternWindowTests::savePattern() {
    QFETCH(QString, newAction);
    QFETCH(QString, fileName);
    QFETCH(QString, filter);
    QFETCH(bool, sameGrid);
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    Trigger(*window, newAction.toLatin1().constData());
    TMatrixManager* model = window->CurrentManager();
    model->SetCellCode(2, 3, ccActive);
    model->SetCellCode(3, 3, ccActive);
    dialogs->Answers.push_back(folder.FilePath(fileName));

    Trigger(*window, "Save1");

    QCOMPARE(dialogs->LastShown.Filter, filter);
    const std::unique_ptr<TMatrixManager> read =
        OpenModelFile(ToStdString(folder.FilePath(fileName)));
    QCOMPARE(read->ClassName(), model->ClassName());
    QCOMPARE(read->ActivePixelsCount(), 2);
    // Plaintext names no grid size, so its pattern reopens on a grid of its
    // own; RLE and macrocell keep the whole grid.
    if (sameGrid)
        QCOMPARE(read->PixelsMatrix(), model->PixelsMatrix());
}

void TPatternWindowTests::evolutionModelHasNoPatternForm() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    Trigger(*window, "Evolution2");
    dialogs->Answers.push_back(folder.FilePath("colony.rle"));
    TModalWatcher watcher;

    Trigger(*window, "Save1");
    Trigger(*window, "CopyPattern1");

    QCOMPARE(dialogs->LastShown.Filter, QStringLiteral("Evolution|*.evo"));
    QCOMPARE(watcher.MessageTexts.size(), 2);
    QCOMPARE(watcher.MessageTexts[0], watcher.MessageTexts[1]);
    QVERIFY2(watcher.MessageTexts[0].contains("Evolution"), qPrintable(watcher.MessageTexts[0]));
    QVERIFY(!QFile::exists(folder.FilePath("colony.rle")));
}

void TPatternWindowTests::copiedPatternPastesAsANewModel() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "GameOfLife1");
    TMatrixManager* copied = window->CurrentManager();
    copied->SetCellCode(1, 2, ccActive);
    copied->SetCellCode(4, 0, ccActive);
    const int listed = ListBox(*window, "lbGameOfLifeList")->count();

    Trigger(*window, "CopyPattern1");
    QVERIFY(QGuiApplication::clipboard()->text().contains("\nx = "));
    Trigger(*window, "PastePattern1");

    QCOMPARE(ListBox(*window, "lbGameOfLifeList")->count(), listed + 1);
    ExpectShownAtEndOf(*window, "lbGameOfLifeList");
    TMatrixManager* pasted = window->CurrentManager();
    QVERIFY(pasted != copied);
    QCOMPARE(pasted->PixelsMatrix(), copied->PixelsMatrix());
}

void TPatternWindowTests::clipboardWithoutPatternShowsAnErrorBox() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixManager* shown = window->CurrentManager();
    QGuiApplication::clipboard()->setText(QStringLiteral("   "));
    TModalWatcher watcher;

    Trigger(*window, "PastePattern1");

    QCOMPARE(watcher.MessageTexts, QStringList{"The clipboard holds no pattern."});
    QCOMPARE(window->CurrentManager(), shown);
}

// A text that takes a while to read: a 2000 x 2000 soup in plaintext.
QString LongPatternText() {
    QString text;
    text.reserve(2001 * 2000);
    for (int row = 0; row < 2000; ++row) {
        for (int col = 0; col < 2000; ++col)
            text.append((row * 7 + col * 13) % 5 < 2 ? u'O' : u'.');
        text.append(u'\n');
    }
    return text;
}

void TPatternWindowTests::longPasteLeavesTheWindowPaintingAndCanBeCancelled() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    window->SetSaveProgressDelay(0);
    TMatrixManager* shown = window->CurrentManager();
    const int listed = ListBox(*window, "lbGameOfLifeList")->count();
    const QString text = LongPatternText();
    QGuiApplication::clipboard()->setText(text);

    // While the text is read, the window goes on handling its events: its
    // progress dialog shows, and Cancel there drops the paste.
    class TCancelOnShow : public QObject {
    public:
        int Cancelled = 0;

    protected:
        bool eventFilter(QObject* Watched, QEvent* Event) override {
            auto* dialog = qobject_cast<QProgressDialog*>(Watched);
            if (dialog && Event->type() == QEvent::Show) {
                ++Cancelled;
                dialog->cancel();
            }
            return false;
        }
    } canceller;
    qApp->installEventFilter(&canceller);
    Trigger(*window, "PastePattern1");
    qApp->removeEventFilter(&canceller);
    QCOMPARE(canceller.Cancelled, 1);
    QCOMPARE(window->CurrentManager(), shown);
    QCOMPARE(ListBox(*window, "lbGameOfLifeList")->count(), listed);

    // Left alone, the same paste makes its model.
    Trigger(*window, "PastePattern1");
    QCOMPARE(ListBox(*window, "lbGameOfLifeList")->count(), listed + 1);
    QCOMPARE(window->CurrentManager()->ActivePixelsCount(), text.count(u'O'));
    QVERIFY(window->findChild<QProgressDialog*>() == nullptr);
}

// Each file opens as File > Open opens it; a broken one in the middle shows
// its error box without keeping the next from opening.
void TPatternWindowTests::openFilesOpensEachAndShowsTheLast() {
    TTemporaryCurrentDirectory folder;
    WriteText(folder.FilePath("glider.rle"), GliderRle);
    WriteText(folder.FilePath("broken.cells"), "Dear diary,\n");
    WriteSampleModel(folder.FilePath("cross.tsn"), TModelKind::Tesserine, "Cross");
    const auto window = StartWindow();
    TModalWatcher watcher;

    window->OpenFiles({folder.FilePath("glider.rle"), folder.FilePath("broken.cells"),
                       folder.FilePath("cross.tsn")});

    QCOMPARE(watcher.MessageTexts.size(), 1);
    QVERIFY2(watcher.MessageTexts[0].startsWith("Line 1: "), qPrintable(watcher.MessageTexts[0]));
    QCOMPARE(ListBox(*window, "lbGameOfLifeList")->count(), 1);
    ExpectShownAtEndOf(*window, "lbTesserineList");
    QCOMPARE(ToQString(window->CurrentManager()->Caption()), QStringLiteral("Cross"));
}

void TPatternWindowTests::droppedFileOpens() {
    TTemporaryCurrentDirectory folder;
    WriteText(folder.FilePath("glider.rle"), GliderRle);
    const auto window = StartWindow();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.FilePath("glider.rle"))});
    const QPoint position = window->rect().center();
    QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);

    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QApplication::sendEvent(window.get(), &drop);

    QVERIFY(drop.isAccepted());
    ExpectShownAtEndOf(*window, "lbGameOfLifeList");
    QCOMPARE(ToQString(window->CurrentManager()->Caption()), QStringLiteral("Glider"));
}

TESSERINE_WINDOW_TEST_MAIN(TPatternWindowTests)

#include "PatternWindowTests.moc"
