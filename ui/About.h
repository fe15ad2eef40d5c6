#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About box: the program's picture, name, version and build number, the
// third-party components it is built with, the maker's notices and a link to
// the maker's web page.
//
// Created hidden once at start-up and shown modally by Help > About each time.
// The main window translates its caption, its labels (Labels, in the order
// of their creation) and the lines of its memo with the rest of the
// interface.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* Parent = nullptr);

    // The maker's web page, which the link opens.
    static const QString WebPageAddress;

    // The box's labels in the order of their creation.
    QList<QLabel*> Labels() const { return FLabels; }
    QLabel* BuildLabel() const { return lbBuild; }
    QLabel* Link() const { return Label4; }
    QPlainTextEdit* ComponentsMemo() const { return Memo1; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreatePanel();
    void CreateHeading();
    void CreateMemo();
    void CreateNotices();
    void CreateLink();
    QLabel* AddLabel(const char* Name, const QString& Caption, int Left, int Top, int Width);
    void FormCreate();
    void Label4Click();
    void Label4MouseUp();

    QList<QLabel*> FLabels;
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* lbBuild = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* OKButton = nullptr;
};
