#include "Main.h"

#include "CellTypeTools.h"
#include "NewAction.h"
#include "PngPicture.h"
#include "ScreenLook.h"
#include "TApplication.h"
#include "TColorsDialog.h"
#include "TEditCommands.h"
#include "TLanguageTable.h"
#include "TMatrixPanelWidget.h"
#include "TMatrixScrollArea.h"
#include "TMoveStatistics.h"
#include "TPopulationChart.h"
#include "TPropertyInspector.h"
#include "TRadioGroup.h"
#include "TSimulationKeys.h"
#include "TextConversion.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QInputDialog>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

namespace {

// How often the generation and the chart follow a run, in milliseconds.
constexpr qint64 PopulationInterval = 250;
constexpr int MaxDelay = 10000;
constexpr int MaxRunForMoves = 100000000;

QString CellStateName(const TMatrixManager& Model, int Row, int Col) {
    if (Model.CellObject(Row, Col) != nullptr)
        return QStringLiteral("Colony");
    switch (Model.CellCode(Row, Col)) {
    case ccActive:
        return QStringLiteral("Active");
    case ccWall:
        return QStringLiteral("Wall");
    default:
        return QStringLiteral("Empty");
    }
}

} // namespace

void TForm2::CreateViewCommands() {
    ZoomIn1 = NewAction(QStringLiteral("Zoom In"), QStringLiteral("ZoomIn1"), this);
    ZoomIn1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOut1 = NewAction(QStringLiteral("Zoom Out"), QStringLiteral("ZoomOut1"), this);
    ZoomOut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    FitGrid1 = NewAction(QStringLiteral("Fit Grid"), QStringLiteral("FitGrid1"), this);
    FitGrid1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // One key, as other Life programs have it, for the tool that keeps the
    // grid still while the view moves.
    HandTool1 = NewAction(QStringLiteral("Hand Tool"), QStringLiteral("HandTool1"), this);
    HandTool1->setShortcut(QKeySequence(Qt::Key_H));
    Colors1 = NewAction(QStringLiteral("Colors..."), QStringLiteral("Colors1"), this);
    GridLines1 = NewAction(QStringLiteral("Grid Lines"), QStringLiteral("GridLines1"), this);
    GridLines1->setCheckable(true);
    GridLines1->setChecked(true);
    GridLines1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Population1 = NewAction(QStringLiteral("Population"), QStringLiteral("Population1"), this);
    Population1->setCheckable(true);
    Population1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ExportPicture1 =
        NewAction(QStringLiteral("Export Picture..."), QStringLiteral("ExportPicture1"), this);
    ExportPicture1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ExportStatistics1 = NewAction(QStringLiteral("Export Statistics..."),
                                  QStringLiteral("ExportStatistics1"), this);
    ExportStatistics1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    File1->insertActions(Copy1, {ExportPicture1, ExportStatistics1});
    File1->insertSeparator(Copy1);
    View1->insertActions(Language1->menuAction(), {ZoomIn1, ZoomOut1, FitGrid1, HandTool1});
    View1->insertSeparator(Language1->menuAction());
    View1->insertActions(Language1->menuAction(), {GridLines1, Colors1, Population1});
    View1->insertSeparator(Language1->menuAction());

    connect(ZoomIn1, &QAction::triggered, this, Guarded([this] { FMatrixView->ZoomIn(); }));
    connect(ZoomOut1, &QAction::triggered, this, Guarded([this] { FMatrixView->ZoomOut(); }));
    connect(FitGrid1, &QAction::triggered, this, Guarded([this] { FMatrixView->FitGrid(); }));
    connect(HandTool1, &QAction::triggered, this, Guarded([this] {
                rgCellTypes->SetItemIndex(CellTypeIndexOf(TCellTool::Hand()));
                rgCellTypesClick();
            }));
    connect(GridLines1, &QAction::triggered, this, Guarded(this, &TForm2::GridLines1Click));
    connect(Colors1, &QAction::triggered, this, Guarded(this, &TForm2::Colors1Click));
    connect(ExportPicture1, &QAction::triggered, this, Guarded(this, &TForm2::ExportPicture1Click));
    connect(ExportStatistics1, &QAction::triggered, this,
            Guarded(this, &TForm2::ExportStatistics1Click));

    CreateSimulationMenu();
    CreateDelayControl();
    CreateStatusFields();
    CreatePopulationDock();
    CreateMenuKeys();

    // A click on the grid takes the keys away from the field that had them.
    FMatrixPanelWidget->setFocusPolicy(Qt::ClickFocus);
    FMatrixPanelWidget->SetOnMoveToolUsed([this] {
        StatisticsOf(*CurrentManager()).Moved(*CurrentManager());
        ShowPopulation(!FRunLoopActive);
    });
    FMatrixPanelWidget->SetOnHover([this](QPoint PicturePixel) { ShowHoveredCell(PicturePixel); });
    FSimulationKeys = new TSimulationKeys(*this, *FMatrixView, [this] { SimMove1->trigger(); });
    FSimulationKeys->AddKeyOwner(FInspector);
    FSimulationKeys->AddKeyOwner(mComments);
    qApp->installEventFilter(FSimulationKeys);
}

// The commands of the simulation buttons, with keys of their own. Space
// reaches Move through TSimulationKeys (the shortcut shows in the menu), and
// Escape belongs to Stop1 alone, so that one handler answers it.
void TForm2::CreateSimulationMenu() {
    SimMove1 = NewAction(QStringLiteral("Move"), QStringLiteral("SimMove1"), this);
    SimMove1->setShortcut(QKeySequence(Qt::Key_Space));
    SimBack1 = NewAction(QStringLiteral("Back"), QStringLiteral("SimBack1"), this);
    SimBack1->setShortcut(QKeySequence(Qt::Key_Backspace));
    SimFirst1 = NewAction(QStringLiteral("First"), QStringLiteral("SimFirst1"), this);
    SimFirst1->setShortcut(QKeySequence(Qt::Key_Home));
    SimClear1 = NewAction(QStringLiteral("Clear"), QStringLiteral("SimClear1"), this);
    SimClear1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    SimRun1 = NewAction(QStringLiteral("Run!"), QStringLiteral("SimRun1"), this);
    SimRun1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Stop1 = NewAction(QStringLiteral("Stop"), QStringLiteral("Stop1"), this);
    Stop1->setShortcut(QKeySequence(Qt::Key_Escape));
    RunFor1 = NewAction(QStringLiteral("Run For..."), QStringLiteral("RunFor1"), this);
    RunFor1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    Simulation1 = new QMenu(QStringLiteral("Simulation"), this);
    Simulation1->setObjectName(QStringLiteral("Simulation1"));
    Simulation1->addActions({SimMove1, SimBack1, SimFirst1, SimClear1});
    Simulation1->addSeparator();
    Simulation1->addActions({SimRun1, Stop1, RunFor1});
    menuBar()->insertMenu(Help1->menuAction(), Simulation1);

    connect(SimMove1, &QAction::triggered, this, Guarded(this, &TForm2::ButtonGroup1Items0Click));
    connect(SimBack1, &QAction::triggered, this, Guarded(this, &TForm2::ButtonGroup1Items4Click));
    connect(SimFirst1, &QAction::triggered, this, Guarded(this, &TForm2::ButtonGroup1Items2Click));
    connect(SimClear1, &QAction::triggered, this, Guarded(this, &TForm2::ButtonGroup1Items1Click));
    connect(SimRun1, &QAction::triggered, actRun, &QAction::trigger);
    connect(Stop1, &QAction::triggered, this, Guarded(this, &TForm2::Stop1Click));
    connect(RunFor1, &QAction::triggered, this, Guarded(this, &TForm2::RunFor1Click));

    // Identify and the stop once settled sit with the run commands they follow.
    Identify1 = NewAction(QStringLiteral("Identify"), QStringLiteral("Identify1"), this);
    Identify1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    StopSettled1 =
        NewAction(QStringLiteral("Stop Once Settled"), QStringLiteral("StopSettled1"), this);
    StopSettled1->setCheckable(true);
    StopSettled1->setChecked(true);
    Simulation1->addSeparator();
    Simulation1->addActions({Identify1, StopSettled1});
    connect(Identify1, &QAction::triggered, this, Guarded(this, &TForm2::Identify1Click));
}

// Escape: the one handler of the key. It first drops a paste waiting for
// its place, then stops a run, and without a run drops the selection.
void TForm2::Stop1Click() {
    if (FEditCommands->CancelPaste())
        return;
    if (!Running() && FEditCommands->DropSelection())
        return;
    ButtonGroup1Items5Click();
}

void TForm2::CreateDelayControl() {
    tbDelay = new QToolBar(this);
    tbDelay->setObjectName(QStringLiteral("tbDelay"));
    tbDelay->setMovable(false);
    lbDelay = new QLabel(QStringLiteral("Delay (ms):"), tbDelay);
    lbDelay->setObjectName(QStringLiteral("lbDelay"));
    lbDelay->setTextFormat(Qt::PlainText);
    seDelay = new QSpinBox(tbDelay);
    seDelay->setObjectName(QStringLiteral("seDelay"));
    seDelay->setRange(0, MaxDelay);
    seDelay->setSingleStep(10);
    seDelay->setValue(FDelay);
    tbDelay->addWidget(lbDelay);
    tbDelay->addWidget(seDelay);
    addToolBar(Qt::TopToolBarArea, tbDelay);
    connect(seDelay, &QSpinBox::valueChanged, this, [this](int Value) { DelayChosen(Value); });
    // The panel widget goes first when the window closes, and these
    // connections with it, before the field loses its focus.
    connect(seDelay, &QSpinBox::editingFinished, FMatrixPanelWidget,
            [widget = FMatrixPanelWidget] { widget->setFocus(); });
}

// A delay chosen during a run paces it from the next pause on; one chosen
// while idle starts the next run instead of the first rung of the ladder.
void TForm2::DelayChosen(int Milliseconds) {
    if (Milliseconds == FDelay)
        return;
    FDelay = Milliseconds;
    FDelayChosen = !FRunning;
    EndPause();
}

void TForm2::ShowDelay() {
    const QSignalBlocker blocker(seDelay);
    seDelay->setValue(FDelay);
}

void TForm2::CreateStatusFields() {
    CreateIdentityField();
    lbGeneration = new QLabel(statusBar());
    lbGeneration->setObjectName(QStringLiteral("lbGeneration"));
    lbHoveredCell = new QLabel(statusBar());
    lbHoveredCell->setObjectName(QStringLiteral("lbHoveredCell"));
    lbSelection = new QLabel(statusBar());
    lbSelection->setObjectName(QStringLiteral("lbSelection"));
    for (QLabel* label : {lbSelection, lbHoveredCell, lbGeneration}) {
        label->setTextFormat(Qt::PlainText);
        statusBar()->addPermanentWidget(label);
    }
}

void TForm2::CreatePopulationDock() {
    dkPopulation = new QDockWidget(QStringLiteral("Population"), this);
    dkPopulation->setObjectName(QStringLiteral("dkPopulation"));
    FPopulationChart = new TPopulationChart(dkPopulation);
    FPopulationChart->setObjectName(QStringLiteral("FPopulationChart"));
    dkPopulation->setWidget(FPopulationChart);
    addDockWidget(Qt::BottomDockWidgetArea, dkPopulation);
    dkPopulation->hide();
    // Opened at the chart's own low height; the dock alone would take about a
    // third of the window.
    connect(Population1, &QAction::triggered, dkPopulation, [this](bool Visible) {
        dkPopulation->setVisible(Visible);
        if (Visible && !dkPopulation->isFloating())
            resizeDocks({dkPopulation}, {FPopulationChart->sizeHint().height()}, Qt::Vertical);
    });
    // Ends with the panel widget, before the dock hides as the window closes.
    connect(dkPopulation, &QDockWidget::visibilityChanged, FMatrixPanelWidget,
            [this](bool Visible) {
                Population1->setChecked(!dkPopulation->isHidden());
                if (Visible)
                    ShowPopulation(true);
            });
}

// Alt+F, Alt+E, Alt+V, Alt+S and Alt+H open their menus in every language. A
// caption whose own accelerator is that key keeps it alone, as two owners
// of one key would leave the key to neither.
void TForm2::CreateMenuKeys() {
    for (const auto& [menu, key] :
         {std::pair{File1, Qt::Key_F}, std::pair{Edit1, Qt::Key_E}, std::pair{Gif1, Qt::Key_G},
          std::pair{View1, Qt::Key_V}, std::pair{Simulation1, Qt::Key_S},
          std::pair{Help1, Qt::Key_H}}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, menu = menu] { menuBar()->setActiveAction(menu->menuAction()); });
        FMenuKeys.emplace_back(menu, shortcut);
    }
    UpdateMenuKeys();
}

void TForm2::UpdateMenuKeys() {
    for (const auto& [menu, shortcut] : FMenuKeys)
        shortcut->setEnabled(QKeySequence::mnemonic(menu->title()) != shortcut->key());
}

// Texts outside the menus; the menus' own items are translated with them.
void TForm2::TranslateViewTexts(const TLanguageTable& Table) {
    lbDelay->setText(Table.Translate(lbDelay->text()));
    dkPopulation->setWindowTitle(Table.Translate(dkPopulation->windowTitle()));
    ShowRecordingStatus();
    UpdateMenuKeys();
    ShowPopulation(true);
}

// The colours are the screen's only: pictures, GIF animations and videos keep
// the picture's own. Colours equal to the look's standard ones are not kept,
// so that a change of the desktop's look changes them too.
void TForm2::Colors1Click() {
    const TCellColors standard = StandardScreenColors(FDarkLook);
    TColorsDialog dialog(
        FMatrixPanelWidget->ScreenColors(), standard,
        [this](const QString& Text) { return Translated(Text); }, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TCellColors chosen = dialog.Colors();
    KeepScreenColors(chosen == standard ? std::nullopt : std::optional(chosen));
    FMatrixPanelWidget->SetScreenColors(chosen);
}

void TForm2::GridLines1Click() {
    FMatrixPanel.SetGridLines(GridLines1->isChecked());
    // A change of how the grid is shown, like the centre lines: the model, its
    // counters and a recording stay as they were.
    FMatrixPanel.RepaintPicture();
    FMatrixPanelWidget->PictureChanged();
}

void TForm2::ExportPicture1Click() {
    SaveDialog1.Filter = QStringLiteral("PNG|*.png");
    SaveDialog1.DefaultExt = QStringLiteral("*.png");
    SaveDialog1.FileName = ToQString(CurrentManager()->Caption()) + QStringLiteral(".png");
    if (FFileDialogs->ExecuteSave(this, SaveDialog1))
        SavePng(FMatrixPanel.Picture(), ToStdString(SaveDialog1.FileName));
}

void TForm2::ExportStatistics1Click() {
    SaveDialog1.Filter = QStringLiteral("CSV|*.csv");
    SaveDialog1.DefaultExt = QStringLiteral("*.csv");
    SaveDialog1.FileName = ToQString(CurrentManager()->Caption()) + QStringLiteral(".csv");
    if (FFileDialogs->ExecuteSave(this, SaveDialog1))
        StatisticsOf(*CurrentManager()).SaveCsv(ToStdString(SaveDialog1.FileName));
}

void TForm2::RunFor1Click() {
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("RunForDialog"));
    dialog.setWindowTitle(Translated(QStringLiteral("Run For...")));
    dialog.setLabelText(Translated(QStringLiteral("Moves:")));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, MaxRunForMoves);
    dialog.setIntValue(100);
    if (dialog.exec() == QDialog::Accepted)
        RunFor(dialog.intValue());
}

// A run that ends by itself after Moves moves, at the delay shown; Stop ends
// it earlier, and Run! makes it faster as any run.
void TForm2::RunFor(int Moves) {
    if (FRunning || Moves <= 0)
        return;
    FMovesLeft = Moves;
    FRunning = true;
    FDelayChosen = false;
    FRunButton->setText(FFasterCaption);
    if (!FRunLoopActive)
        RunLoop();
}

const TMoveStatistics& TForm2::Statistics() const {
    return *FStatistics.at(CurrentManager());
}

TMoveStatistics& TForm2::StatisticsOf(const TMatrixManager& Model) {
    std::unique_ptr<TMoveStatistics>& statistics = FStatistics[&Model];
    if (!statistics)
        statistics = std::make_unique<TMoveStatistics>(Model);
    return *statistics;
}

void TForm2::RecordedCommand(TPopulationStep Step, const std::function<void()>& Command) {
    const TMatrixManager& model = *CurrentManager();
    TMoveStatistics& statistics = StatisticsOf(model);
    const std::size_t history = model.HistoryCount();
    {
        FRecordingCommand = true;
        const auto recorded = qScopeGuard([this] { FRecordingCommand = false; });
        Command();
    }
    switch (Step) {
    case TPopulationStep::Move:
        statistics.Moved(model);
        break;
    case TPopulationStep::Back:
        if (model.HistoryCount() < history)
            statistics.SteppedBack(model);
        break;
    case TPopulationStep::Restart:
        statistics.Restarted(model);
        break;
    }
    ShowPopulation(!FRunLoopActive);
}

void TForm2::PopulationRedrawn() {
    const TMatrixManager& model = *CurrentManager();
    const bool moveTool =
        FMatrixPanelWidget->Forwarding() && FMatrixPanel.CellType() == TCellTool::Move();
    if (!FRecordingCommand && !moveTool) {
        StatisticsOf(model).Edited(model);
        // A run's watch compares only the states its moves made.
        FSettleWatch.reset();
    }
    if (!FRecordingCommand)
        ShowPopulation(!FRunLoopActive);
}

// The chart lets go of the old record before it goes.
void TForm2::ForgetPopulation(const TMatrixManager& Model) {
    FShownStatistics = nullptr;
    FPopulationChart->Show(nullptr, {}, {});
    FStatistics.erase(&Model);
    ShowPopulation(true);
}

void TForm2::ShowGeneration() {
    lbGeneration->setText(Translated(QStringLiteral("Generation: %1"))
                              .arg(StatisticsOf(*CurrentManager()).Generation()));
    FGenerationDue = false;
}

// A run may make thousands of moves a second: the chart then follows a few
// times a second, and exactly once the run ends. The generation is shown
// whenever the counters beside the grid were (which may be before the move
// is recorded here), so that the two never disagree on screen.
void TForm2::ShowPopulation(bool Exact) {
    const TMoveStatistics& statistics = StatisticsOf(*CurrentManager());
    if (Exact || FGenerationDue)
        ShowGeneration();
    if (!Exact && FPopulationShown.isValid() && FPopulationShown.elapsed() < PopulationInterval)
        return;
    FPopulationShown.start();
    if (dkPopulation->isHidden())
        return;
    std::vector<QString> names;
    for (const std::string& name : statistics.ColumnNames())
        names.push_back(Translated(ToQString(name)));
    if (FPopulationChart->Lines().size() != names.size() ||
        FPopulationChart->Lines().front()->name() != names.front() ||
        FShownStatistics != &statistics)
        FPopulationChart->Show(&statistics, names, Translated(QStringLiteral("Move")));
    else
        FPopulationChart->Refresh();
    FShownStatistics = &statistics;
}

void TForm2::ShowHoveredCell(QPoint PicturePixel) {
    const TMatrixManager& model = *CurrentManager();
    const int cellSize = model.PixelSize();
    const int row = PicturePixel.y() / cellSize;
    const int col = PicturePixel.x() / cellSize;
    if (PicturePixel.x() < 0 || PicturePixel.y() < 0 || row >= model.Rows() ||
        col >= model.Columns()) {
        lbHoveredCell->clear();
        return;
    }
    lbHoveredCell->setText(Translated(QStringLiteral("Row %1, column %2: %3"))
                               .arg(row)
                               .arg(col)
                               .arg(Translated(CellStateName(model, row, col))));
}

void TForm2::ShowSelectionSize(int Rows, int Columns) {
    if (Rows <= 0 || Columns <= 0)
        lbSelection->clear();
    else
        lbSelection->setText(
            Translated(QStringLiteral("Selection: %1 x %2")).arg(Columns).arg(Rows));
}
