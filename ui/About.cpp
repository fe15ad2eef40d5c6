/*
 * Builds a dialog of fixed size in code: a sunken panel with a picture, labels, a memo and a link,
 * and an OK button below it. The constructor calls the Create methods with the panel first,
 * because the others make their widgets children of it. AddLabel also records each label in
 * FLabels, so the order of these calls decides the order that Labels reports. FormCreate comes
 * last and completes the build label from the running program's file. Later mouse releases on the
 * link arrive in eventFilter, which opens the page and recolours the text.
 */
#include "About.h"

#include "FileVersion.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

const QString TAboutBox::WebPageAddress = QStringLiteral("https://www.ostrevan.com");

namespace {
// The framework colours of the link: clBlue before it is used, clPurple after.
const QColor LinkColor(0, 0, 255);
const QColor VisitedLinkColor(128, 0, 128);

// Changes only the WindowText role, with which a QLabel draws its text. The palette is edited as a
// copy, so it has to be set again to take effect.
void SetTextColor(QWidget* Widget, const QColor& Color) {
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::WindowText, Color);
    Widget->setPalette(palette);
}
} // namespace

TAboutBox::TAboutBox(QWidget* Parent) : QDialog(Parent) {
    // The picture lives in a static library, whose resources are not
    // registered by themselves.
    Q_INIT_RESOURCE(About);
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Ostrevan Tesserine"));
    setFixedSize(349, 280);
    QFont dialogFont = font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    CreatePanel();
    CreateHeading();
    CreateMemo();
    CreateNotices();
    CreateLink();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Centred in the dialog, (349 - 75) / 2 = 137, and below the panel, which ends at 8 + 233 =
    // 241.
    OKButton->setGeometry(137, 247, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TAboutBox::CreatePanel() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 333, 233);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void TAboutBox::CreateHeading() {
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 107, 45);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/images/ProgramIcon.png")));
    ProgramIcon->setScaledContents(true);
    ProductName = AddLabel("ProductName", QStringLiteral("Tesserine"), 120, 16, 205);
    QFont headingFont = ProductName->font();
    headingFont.setBold(true);
    ProductName->setFont(headingFont);
    Version = AddLabel("Version", QStringLiteral("Version: 1.0"), 120, 40, 205);
    // Only the start of the text; FormCreate appends the number.
    lbBuild = AddLabel("lbBuild", QStringLiteral("Build: "), 120, 59, 205);
}

void TAboutBox::CreateMemo() {
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(35, 97, 262, 49);
    Memo1->setReadOnly(true);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memoPalette = Memo1->palette();
    // Base is the background of the text area. Taking the dialog's window colour for it makes the
    // read-only memo look like part of the panel.
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(QStringLiteral("Ostrevan Tesserine uses freeware components:\n"
                                       "Qt 6: https://www.qt.io"));
}

void TAboutBox::CreateNotices() {
    Label1 = AddLabel("Label1", QStringLiteral("Copyright \u00A9 Ostrevan"), 8, 154, 317);
    Label2 =
        AddLabel("Label2", QStringLiteral("This program is freeware: use and share it freely."), 8,
                 170, 317);
    Label3 = AddLabel("Label3", QStringLiteral("It comes without any warranty."), 8, 186, 317);
}

// The link is created before the words to its left, so it comes before them in FLabels. Swapping
// the two calls would change the order that users of Labels rely on.
void TAboutBox::CreateLink() {
    Label4 = AddLabel("Label4", QStringLiteral("www.ostrevan.com"), 99, 206, 95);
    // Shrinks or widens the label to its text, so that the pointing hand and the click area match
    // the words rather than the width of 95 given above.
    Label4->adjustSize();
    Label4->setCursor(Qt::PointingHandCursor);
    SetTextColor(Label4, LinkColor);
    // A QLabel has no signal for a plain click, so the dialog watches the label's events itself.
    Label4->installEventFilter(this);
    Label5 = AddLabel("Label5", QStringLiteral("Web page:"), 8, 206, 88);
}

// Positions are relative to Panel1, which must exist by now and owns the label.
QLabel* TAboutBox::AddLabel(const char* Name, const QString& Caption, int Left, int Top,
                            int Width) {
    // Every label is one line of 16 pixels; its width leaves room for translations.
    auto* label = new QLabel(Caption, Panel1);
    label->setObjectName(QString::fromLatin1(Name));
    // Plain text shows a caption literally, even one that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Left, Top, Width, 16);
    FLabels.append(label);
    return label;
}

// Appends to the present text, so it may run only once and after CreateHeading. Without a readable
// version the label stays "Build: ".
void TAboutBox::FormCreate() {
    lbBuild->setText(lbBuild->text() + FileVersionString(QCoreApplication::applicationFilePath()));
}

bool TAboutBox::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Label4 && Event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        // The label still receives the release when the pointer was dragged off it, so the
        // position is checked: letting go outside opens nothing.
        if (mouse->button() == Qt::LeftButton &&
            Label4->rect().contains(mouse->position().toPoint()))
            Label4Click();
        Label4MouseUp();
        // The release ends here and does not reach the label.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TAboutBox::Label4Click() {
    QDesktopServices::openUrl(QUrl(WebPageAddress));
}

void TAboutBox::Label4MouseUp() {
    SetTextColor(Label4, VisitedLinkColor);
}
