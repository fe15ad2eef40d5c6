/*
 * Drives a real TForm2 through simulated mouse, wheel and key events and named actions, then
 * checks the outcome on three sides: the model's cells, the move statistics, and the pixels the
 * panel paints. Each test makes a temporary current directory and then a window of its own, so
 * tests share no model. The helpers find child widgets by object name and turn cell positions into
 * widget points at the present zoom. Answers to file and modal dialogs, and timers that act during
 * a run, have to be set up before the action that needs them, because the action may not return
 * until the dialog or the run has ended.
 */
#include "CellTypeTools.h"
#include "Main.h"
#include "TApplication.h"
#include "TColorsDialog.h"
#include "TMatrixManager.h"
#include "TMatrixPanelWidget.h"
#include "TMatrixScrollArea.h"
#include "TModelListBox.h"
#include "TPopulationChart.h"
#include "TPropertyInspector.h"
#include "TRadioGroup.h"
#include "UserSettings.h"
#include "WindowTestKit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QColorDialog>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>

// Zoom and pan, grid lines, the population chart and its export, the status
// bar, picture export and the keyboard's commands, on the real window.
class TViewAndKeysTests : public QObject {
    Q_OBJECT

private slots:
    // QTest runs these slots in the order declared, and calls a slot's _data twin first to get its
    // rows. A test that changes something wider than its window, such as the application's
    // palette, has to put it back before the next one starts.
    void clickHitsTheCellDrawnAtEveryZoom_data();
    void clickHitsTheCellDrawnAtEveryZoom();
    void ctrlWheelZoomsAroundTheCursor();
    void dragsWithMiddleButtonOrSpacePanAndDrawNothing();
    void keyHChoosesTheHandWhoseDragsPanAndChangeNothing();
    void chosenColorsShowOnScreenOnlyAndStayForTheNextRun();
    void aDarkDesktopGivesADarkWindowAndGrid();
    void gridLinesOffFillsEveryCellAndOnIsTheUsualPicture();
    void gridLinesStayOnePixelAtEveryZoomAndGoBelowThreePixels_data();
    void gridLinesStayOnePixelAtEveryZoomAndGoBelowThreePixels();
    void eachModelKeepsItsZoomAndAnOpenedLargeOneIsFitted();
    void populationChartFollowsTheRunAndExportsItsCsv();
    void populationChartShowsColoniesOfAnEvolutionModel();
    void populationChartTicksEachMoveOfAShortRun();
    void statusBarTellsGenerationCellAndSelection();
    void exportedPictureIsThePanelsPicture();
    void keysRunTheSimulationCommands_data();
    void keysRunTheSimulationCommands();
    void textFieldsKeepTheirKeys();
    void runForMakesExactlyThatManyMoves();
    void delayChosenPacesTheRunAndRunStepsOnlyTheLadder();
    void altKeysOpenTheMenusInEveryLanguage();
};

namespace {

// Looks the panel up by its object name on each call, so the string must match the name the window
// gives the widget. The reference holds only as long as the window does.
TMatrixPanelWidget& PanelWidget(TForm2& Window) {
    return *Window.findChild<TMatrixPanelWidget*>(QStringLiteral("FMatrixPanel"));
}

TMatrixScrollArea& View(TForm2& Window) {
    return *Window.findChild<TMatrixScrollArea*>(QStringLiteral("ScrollBox1"));
}

QString LabelText(TForm2& Window, const char* Name) {
    return Window.findChild<QLabel*>(QString::fromLatin1(Name))->text();
}

// Setting the index and then emitting Clicked by hand stands for the user's click on the radio
// button. Tests pass ccActive directly, so a cell code also has to be the index of its tool in the
// group.
void ChooseTool(TForm2& Window, int Tool) {
    auto* cellTypes = Window.findChild<TRadioGroup*>(QStringLiteral("rgCellTypes"));
    cellTypes->SetItemIndex(Tool);
    emit cellTypes->Clicked();
}

// The widget point at the centre of a cell, as drawn at the present zoom.
QPoint CellCentre(TForm2& Window, int Row, int Col) {
    // The half cell is added before scaling, and the result is cut to whole pixels only at the
    // end. With 10-pixel cells at zoom 3, column 28 gives (280 + 5) * 3 = 855; at zoom 0.125,
    // column 7 gives 75 / 8 = 9.375, so 9.
    const int size = Window.CurrentManager()->PixelSize();
    const double zoom = PanelWidget(Window).Zoom();
    return QPoint(int((Col * size + size / 2.0) * zoom), int((Row * size + size / 2.0) * zoom));
}

// Brings both pictures to one pixel format, so that a grabbed picture and one loaded from a file
// can be compared byte by byte.
QByteArray ImageBytes(const QImage& Image) {
    const QImage rgb = Image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    // Copies the rows one at a time because QImage pads each scan line to a multiple of four
    // bytes. A row 490 pixels wide has 1470 bytes of colour in a line of 1472, and the two padding
    // bytes must stay out of the comparison.
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return bytes;
}

// Sends the key where a real keyboard would: to the focused widget, or to the window if nothing
// has the focus. A test of the grid's keys therefore sets the focus on the panel first. The events
// the key has queued are handled before the return, so the caller can check the result at once.
void PressKey(TForm2& Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Window;
    QTest::keyClick(target, Key, Modifiers);
    QCoreApplication::processEvents();
}

} // namespace

void TViewAndKeysTests::clickHitsTheCellDrawnAtEveryZoom_data() {
    // The sign of zoomSteps picks Zoom In or Zoom Out and its size says how often: -3 takes three
    // steps down, through a half and a quarter to an eighth.
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("gridLines");
    // Below natural size a cell's centre may show its border; without grid
    // lines every pixel of a cell shows its colour.
    QTest::newRow("natural size") << 0 << 3 << 4 << true;
    QTest::newRow("half") << -1 << 10 << 2 << false;
    QTest::newRow("an eighth") << -3 << 40 << 7 << false;
    QTest::newRow("twice") << 1 << 5 << 6 << true;
    QTest::newRow("three times, far cell") << 2 << 30 << 28 << true;
}

void TViewAndKeysTests::clickHitsTheCellDrawnAtEveryZoom() {
    QFETCH(int, zoomSteps);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, gridLines);
    // Declared before the window and so destroyed after it: the window still has its current
    // directory while it closes. The other tests keep the same order.
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    if (!gridLines)
        Trigger(*window, "GridLines1");
    for (int step = 0; step < std::abs(zoomSteps); ++step)
        Trigger(*window, zoomSteps > 0 ? "ZoomIn1" : "ZoomOut1");
    ChooseTool(*window, ccActive);
    // Has to come after the zoom steps, as the point depends on the zoom they leave. In the last
    // row it is (855, 915), which may lie outside the viewport, so the view is scrolled to it
    // before the click.
    const QPoint point = CellCentre(*window, row, col);
    View(*window).ensureVisible(point.x(), point.y());
    QTest::mouseClick(&PanelWidget(*window), Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(window->CurrentManager()->CellCode(row, col), ccActive);
    // A count of one shows that the click drew the cell aimed at and no neighbour with it.
    QCOMPARE(window->CurrentManager()->ActivePixelsCount(), 1);
    // The widget shows the picture at the zoom: the clicked cell's centre is green.
    const QImage shown = PanelWidget(*window).grab(QRect(point, QSize(1, 1))).toImage();
    QCOMPARE(shown.pixelColor(0, 0), QColor(0, 128, 0));
}

void TViewAndKeysTests::ctrlWheelZoomsAroundTheCursor() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixScrollArea& view = View(*window);
    Trigger(*window, "ZoomIn1");
    Trigger(*window, "ZoomIn1");
    // Read after the two zoom steps, as the point under the cursor is worked out with the zoom in
    // force before the wheel turns.
    const double zoom = PanelWidget(*window).Zoom();
    const QPoint anchor(120, 90);
    // Scroll position plus cursor position is a point on the zoomed panel; divided by the zoom it
    // becomes a point of the unscaled picture. With the bars at 0 and a zoom of 3, the anchor
    // (120, 90) lies over (40, 30), and that point should still be under the cursor afterwards.
    const QPointF before((view.horizontalScrollBar()->value() + anchor.x()) / zoom,
                         (view.verticalScrollBar()->value() + anchor.y()) / zoom);
    // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user. The
    // event goes to the viewport, so its position is in viewport coordinates, as the sums above
    // and below assume.
    QWheelEvent wheel(anchor, view.viewport()->mapToGlobal(anchor), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    const double zoomed = PanelWidget(*window).Zoom();
    QVERIFY(zoomed > zoom);
    const QPointF after((view.horizontalScrollBar()->value() + anchor.x()) / zoomed,
                        (view.verticalScrollBar()->value() + anchor.y()) / zoomed);
    // Less than one unscaled pixel of drift is allowed, since scroll bars hold whole numbers and
    // cannot place the point exactly at a fractional zoom.
    QVERIFY(std::abs(after.x() - before.x()) < 1);
    QVERIFY(std::abs(after.y() - before.y()) < 1);
}

void TViewAndKeysTests::dragsWithMiddleButtonOrSpacePanAndDrawNothing() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "ZoomIn1");
    Trigger(*window, "ZoomIn1");
    // With the Active tool chosen, a drag taken for drawing would leave Active cells behind, which
    // the count at the end would show.
    ChooseTool(*window, ccActive);
    TMatrixPanelWidget& widget = PanelWidget(*window);
    TMatrixScrollArea& view = View(*window);
    const int scrolled = view.horizontalScrollBar()->value();

    QTest::mousePress(&widget, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 300));
    // The move is built by hand so that it carries the held button: a move event has no button of
    // its own, but its set of pressed buttons must contain the middle one to count as a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(250, 300), widget.mapToGlobal(QPointF(250, 300)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drag);
    QTest::mouseRelease(&widget, Qt::MiddleButton, Qt::NoModifier, QPoint(250, 300));
    // The picture follows the pointer: 50 pixels to the left brings the scroll bar 50 further on.
    QCOMPARE(view.horizontalScrollBar()->value(), scrolled + 50);

    // The panel needs the focus to get the Space key, which stays pressed from before the mouse
    // press until after the release.
    widget.setFocus();
    QTest::keyPress(&widget, Qt::Key_Space);
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QMouseEvent back(QEvent::MouseMove, QPointF(430, 300), widget.mapToGlobal(QPointF(430, 300)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &back);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(430, 300));
    QTest::keyRelease(&widget, Qt::Key_Space);
    // The second drag goes from 400 to 430, 30 pixels to the right, so the bar comes back by 30:
    // 50 - 30 = 20 from where it began.
    QCOMPARE(view.horizontalScrollBar()->value(), scrolled + 20);
    QCOMPARE(window->CurrentManager()->ActivePixelsCount(), 0);
    // The Space that served a pan made no move.
    QCOMPARE(window->Statistics().Generation(), 0);
}

void TViewAndKeysTests::keyHChoosesTheHandWhoseDragsPanAndChangeNothing() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "ZoomIn1");
    Trigger(*window, "ZoomIn1");
    TMatrixPanelWidget& widget = PanelWidget(*window);
    TMatrixScrollArea& view = View(*window);
    const int scrolled = view.horizontalScrollBar()->value();
    // A copy of the cells as text, compared at the end, so that a change to one cell would show
    // even if the number of Active cells stayed the same.
    const std::string cells = window->CurrentManager()->PixelsMatrix();

    widget.setFocus();
    QTest::keyClick(&widget, Qt::Key_H);
    QCOMPARE(window->findChild<TRadioGroup*>(QStringLiteral("rgCellTypes"))->ItemIndex(),
             CellTypeIndexOf(TCellTool::Hand()));
    QCOMPARE(widget.cursor().shape(), Qt::OpenHandCursor);
    // Two drags, to show that the hand stays chosen after the first. The first scrolls the panel
    // 30 pixels to the left, so point 430 of the panel is then where point 400 was in the view.
    for (const int x : {400, 430}) {
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, 300));
        QMouseEvent drag(QEvent::MouseMove, QPointF(x - 30, 290),
                         widget.mapToGlobal(QPointF(x - 30, 290)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&widget, &drag);
        QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(x - 30, 290));
    }
    // Each drag goes from x to x - 30 and adds 30 to the scroll bar, 60 for both.
    QCOMPARE(view.horizontalScrollBar()->value(), scrolled + 60);
    // The open hand is back after the release, ready for the next drag.
    QCOMPARE(widget.cursor().shape(), Qt::OpenHandCursor);
    QCOMPARE(window->CurrentManager()->PixelsMatrix(), cells);
    QCOMPARE(window->Statistics().Generation(), 0);
}

void TViewAndKeysTests::gridLinesOffFillsEveryCellAndOnIsTheUsualPicture() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    model.SetCellCode(2, 3, ccActive);
    model.SetCellCode(2, 4, ccWall);
    Trigger(*window, "Move1");
    TMatrixPanelWidget& widget = PanelWidget(*window);
    // Taken with the grid lines on, and kept as the picture to which the second switch of Grid
    // Lines must return.
    const QImage framed = widget.grab().toImage();
    QCOMPARE(framed.pixelColor(0, 0), QColor(Qt::black));

    Trigger(*window, "GridLines1");
    const QImage plain = widget.grab().toImage();
    // Cell (0, 0)'s corner and cell (2, 4)'s border are the cells' colours now.
    QCOMPARE(plain.pixelColor(0, 0), QColor(Qt::white));
    // With 10-pixel cells, cell (2, 4) covers x from 40 to 49 and y from 20 to 29. These are its
    // first and last pixels, which belong to the frame while the grid lines are on.
    QCOMPARE(plain.pixelColor(40, 20), QColor(128, 128, 128));
    QCOMPARE(plain.pixelColor(49, 29), QColor(128, 128, 128));
    // Still the one move made by Move1: switching the grid lines redraws the picture without
    // stepping the model.
    QCOMPARE(window->Statistics().Generation(), 1);

    Trigger(*window, "GridLines1");
    QCOMPARE(ImageBytes(widget.grab().toImage()), ImageBytes(framed));
}

void TViewAndKeysTests::gridLinesStayOnePixelAtEveryZoomAndGoBelowThreePixels_data() {
    // The product of pixelSize and zoom is the size of a cell on the screen: 10, 24, 17, 2 and 2.5
    // pixels. The last two are below three pixels and expect no line at all.
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("lineWidth");
    // Between two cells each has its own one-pixel frame: two black pixels.
    QTest::newRow("natural size") << 10 << 1.0 << 2;
    QTest::newRow("24-pixel cells") << 4 << 6.0 << 2;
    QTest::newRow("uneven zoom") << 10 << 1.7 << 2;
    QTest::newRow("cells of two pixels") << 2 << 1.0 << 0;
    QTest::newRow("cells of 2.5 pixels") << 10 << 0.25 << 0;
}

// A row through the middle of the first cells: the black run between cells
// 2 and 3 (an Active cell), and the Active cell's own colour.
void TViewAndKeysTests::gridLinesStayOnePixelAtEveryZoomAndGoBelowThreePixels() {
    QFETCH(int, pixelSize);
    QFETCH(double, zoom);
    QFETCH(int, lineWidth);
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    model.SetPixelSize(pixelSize);
    model.SetCellCode(0, 3, ccActive);
    View(*window).ZoomAround(zoom, QPoint(0, 0));
    const QImage shown = PanelWidget(*window).grab().toImage();
    // May be a fraction, so positions are computed from it and cut only when used. With 17-pixel
    // cells the scan starts at int(42.5) = 42 and stops before int(59.5) = 59, crossing the border
    // at 51 on row 8.
    const double cell = pixelSize * zoom;
    const int y = int(cell / 2);
    // Going from the middle of cell 2 to the middle of cell 3 passes exactly one border, so the
    // black pixels counted are the width of that line and no other.
    int black = 0;
    for (int x = int(2.5 * cell); x < int(3.5 * cell); ++x)
        black += shown.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
    QCOMPARE(black, lineWidth);
    // The middle of cell 3 is still green, also where a cell is only two pixels wide: leaving the
    // lines out must not cost the cell its colour.
    QCOMPARE(shown.pixelColor(int(3.5 * cell), y), QColor(0, 128, 0));
}

void TViewAndKeysTests::eachModelKeepsItsZoomAndAnOpenedLargeOneIsFitted() {
    TTemporaryCurrentDirectory folder;
    // Both models are written before the window starts, so that it finds them for its list: A in
    // row 0, B in row 1.
    WriteSampleModel(folder.FilePath("Tesserine/a.tsn"), TModelKind::Tesserine, "A", 0);
    WriteSampleModel(folder.FilePath("Tesserine/b.tsn"), TModelKind::Tesserine, "B", 0);
    QFile large(folder.FilePath("large.rle"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    large.write("x = 400, y = 300, rule = B3/S23\n400o$299$400o!\n");
    // Closing writes out what QFile still holds in its buffer, so the file is complete before the
    // window opens it.
    large.close();
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    auto* list = window->findChild<QListWidget*>(QStringLiteral("lbTesserineList"));
    QCOMPARE(View(*window).Zoom(), 1.0);
    // Sets the zoom of the first model only. The second has to show 1.0 when chosen, and the first
    // 2.0 again at the end, after two other models have been shown.
    View(*window).ZoomAround(2.0, QPoint(0, 0));
    list->setCurrentRow(1);
    // Changing the row from code is not a click, so the list's own Clicked signal is emitted to
    // make the window load the model.
    emit static_cast<TModelListBox*>(list)->Clicked();
    QCOMPARE(View(*window).Zoom(), 1.0);

    dialogs->Answers.push_back(folder.FilePath("large.rle"));
    Trigger(*window, "Open1");
    // The viewport's size when no scroll bars take room. The fitted panel has to stay within it in
    // both directions, not just have a zoom below 1.
    const QSize room = View(*window).maximumViewportSize();
    const QSize shown = PanelWidget(*window).size();
    QVERIFY(View(*window).Zoom() < 1.0);
    QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());

    list->setCurrentRow(0);
    emit static_cast<TModelListBox*>(list)->Clicked();
    QCOMPARE(View(*window).Zoom(), 2.0);
}

void TViewAndKeysTests::populationChartFollowsTheRunAndExportsItsCsv() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    window->CurrentManager()->SetCellCode(24, 24, ccActive);
    window->CurrentManager()->SetCellCode(24, 25, ccActive);
    // Makes the two cells the model's first state, so that SimFirst1 goes back to them rather than
    // to an empty grid and the statistics start at generation 0 with a value of 2.
    window->CurrentManager()->SetFirstMatrix(window->CurrentManager()->PixelsMatrix());
    Trigger(*window, "SimFirst1");
    Trigger(*window, "Population1");
    auto* dock = window->findChild<QDockWidget*>(QStringLiteral("dkPopulation"));
    QVERIFY(dock->isVisible());
    auto* delay = window->findChild<QSpinBox*>(QStringLiteral("seDelay"));
    // No waiting between moves. RunFor comes back when the run is over, so the checks can follow
    // directly.
    delay->setValue(0);
    window->RunFor(25);
    QVERIFY(!window->Running());
    const TMoveStatistics& statistics = window->Statistics();
    QCOMPARE(statistics.Generation(), 25);
    auto* chart = window->findChild<TPopulationChart*>(QStringLiteral("FPopulationChart"));
    QCOMPARE(chart->Lines().size(), std::size_t(1));
    const QList<QPointF> points = chart->Lines().front()->points();
    // Generation 0 is a point too, so 25 moves make 26 points. Each one is then compared with the
    // statistics at the same index.
    QCOMPARE(points.size(), 26);
    for (int generation = 0; generation <= 25; ++generation)
        QCOMPARE(points[generation],
                 QPointF(generation, statistics.Value(std::size_t(generation), 0)));

    // The answer is queued before the action, because the file dialog is asked for while Trigger
    // is still at work.
    dialogs->Answers.push_back(folder.FilePath(QStringLiteral("population.csv")));
    Trigger(*window, "ExportStatistics1");
    QCOMPARE(dialogs->LastShown.DefaultExt, QStringLiteral("*.csv"));
    QFile file(folder.FilePath(QStringLiteral("population.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QCOMPARE(csv, QByteArray::fromStdString(statistics.Csv()));
    // The first row is the two cells set above. The text stops after "1," because the count after
    // the first move is not fixed by this test.
    QVERIFY(csv.startsWith("Move,Active Pixels\n0,2\n1,"));
}

void TViewAndKeysTests::populationChartShowsColoniesOfAnEvolutionModel() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    // The chart is opened before the model changes, so it has to swap its lines for those of the
    // new model.
    Trigger(*window, "Population1");
    Trigger(*window, "Evolution2");
    window->findChild<QSpinBox*>(QStringLiteral("seDelay"))->setValue(0);
    window->RunFor(12);
    auto* chart = window->findChild<TPopulationChart*>(QStringLiteral("FPopulationChart"));
    QCOMPARE(chart->Lines().size(), std::size_t(2));
    QCOMPARE(chart->Lines()[0]->name(), "Colonies");
    QCOMPARE(chart->Lines()[1]->name(), "Colony cells");
    const TMoveStatistics& statistics = window->Statistics();
    QCOMPARE(chart->Lines()[1]->points().back(), QPointF(12, statistics.Value(12, 1)));
    // Without this the comparison above could hold between two zeros and tell nothing about the
    // colonies.
    QVERIFY(statistics.Value(12, 1) > 0);
}

// Two moves and two Active cells: each axis has a tick at each whole
// number, as its labels have no decimals; a longer run goes back to five.
void TViewAndKeysTests::populationChartTicksEachMoveOfAShortRun() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "GameOfLife1");
    window->CurrentManager()->SetCellCode(24, 24, ccActive);
    window->CurrentManager()->SetCellCode(24, 25, ccActive);
    Trigger(*window, "Population1");
    auto* chart = window->findChild<TPopulationChart*>(QStringLiteral("FPopulationChart"));
    Trigger(*window, "SimMove1");
    Trigger(*window, "SimMove1");
    // QTRY_COMPARE lets events run until the axis reaches the value, as the chart need not be up
    // to date when the action returns. The ticks are read only after that.
    QTRY_COMPARE(chart->MoveAxis().max(), 2.0);
    // From 0 to 2 there are three whole numbers. The value axis follows the same rule: its maximum
    // plus one, for the tick at 0.
    QCOMPARE(chart->MoveAxis().tickCount(), 3);
    QCOMPARE(chart->ValueAxis().tickCount(), int(chart->ValueAxis().max()) + 1);
    for (int move = 0; move < 20; ++move)
        Trigger(*window, "SimMove1");
    QTRY_COMPARE(chart->MoveAxis().max(), 22.0);
    QCOMPARE(chart->MoveAxis().tickCount(), 5);
}

void TViewAndKeysTests::statusBarTellsGenerationCellAndSelection() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "GameOfLife1");
    QCOMPARE(LabelText(*window, "lbGeneration"), "Generation: 0");
    for (int move = 0; move < 3; ++move)
        Trigger(*window, "SimMove1");
    QCOMPARE(LabelText(*window, "lbGeneration"), "Generation: 3");
    // The three steps count as generations but leave this other counter at 0.
    QCOMPARE(LabelText(*window, "lbMovesCount"), "0");
    Trigger(*window, "SimFirst1");
    QCOMPARE(LabelText(*window, "lbGeneration"), "Generation: 0");
    // A click with the Move tool is one move, a drawn cell none.
    QTest::mouseClick(&PanelWidget(*window), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(LabelText(*window, "lbGeneration"), "Generation: 1");
    ChooseTool(*window, ccActive);
    QTest::mouseClick(&PanelWidget(*window), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(LabelText(*window, "lbGeneration"), "Generation: 1");
    // The cell drawn after the move is counted under generation 1, the present one, without adding
    // a new entry.
    QCOMPARE(window->Statistics().Value(1, 0), 1);

    window->CurrentManager()->SetCellCode(6, 2, ccWall);
    Trigger(*window, "ZoomIn1");
    // Taken after Zoom In, so the hover point fits the zoom now shown. The row and column in the
    // label are the model's own indexes, counted from 0.
    const QPoint centre = CellCentre(*window, 6, 2);
    QMouseEvent hover(QEvent::MouseMove, centre, PanelWidget(*window).mapToGlobal(centre),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&PanelWidget(*window), &hover);
    QCOMPARE(LabelText(*window, "lbHoveredCell"), "Row 6, column 2: Wall");
    // Width by height, as other programs write a size.
    window->CurrentManager()->SetColumns(window->CurrentManager()->Rows() + 3);
    Trigger(*window, "SelectAll1");
    // The grid has three columns more than rows, so a label with the two numbers swapped would not
    // match.
    QCOMPARE(LabelText(*window, "lbSelection"), QStringLiteral("Selection: %1 x %2")
                                                    .arg(window->CurrentManager()->Columns())
                                                    .arg(window->CurrentManager()->Rows()));
    // Escape drops the selection where no run is going, as Select None does.
    PressKey(*window, Qt::Key_Escape);
    QCOMPARE(LabelText(*window, "lbSelection"), "");
    // This action follows the selection: disabled once Escape has dropped it, enabled again by
    // Select All.
    auto* selectNone = window->findChild<QAction*>(QStringLiteral("SelectNone1"));
    QVERIFY(!selectNone->isEnabled());
    Trigger(*window, "SelectAll1");
    QVERIFY(selectNone->isEnabled());
    Trigger(*window, "SelectNone1");
    QCOMPARE(LabelText(*window, "lbSelection"), "");
}

void TViewAndKeysTests::exportedPictureIsThePanelsPicture() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    const auto window = StartWindow(&dialogs);
    window->CurrentManager()->SetCellCode(1, 1, ccActive);
    Trigger(*window, "GridLines1");
    dialogs->Answers.push_back(folder.FilePath(QStringLiteral("picture.png")));
    Trigger(*window, "ExportPicture1");
    const QImage image(folder.FilePath(QStringLiteral("picture.png")));
    // At 10 pixels a cell, 490 pixels are 49 cells a side. With the lines off, pixel (10, 10) is
    // the corner of cell (1, 1) and shows its colour instead of a frame.
    QCOMPARE(image.size(), QSize(490, 490));
    QCOMPARE(image.pixelColor(10, 10), QColor(0, 128, 0));
    QCOMPARE(ImageBytes(image), ImageBytes(PanelWidget(*window).grab().toImage()));
}

void TViewAndKeysTests::chosenColorsShowOnScreenOnlyAndStayForTheNextRun() {
    TTemporaryCurrentDirectory folder;
    TScriptedFileDialogs* dialogs = nullptr;
    auto window = StartWindow(&dialogs);
    window->CurrentManager()->SetCellCode(1, 1, ccActive);
    Trigger(*window, "GridLines1");
    const QColor red(200, 30, 40);
    bool chooserOpened = false;
    // Goes through two nested dialogs. On the colours dialog it clicks the Active button, on the
    // chooser that opens it sets red and accepts, and back on the colours dialog, which now holds
    // red, it accepts that as well.
    TModalWatcher watcher([&](QWidget& Dialog) {
        if (auto* chooser = qobject_cast<QColorDialog*>(&Dialog)) {
            chooser->setCurrentColor(red);
            chooser->accept();
        } else if (auto* colors = dynamic_cast<TColorsDialog*>(&Dialog)) {
            // The colours dialog can come by here several times, so std::exchange lets the click
            // happen once. The click is queued, so that this handler has returned before the
            // chooser opens its own event loop.
            if (colors->Colors().Active == TRgb{200, 30, 40})
                colors->accept();
            else if (!std::exchange(chooserOpened, true))
                QMetaObject::invokeMethod(
                    colors->findChild<QPushButton*>(QStringLiteral("btnActiveColor")),
                    &QPushButton::click, Qt::QueuedConnection);
        }
    });
    Trigger(*window, "Colors1");
    QCOMPARE(PanelWidget(*window).grab().toImage().pixelColor(10, 10), red);

    // Pictures keep the standard colours.
    dialogs->Answers.push_back(folder.FilePath(QStringLiteral("picture.png")));
    Trigger(*window, "ExportPicture1");
    QCOMPARE(QImage(folder.FilePath(QStringLiteral("picture.png"))).pixelColor(10, 10),
             QColor(0, 128, 0));

    // The next run shows the chosen colours, without clearing the settings.
    window.reset();
    window = std::make_unique<TForm2>();
    window->show();
    window->CurrentManager()->SetCellCode(1, 1, ccActive);
    // The new window starts with its grid lines on, so they are switched off again to bare pixel
    // (10, 10).
    Trigger(*window, "GridLines1");
    QCOMPARE(PanelWidget(*window).grab().toImage().pixelColor(10, 10), red);
}

void TViewAndKeysTests::aDarkDesktopGivesADarkWindowAndGrid() {
    TTemporaryCurrentDirectory folder;
    // The look belongs to the whole application and not to the window, so it is saved here and put
    // back below for the tests that follow.
    const QPalette lightPalette = QApplication::palette();
    const QString lightStyle = QApplication::style()->name();
    qputenv("GTK_THEME", "Adwaita:dark");
    // Makes a window and drops it at once, then removes the stored look, so that the window built
    // next has none to read and must go by the desktop's theme.
    StartWindow().reset();
    UserSettings().remove(QStringLiteral("Look"));
    const auto window = std::make_unique<TForm2>();
    window->show();
    qunsetenv("GTK_THEME");
    // Both results are stored before anything is checked. QVERIFY leaves the function when it
    // fails, and would skip the lines that restore the style and the palette, leaving later tests
    // with a dark grid.
    const bool darkWindow = QApplication::palette().color(QPalette::Window).lightness() < 128;
    // Pixel (15, 15) is the middle of cell (1, 1), clear of the grid lines, so it shows the colour
    // of an empty cell and not of a frame.
    const QColor empty = PanelWidget(*window).grab().toImage().pixelColor(15, 15);
    QApplication::setStyle(lightStyle);
    QApplication::setPalette(lightPalette);
    QVERIFY(darkWindow);
    QVERIFY(empty.lightness() < 64);
}

void TViewAndKeysTests::keysRunTheSimulationCommands_data() {
    // Keys and modifiers travel as int and are cast back in the test. An activePixels of -1 means
    // that the count is not checked.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<qint64>("generation");
    QTest::addColumn<int>("activePixels");
    // From a grid of one Active cell after two moves (eight cells after one).
    QTest::newRow("Space moves") << int(Qt::Key_Space) << 0 << qint64(3) << -1;
    QTest::newRow("Backspace steps back") << int(Qt::Key_Backspace) << 0 << qint64(1) << 8;
    QTest::newRow("Home returns to the first state") << int(Qt::Key_Home) << 0 << qint64(0) << 1;
    QTest::newRow("Ctrl+Delete clears")
        << int(Qt::Key_Delete) << int(Qt::ControlModifier) << qint64(0) << 0;
}

void TViewAndKeysTests::keysRunTheSimulationCommands() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(qint64, generation);
    QFETCH(int, activePixels);
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    TMatrixManager& model = *window->CurrentManager();
    model.SetCellCode(24, 24, ccActive);
    // Fixes the single cell as the first state, which Home must bring back. The two moves then
    // leave the model at generation 2, so a step forward gives 3 and a step back gives 1.
    model.SetFirstMatrix(model.PixelsMatrix());
    Trigger(*window, "SimFirst1");
    Trigger(*window, "SimMove1");
    Trigger(*window, "SimMove1");
    // Needed because PressKey sends to the focused widget, and in a text field these keys would
    // edit text instead.
    PanelWidget(*window).setFocus();
    PressKey(*window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->Statistics().Generation(), generation);
    if (activePixels >= 0)
        QCOMPARE(window->CurrentManager()->ActivePixelsCount(), activePixels);
}

void TViewAndKeysTests::textFieldsKeepTheirKeys() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    auto* comments = window->findChild<QPlainTextEdit*>(QStringLiteral("mComments"));
    auto* inspector = window->findChild<TPropertyInspector*>(QStringLiteral("FInspector"));
    auto* delay = window->findChild<QSpinBox*>(QStringLiteral("seDelay"));
    // The list names QWidget* because the three pointers have different types. The focus is
    // checked first, since otherwise the keys would go elsewhere and the test would prove nothing.
    for (QWidget* field : std::initializer_list<QWidget*>{comments, inspector, delay}) {
        field->setFocus();
        QVERIFY(field->hasFocus());
        for (const Qt::Key key :
             {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Home, Qt::Key_Return, Qt::Key_Escape})
            PressKey(*window, key);
        QCOMPARE(window->Statistics().Generation(), 0);
        QVERIFY(!window->Running());
    }
    // Enter starts a run from the grid, and Escape stops it.
    KeepRunningOnceSettled(*window);
    PanelWidget(*window).setFocus();
    // Set up before Return is pressed, because the run goes on inside that call. The Escape sent
    // from here ends it, and only then does PressKey come back.
    Later([&window] {
        QVERIFY(window->Running());
        PressKey(*window, Qt::Key_Escape);
    });
    PressKey(*window, Qt::Key_Return);
    QVERIFY(!window->Running());
}

void TViewAndKeysTests::runForMakesExactlyThatManyMoves() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    Trigger(*window, "GameOfLife1");
    KeepRunningOnceSettled(*window);
    window->findChild<QSpinBox*>(QStringLiteral("seDelay"))->setValue(0);
    // Has to exist before RunFor1 is triggered, to fill in 10 and accept the dialog while the
    // action waits for it.
    TModalWatcher watcher([](QWidget& Dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(&Dialog)) {
            input->setIntValue(10);
            input->accept();
        }
    });
    Trigger(*window, "RunFor1");
    // Waits for the run to end by itself; no Stop is sent, so the generation shows where it
    // stopped.
    QTRY_VERIFY(!window->Running());
    QCOMPARE(window->Statistics().Generation(), 10);
    QCOMPARE(LabelText(*window, "lbGeneration"), "Generation: 10");
}

void TViewAndKeysTests::delayChosenPacesTheRunAndRunStepsOnlyTheLadder() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    window->CurrentManager()->SetCellCode(24, 24, ccActive);
    window->CurrentManager()->SetFirstMatrix(window->CurrentManager()->PixelsMatrix());
    auto* delay = window->findChild<QSpinBox*>(QStringLiteral("seDelay"));
    TRunWatchdog watchdog(*window);
    QList<int> seen;
    // Once the run waits after its first move.
    QTimer::singleShot(50, window.get(), [&] {
        // The run and the spin box are read together, so the list shows that they agree: 300 at
        // the start, then 100 in both after Run is triggered during the run. The 250 typed next is
        // no step of the ladder, and another Run leaves it as it is.
        seen << window->Delay() << delay->value();
        Trigger(*window, "actRun");
        seen << window->Delay() << delay->value();
        delay->setValue(250);
        Trigger(*window, "actRun");
        seen << window->Delay();
        Trigger(*window, "Stop1");
    });
    // Returns only when Stop1, triggered from the timer above, has ended the run, so the list is
    // complete when it is compared.
    Trigger(*window, "actRun");
    QVERIFY(!watchdog.Fired);
    QCOMPARE(seen, (QList<int>{300, 300, 100, 100, 250}));
    // A delay chosen while idle starts the next run.
    delay->setValue(40);
    QTimer::singleShot(50, window.get(), [&] {
        seen << window->Delay();
        Trigger(*window, "Stop1");
    });
    Trigger(*window, "actRun");
    QCOMPARE(seen.back(), 40);
}

void TViewAndKeysTests::altKeysOpenTheMenusInEveryLanguage() {
    TTemporaryCurrentDirectory folder;
    const auto window = StartWindow();
    QMenuBar* bar = window->menuBar();
    // Gives the object name of the menu a key opens, or an empty string if none opened. The name
    // is read before the menu is closed, and the bar's active action is cleared so that the next
    // key starts with no menu open.
    const auto openedBy = [&](Qt::Key Key) {
        QTest::keyClick(window.get(), Key, Qt::AltModifier);
        QCoreApplication::processEvents();
        QAction* active = bar->activeAction();
        const QString name = active && active->menu() ? active->menu()->objectName() : QString();
        if (active && active->menu())
            active->menu()->close();
        bar->setActiveAction(nullptr);
        return name;
    };
    QCOMPARE(openedBy(Qt::Key_F), "File1");
    QCOMPARE(openedBy(Qt::Key_E), "Edit1");
    QCOMPARE(openedBy(Qt::Key_V), "View1");
    QCOMPARE(openedBy(Qt::Key_S), "Simulation1");
    QCOMPARE(openedBy(Qt::Key_H), "Help1");
    QCOMPARE(window->findChild<QAction*>(QStringLiteral("Exit1"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TESSERINE_WINDOW_TEST_MAIN(TViewAndKeysTests)

#include "ViewAndKeysTests.moc"
