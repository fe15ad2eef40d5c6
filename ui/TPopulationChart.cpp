#include "TPopulationChart.h"

#include "TMoveStatistics.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

QSize TPopulationChart::sizeHint() const {
    return {QChartView::sizeHint().width(), 12 * fontMetrics().height()};
}

TPopulationChart::TPopulationChart(QWidget* Parent)
    : QChartView(new QChart(), Parent), FMoveAxis(new QValueAxis(this)),
      FValueAxis(new QValueAxis(this)) {
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->addAxis(FMoveAxis, Qt::AlignBottom);
    chart()->addAxis(FValueAxis, Qt::AlignLeft);
    FMoveAxis->setLabelFormat(QStringLiteral("%.0f"));
    FValueAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart()->setMargins(QMargins(4, 4, 4, 4));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 240);
}

void TPopulationChart::Show(const TMoveStatistics* Statistics,
                            const std::vector<QString>& ValueNames, const QString& MoveName) {
    FStatistics = Statistics;
    for (QLineSeries* line : FLines) {
        chart()->removeSeries(line);
        delete line;
    }
    FLines.clear();
    for (const QString& name : ValueNames) {
        auto* line = new QLineSeries();
        line->setName(name);
        chart()->addSeries(line);
        line->attachAxis(FMoveAxis);
        line->attachAxis(FValueAxis);
        FLines.push_back(line);
    }
    FMoveAxis->setTitleText(MoveName);
    Refresh();
}

void TPopulationChart::Refresh() {
    if (FStatistics == nullptr)
        return;
    const std::size_t count = FStatistics->SampleCount();
    const std::size_t stride = std::max<std::size_t>(1, (count + MaxPoints - 1) / MaxPoints);
    std::int32_t highest = 1;
    for (std::size_t column = 0; column < FLines.size(); ++column) {
        QList<QPointF> points;
        points.reserve(qsizetype(count / stride + 2));
        for (std::size_t generation = 0; generation < count; generation += stride)
            points.append(QPointF(double(generation), FStatistics->Value(generation, column)));
        if ((count - 1) % stride != 0)
            points.append(QPointF(double(count - 1), FStatistics->Value(count - 1, column)));
        for (const QPointF& point : points)
            highest = std::max(highest, std::int32_t(point.y()));
        FLines[column]->replace(points);
    }
    FMoveAxis->setRange(0, double(std::max<std::size_t>(count - 1, 1)));
    FValueAxis->setRange(0, highest * 1.1);
    // The nice numbers start from the tick count, which a short run left at
    // a tick per number.
    for (QValueAxis* axis : {FMoveAxis, FValueAxis})
        axis->setTickCount(DefaultTickCount);
    FValueAxis->applyNiceNumbers();
    TickWholeNumbers(*FMoveAxis);
    TickWholeNumbers(*FValueAxis);
}

// Moves and counts are whole numbers, written without decimals: an axis up
// to a few of them gets a tick at each, so that no label repeats (five ticks
// from 0 to 1 would read 0, 0, 1, 1, 1). More ticks would crowd a low chart
// until Qt cuts their labels short.
void TPopulationChart::TickWholeNumbers(QValueAxis& Axis) {
    const double top = std::ceil(Axis.max());
    if (top > MaxTicksAtEachNumber)
        return;
    Axis.setMax(top);
    Axis.setTickCount(int(top) + 1);
}
