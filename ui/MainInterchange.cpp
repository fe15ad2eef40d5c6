#include "Main.h"

#include "OffInterfaceWork.h"
#include "PastedText.h"
#include "PatternClipboard.h"
#include "TApplication.h"
#include "TextConversion.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace {

// The local files among the dropped URLs, in their order.
QStringList LocalFilesOf(const QMimeData& Data) {
    QStringList fileNames;
    for (const QUrl& url : Data.urls())
        if (url.isLocalFile())
            fileNames.append(url.toLocalFile());
    return fileNames;
}

} // namespace

void TForm2::CopyPattern1Click() {
    QGuiApplication::clipboard()->setText(ToQString(PatternClipboardText(*CurrentManager())));
}

// A pasted model is hand-made work until it is saved. A long text is read
// off the interface thread, so the window keeps painting and can cancel.
void TForm2::PastePattern1Click() {
    std::optional<std::unique_ptr<TMatrixManager>> model =
        RunOffInterface<std::unique_ptr<TMatrixManager>>(
            *this, Translated(QStringLiteral("Paste Pattern")), FSaveProgressDelayMs,
            [text = PastedText()] { return ModelOfPatternText(text); });
    if (!model)
        return;
    ShowNewModel(std::move(*model));
    FEditedModels.insert(CurrentManager());
}

// Each file is a command of its own, so one error box does not stop the
// files after it.
void TForm2::OpenFiles(const QStringList& FileNames) {
    for (const QString& fileName : FileNames)
        TApplication::RunCommand([&] { OpenFile(ToStdString(fileName)); });
}

void TForm2::dragEnterEvent(QDragEnterEvent* Event) {
    if (!LocalFilesOf(*Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TForm2::dropEvent(QDropEvent* Event) {
    const QStringList fileNames = LocalFilesOf(*Event->mimeData());
    if (fileNames.isEmpty())
        return;
    Event->acceptProposedAction();
    OpenFiles(fileNames);
}
