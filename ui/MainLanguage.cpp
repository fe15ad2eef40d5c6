#include "Main.h"

#include "About.h"
#include "CommentSections.h"
#include "LanguageFile.h"
#include "LanguageMenu.h"
#include "TApplication.h"
#include "TButtonGroup.h"
#include "TLanguageTable.h"
#include "TModelListBox.h"
#include "TPropertyInspector.h"
#include "TRadioGroup.h"
#include "TextConversion.h"
#include "UserLocale.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QStringList ToQStringList(const std::vector<std::string>& Lines) {
    QStringList Result;
    Result.reserve(qsizetype(Lines.size()));
    for (const std::string& Line : Lines)
        Result.append(ToQString(Line));
    return Result;
}

void TranslateAction(QAction* Action, const TLanguageTable& Table) {
    if (!Action->isSeparator())
        Action->setText(Table.Translate(Action->text()));
}

void TranslateLabel(QLabel* Label, const TLanguageTable& Table) {
    Label->setText(Table.Translate(Label->text()));
}

// Three levels: the menu bar's menus, their items, and the items of those.
void TranslateMenus(const QMenuBar& MenuBar, const TLanguageTable& Table) {
    for (QAction* Top : MenuBar.actions()) {
        TranslateAction(Top, Table);
        if (!Top->menu())
            continue;
        for (QAction* Item : Top->menu()->actions()) {
            TranslateAction(Item, Table);
            if (!Item->menu())
                continue;
            for (QAction* SubItem : Item->menu()->actions())
                TranslateAction(SubItem, Table);
        }
    }
}

void TranslateCellTypes(TRadioGroup& CellTypes, const TLanguageTable& Table) {
    CellTypes.setTitle(Table.Translate(CellTypes.title()));
    for (int Index = 0; Index < CellTypes.Count(); ++Index)
        CellTypes.SetItemText(Index, Table.Translate(CellTypes.ItemText(Index)));
}

// The items keep their models and the box its selection; the model list
// keeps the shown texts too.
void TranslateListItems(TModelListBox& List, const TLanguageTable& Table) {
    for (int Index = 0; Index < List.count(); ++Index) {
        QListWidgetItem* Item = List.item(Index);
        Item->setText(Table.Translate(Item->text()));
        List.Models().Item(Index).Text = ToStdString(Item->text());
    }
}

void TranslateButtons(TButtonGroup& Buttons, const TLanguageTable& Table) {
    for (int Index = 0; Index < Buttons.Count(); ++Index)
        Buttons.Button(Index)->setText(Table.Translate(Buttons.Button(Index)->text()));
}

void TranslateInspectorRows(TPropertyInspector& Inspector, const TLanguageTable& Table) {
    for (int Index = 0; Index < Inspector.VisibleRowCount(); ++Index)
        Inspector.SetVisibleRowName(Index, Table.Translate(Inspector.VisibleRowName(Index)));
}

void TranslateAboutBox(TAboutBox& AboutBox, const TLanguageTable& Table) {
    AboutBox.setWindowTitle(Table.Translate(AboutBox.windowTitle()));
    for (QLabel* Label : AboutBox.Labels())
        TranslateLabel(Label, Table);
    QPlainTextEdit* Memo = AboutBox.ComponentsMemo();
    QStringList Lines = Memo->toPlainText().split(u'\n');
    for (QString& Line : Lines)
        Line = Table.Translate(Line);
    Memo->setPlainText(Lines.join(u'\n'));
}
} // namespace

void TForm2::BuildLanguageMenu() {
    for (const QString& FileName : LanguageFileNames(QDir::current())) {
        auto* Item = new QAction(LanguageCaption(FileName), this);
        connect(Item, &QAction::triggered, this, Guarded([this, Item] { English1Click(Item); }));
        Language1->addAction(Item);
    }
}

// Going back to English first turns every text back into the key that the
// chosen file looks up, whatever language was shown before.
void TForm2::English1Click(QAction* Sender) {
    FLanguageLines.reset();
    ApplyLanguage(QStringLiteral("English.lng"));
    ApplyLanguage(Sender->text() + QStringLiteral(".lng"));
}

void TForm2::paintEvent(QPaintEvent* Event) {
    QMainWindow::paintEvent(Event);
    FormPaint();
}

void TForm2::FormPaint() {
    if (FInspector->VisibleRowCount() == 0 || FAutoLanguageDone)
        return;
    FAutoLanguageDone = true;
    const QString LanguageFile = AutomaticLanguageFile();
    if (LanguageFile.isEmpty())
        return;
    // Applied right after this paint, not inside it: it changes the texts
    // being painted, and its error box must not open in the middle of a paint.
    QMetaObject::invokeMethod(
        this, Guarded([this, LanguageFile] { ApplyLanguage(LanguageFile); }),
        Qt::QueuedConnection);
}

void TForm2::ApplyLanguage(const QString& FileName) {
    HideNameItem();
    const TLanguageTable Table = LoadLanguageTable(FileName);
    TranslateInterface(Table);
    FillComments(FileName);
    FLanguageFile = FileName;
    FQtTranslations.Apply(LanguageCodeOfFile(FileName));
}

// A missing file is no error: the reverse of the file applied last turns the
// texts back to the built-in ones. The file of the language chosen is read
// once, when it is chosen; showing another model translates with what was
// read then.
TLanguageTable TForm2::LoadLanguageTable(const QString& FileName) {
    if (!FLanguageLines || FLanguageLines->first != FileName)
        FLanguageLines.emplace(FileName, ReadLanguageFile(LanguageFilePath(FileName)));
    const std::optional<QStringList>& Lines = FLanguageLines->second;
    if (!Lines) {
        const TLanguageTable Reverse(FReverseTranslations);
        FReverseTranslations.clear();
        return Reverse;
    }
    TLanguageTable Table(*Lines);
    FReverseTranslations = Table.ReverseLines();
    return Table;
}

// Every text is looked up as it is shown now, in a fixed order.
void TForm2::TranslateInterface(const TLanguageTable& Table) {
    setWindowTitle(Table.Translate(windowTitle()));
    TranslateMenus(*menuBar(), Table);
    TranslateCellTypes(*rgCellTypes, Table);
    TranslateLabel(Label2, Table);
    TranslateListItems(*lbTesserineList, Table);
    TranslateLabel(Label3, Table);
    TranslateListItems(*lbEvolutionList, Table);
    TranslateLabel(Label4, Table);
    TranslateListItems(*lbGameOfLifeList, Table);
    TranslateLabel(Label1, Table);
    TranslateLabel(lbMovesCount, Table);
    TranslateLabel(Label5, Table);
    TranslateLabel(lbPixelsCount, Table);
    TranslateButtons(*ButtonGroup1, Table);
    TranslateInspectorRows(*FInspector, Table);
    actRun->setText(Table.Translate(actRun->text()));
    FFasterCaption = Table.Translate(FFasterCaption);
    TranslateAboutBox(*AboutBox, Table);
}

void TForm2::FillComments(const QString& FileName) {
    const QStringList Lines =
        CommentLinesForLanguage(ToQStringList(CurrentManager()->Comments()), FileName);
    mComments->setPlainText(Lines.join(u'\n'));
}
