#include "CellBlocks.h"
#include "Main.h"
#include "TApplication.h"
#include "TEditOverlay.h"
#include "TEvolution.h"
#include "TPropertyInspector.h"
#include "TRadioGroup.h"
#include "WindowTestKit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

// The edit commands on the real window: the Select tool, Copy, Paste with
// its preview, Rotate, Undo and Redo, Random Fill..., drawing strokes; with
// the mouse and with the keyboard.
class TEditWindowTests : public QObject {
    Q_OBJECT

private slots:
    void selectCopyPasteRotateUndoAndFill();
    void quickStrokeDrawsALineAndUndoesAsOneStep();
    void aMoveMakesTheEditsStale();
    void pasteCutsAtTheEdgeAndEscapeCancels();
    void clearIsUndone();
    void inspectorEditOfTheSizeIsUndone();
    void seededEvolutionRunRepeats();
    void filledMessageWritesTheDensityAsTheDialogShowsIt();
};

namespace {

constexpr int CellSize = 10;
const char* const GliderRle = "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";

QWidget& PanelWidget(TForm2& Window) {
    return *Window.findChild<QWidget*>(QStringLiteral("FMatrixPanel"));
}

TEditOverlay& Overlay(TForm2& Window) {
    return *Window.findChild<TEditOverlay*>(QStringLiteral("FEditOverlay"));
}

void ChooseTool(TForm2& Window, int Index) {
    Window.findChild<TRadioGroup*>(QStringLiteral("rgCellTypes"))->SetItemIndex(Index);
}

QPoint CellPoint(int Row, int Col) {
    return QPoint(Col * CellSize + CellSize / 2, Row * CellSize + CellSize / 2);
}

void SendMouse(QWidget& Widget, QEvent::Type Type, QPoint Position, Qt::MouseButtons Held) {
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(Type, QPointF(Position), Widget.mapToGlobal(QPointF(Position)), button, Held,
                      Qt::NoModifier);
    QApplication::sendEvent(&Widget, &event);
}

void Drag(QWidget& Widget, QPoint From, QPoint To) {
    SendMouse(Widget, QEvent::MouseButtonPress, From, Qt::LeftButton);
    SendMouse(Widget, QEvent::MouseMove, To, Qt::LeftButton);
    SendMouse(Widget, QEvent::MouseButtonRelease, To, Qt::NoButton);
}

void Click(QWidget& Widget, QPoint At) {
    SendMouse(Widget, QEvent::MouseButtonPress, At, Qt::LeftButton);
    SendMouse(Widget, QEvent::MouseButtonRelease, At, Qt::NoButton);
}

void Keys(QWidget& Widget, Qt::Key Key, int Count, Qt::KeyboardModifiers Modifiers = {}) {
    for (int press = 0; press < Count; ++press)
        QTest::keyClick(&Widget, Key, Modifiers);
}

void Shortcut(TForm2& Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers) {
    QTest::keyClick(&Window, Key, Modifiers);
}

// The cells of the 3 x 3 box at (Row, Col).
TBitGrid GliderAt(const TMatrixManager& Model, int Row, int Col) {
    return CellBlocks::CopyCells(Model.Grid(), TCellRect{Row, Col, 3, 3});
}

} // namespace

void TEditWindowTests::selectCopyPasteRotateUndoAndFill() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "GameOfLife1");
    TMatrixManager& model = *window->CurrentManager();

    ChooseTool(*window, 1);
    for (const auto& [row, col] : {std::pair{1, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}})
        Click(PanelWidget(*window), CellPoint(row, col));
    const TBitGrid glider = GliderAt(model, 1, 1);
    QCOMPARE(CellBlocks::OccupiedCount(glider), 5);

    ChooseTool(*window, 4);
    Drag(Overlay(*window), CellPoint(1, 1), CellPoint(3, 3));
    QCOMPARE(Overlay(*window).Selection(), std::optional<TCellRect>(TCellRect{1, 1, 3, 3}));

    // With a selection, Ctrl+C copies it, as a pattern and a picture.
    Shortcut(*window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(GliderRle));
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(30, 30));

    // Two copies placed with the mouse, the third with the keyboard.
    for (const int col : {10, 20}) {
        Shortcut(*window, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(Overlay(*window).Pasting());
        SendMouse(Overlay(*window), QEvent::MouseMove, CellPoint(10, col), Qt::NoButton);
        Click(Overlay(*window), CellPoint(10, col));
        QVERIFY(GliderAt(model, 10, col).SameCodes(glider));
    }
    const std::string twoPasted = model.PixelsMatrix();
    Shortcut(*window, Qt::Key_V, Qt::ControlModifier);
    const TPoint start = Overlay(*window).PastePlace();
    Keys(Overlay(*window), start.Y < 20 ? Qt::Key_Down : Qt::Key_Up, std::abs(20 - start.Y));
    Keys(Overlay(*window), start.X < 30 ? Qt::Key_Right : Qt::Key_Left, std::abs(30 - start.X));
    QTest::keyClick(&Overlay(*window), Qt::Key_Return);
    QVERIFY(!Overlay(*window).Pasting());
    QVERIFY(GliderAt(model, 20, 30).SameCodes(glider));
    QCOMPARE(Overlay(*window).Selection(), std::optional<TCellRect>(TCellRect{20, 30, 3, 3}));

    Shortcut(*window, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(GliderAt(model, 20, 30).SameCodes(CellBlocks::RotatedCells(glider, true)));
    QCOMPARE(model.FirstMatrix(), model.PixelsMatrix());

    Shortcut(*window, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(GliderAt(model, 20, 30).SameCodes(glider));
    Shortcut(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model.PixelsMatrix(), twoPasted);
    Shortcut(*window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(GliderAt(model, 20, 30).SameCodes(glider));

    // A region of 20 x 20 cells at the bottom right, chosen by keyboard.
    Shortcut(*window, Qt::Key_A, Qt::ControlModifier);
    Keys(Overlay(*window), Qt::Key_Up, 29, Qt::ShiftModifier);
    Keys(Overlay(*window), Qt::Key_Left, 29, Qt::ShiftModifier);
    Keys(Overlay(*window), Qt::Key_Down, 29);
    Keys(Overlay(*window), Qt::Key_Right, 29);
    const TCellRect region{29, 29, 20, 20};
    QCOMPARE(Overlay(*window).Selection(), std::optional<TCellRect>(region));
    TBitGrid expected = model.Grid();
    CellBlocks::RandomFill(expected, region, 0.35, 42);
    TModalWatcher watcher([](QWidget& Dialog) {
        if (Dialog.objectName() != QStringLiteral("RandomFillDialog"))
            return;
        Dialog.findChild<QDoubleSpinBox*>(QStringLiteral("Density"))->setValue(35);
        Dialog.findChild<QLineEdit*>(QStringLiteral("Seed"))->setText(QStringLiteral("42"));
        Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Shortcut(*window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(model.Grid().SameCodes(expected));
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Filled at random: 35.0 %, seed 42."));
    QCOMPARE(Overlay(*window).Selection(), std::optional<TCellRect>(region));
}

void TEditWindowTests::quickStrokeDrawsALineAndUndoesAsOneStep() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    const std::string before = model.PixelsMatrix();
    ChooseTool(*window, 1);
    Drag(PanelWidget(*window), CellPoint(5, 5), CellPoint(5, 15));
    QCOMPARE(model.ActivePixelsCount(), 11);
    Trigger(*window, "Undo1");
    QCOMPARE(model.PixelsMatrix(), before);
    Trigger(*window, "Redo1");
    QCOMPARE(model.ActivePixelsCount(), 11);
    QCOMPARE(model.FirstMatrix(), model.PixelsMatrix());
}

void TEditWindowTests::aMoveMakesTheEditsStale() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    auto* undo = window->findChild<QAction*>(QStringLiteral("Undo1"));
    QVERIFY(!undo->isEnabled());
    Trigger(*window, "SelectAll1");
    Trigger(*window, "FillWall1");
    QVERIFY(undo->isEnabled());
    Trigger(*window, "Move1");
    QVERIFY(!undo->isEnabled());
    QVERIFY(window->statusBar()->currentMessage().startsWith(
        QStringLiteral("The grid changed since the last edit")));
}

void TEditWindowTests::pasteCutsAtTheEdgeAndEscapeCancels() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(GliderRle));
    Trigger(*window, "PasteSelection1");
    SendMouse(Overlay(*window), QEvent::MouseMove, CellPoint(47, 47), Qt::NoButton);
    Click(Overlay(*window), CellPoint(47, 47));
    QCOMPARE(model.ActivePixelsCount(), 1);
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("4 cells fell outside the grid and were left out."));
    QCOMPARE(Overlay(*window).Selection(), std::optional<TCellRect>(TCellRect{47, 47, 2, 2}));

    const std::string pasted = model.PixelsMatrix();
    Trigger(*window, "PasteSelection1");
    QVERIFY(Overlay(*window).Pasting());
    QTest::keyClick(&Overlay(*window), Qt::Key_Escape);
    QVERIFY(!Overlay(*window).Pasting());
    QCOMPARE(model.PixelsMatrix(), pasted);

    // A clipboard without a pattern shows the error box and pastes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral(" "));
    TModalWatcher watcher;
    Trigger(*window, "PasteSelection1");
    QCOMPARE(watcher.MessageTexts, QStringList{QStringLiteral("The clipboard holds no pattern.")});
    QVERIFY(!Overlay(*window).Pasting());

    // Without a selection Ctrl+C copies the grid's picture, and Ctrl+Shift+V
    // opens the clipboard's pattern as a model of its own.
    window->findChild<QAction*>(QStringLiteral("SelectNone1"))->trigger();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Shortcut(*window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(490, 490));
    QGuiApplication::clipboard()->setText(QString::fromLatin1(GliderRle));
    TMatrixManager* shown = window->CurrentManager();
    Shortcut(*window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window->CurrentManager() != shown);
    QCOMPARE(window->CurrentManager()->ActivePixelsCount(), 5);
}

void TEditWindowTests::clearIsUndone() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    Trigger(*window, "SelectAll1");
    Trigger(*window, "FillActive1");
    const std::string filled = model.PixelsMatrix();
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Clear"))
            button->click();
    QCOMPARE(model.ActivePixelsCount(), 0);
    Shortcut(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model.PixelsMatrix(), filled);
}

void TEditWindowTests::inspectorEditOfTheSizeIsUndone() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    Trigger(*window, "SelectAll1");
    Trigger(*window, "FillWall1");
    const std::string walled = model.PixelsMatrix();
    auto& inspector = *window->findChild<TPropertyInspector*>(QStringLiteral("FInspector"));
    const QModelIndex rows = inspector.model()->index(InspectorRow(inspector, "Rows"), 1);
    inspector.setCurrentIndex(rows);
    inspector.edit(rows);
    auto* spinBox = inspector.findChild<QSpinBox*>();
    QVERIFY(spinBox);
    spinBox->setValue(10);
    QTest::keyClick(spinBox, Qt::Key_Return);
    QTRY_COMPARE(model.Rows(), 10);
    QCOMPARE(model.ActivePixelsCount(), 0);
    Shortcut(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model.Rows(), 49);
    QCOMPARE(model.PixelsMatrix(), walled);
}

// Simulation > Random Seed... on an Evolution model: the same seed from the
// same (empty) grid makes the same moves.
void TEditWindowTests::seededEvolutionRunRepeats() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "Evolution2");
    auto& model = dynamic_cast<TEvolution&>(*window->CurrentManager());
    TModalWatcher watcher([](QWidget& Dialog) {
        if (auto* seed = Dialog.findChild<QLineEdit*>()) {
            seed->setText(QStringLiteral("7"));
            QTest::keyClick(seed, Qt::Key_Return);
        }
    });
    const auto seededRun = [&] {
        Trigger(*window, "RandomSeed1");
        for (int move = 0; move < 40; ++move)
            Trigger(*window, "Move1");
        std::vector<TPoint> cells;
        for (const auto& colony : model.Colonies())
            for (int index = 0; index < colony->CellCount(); ++index)
                cells.push_back(colony->GetCell(index));
        return cells;
    };
    const std::vector<TPoint> first = seededRun();
    QVERIFY(!first.empty());
    model.ClearMatrix(false);
    QVERIFY(seededRun() == first);
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("The Evolution model draws from seed 7."));
}

// Under a German locale the density box shows 35,0, and so does the status
// bar after the fill.
void TEditWindowTests::filledMessageWritesTheDensityAsTheDialogShowsIt() {
    TTemporaryCurrentDirectory folder;
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto window = StartWindow();
    Trigger(*window, "SelectAll1");
    QString shownDensity;
    TModalWatcher watcher([&shownDensity](QWidget& Dialog) {
        if (Dialog.objectName() != QStringLiteral("RandomFillDialog"))
            return;
        auto* density = Dialog.findChild<QDoubleSpinBox*>(QStringLiteral("Density"));
        density->setValue(35);
        shownDensity = density->text();
        Dialog.findChild<QLineEdit*>(QStringLiteral("Seed"))->setText(QStringLiteral("42"));
        Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Shortcut(*window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QLocale::setDefault(before);
    QVERIFY(shownDensity.startsWith(QStringLiteral("35,0")));
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Filled at random: 35,0 %, seed 42."));
}

TESSERINE_WINDOW_TEST_MAIN(TEditWindowTests)
#include "EditWindowTests.moc"
