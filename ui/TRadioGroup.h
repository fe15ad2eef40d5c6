#pragma once

#include <QGroupBox>

class QButtonGroup;

// A captioned group of radio items of which one is selected. Clicked is
// emitted on every change of the selection, whether the user or the program
// makes it.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& Caption, const QStringList& Items, QWidget* Parent);

    int Count() const;
    QString ItemText(int Index) const;
    void SetItemText(int Index, const QString& Text);
    // -1 while nothing is selected.
    int ItemIndex() const;
    void SetItemIndex(int Index);

signals:
    void Clicked();

private:
    QButtonGroup* FItems;
};
