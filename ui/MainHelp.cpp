#include "Main.h"

#include "About.h"
#include "HelpFile.h"
#include "THelpViewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

void TForm2::TesserineHelp1Click() {
    OpenHelp(FLanguageFile, *FHelpViewer);
}

void TForm2::About1Click() {
    AboutBox->exec();
}

// The whole grid, also the part scrolled out of view, replacing whatever the
// clipboard held.
void TForm2::Copy1Click() {
    const TBitmap& picture = FMatrixPanel.Picture();
    const QImage image(picture.ScanLine(0), picture.Width(), picture.Height(),
                       qsizetype(picture.Stride()), QImage::Format_RGB888);
    QGuiApplication::clipboard()->setImage(image.copy());
}
