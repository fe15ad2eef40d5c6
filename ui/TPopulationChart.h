#pragma once

#include <QChartView>
#include <QString>

#include <vector>

class QLineSeries;
class QValueAxis;
class TMoveStatistics;

// The chart of a model's population over its generations: one line per value
// of its statistics (the Active Pixels, or the colonies and colony cells).
// However long the recording, the chart shows at most MaxPoints points per
// line: the generations are taken at an even stride, the last one always, so
// a refresh costs the same after ten moves and after millions.
class TPopulationChart : public QChartView {
public:
    static constexpr int MaxPoints = 1000;

    explicit TPopulationChart(QWidget* Parent);

    // Shows Statistics from now on (it must outlive the chart or the next
    // call), with the value names given in the interface's language.
    void Show(const TMoveStatistics* Statistics, const std::vector<QString>& ValueNames,
              const QString& MoveName);
    // Takes the generations recorded since the last refresh.
    void Refresh();
    const std::vector<QLineSeries*>& Lines() const { return FLines; }
    const QValueAxis& MoveAxis() const { return *FMoveAxis; }
    const QValueAxis& ValueAxis() const { return *FValueAxis; }
    // Low, so that the chart opened below the grid leaves the grid most of
    // the window; the user may drag it taller.
    QSize sizeHint() const override;

private:
    // Qt's own number of ticks on a value axis.
    static constexpr int DefaultTickCount = 5;
    // Up to this top an axis has a tick at each whole number: no more ticks
    // than Qt's own, whose labels would repeat below it.
    static constexpr double MaxTicksAtEachNumber = DefaultTickCount - 1;

    static void TickWholeNumbers(QValueAxis& Axis);

    const TMoveStatistics* FStatistics = nullptr;
    std::vector<QLineSeries*> FLines;
    QValueAxis* FMoveAxis = nullptr;
    QValueAxis* FValueAxis = nullptr;
};
